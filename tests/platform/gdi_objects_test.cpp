/*
 * Checks the life cycle of device contexts, pens, brushes and bitmaps, and the values the drawing
 * calls answer when a handle is bad. PlatformGdiObjectCount serves as the leak detector: tests
 * note it at the start and compare it after their own objects are gone. Objects move through
 * create, select, restore and delete in that order, because a selected object cannot be deleted.
 * The last test covers the rectangle helpers, which need no handles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/gdi.h"
#include "support/drawing_surface.h"

TEST(PlatformGdiObjects, SelectAnswersThePreviousObjectAndTheCountReturnsToItsStart) {
  int start = PlatformGdiObjectCount();
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  HPEN pen2 = CreatePen(PS_SOLID, 3, 0x00FF00);
  HBRUSH brush = CreateSolidBrush(0xFF0000);
  ASSERT_TRUE(dc && bitmap && pen && pen2 && brush);
  // The six are the screen DC, the memory DC, the bitmap, two pens and the brush, so device
  // contexts count as objects too.
  EXPECT_EQ(PlatformGdiObjectCount(), start + 6);

  // The previous objects are kept because selecting them again is what frees the test's own
  // objects for deletion. In a new DC the pen and brush are the stock black pen and white brush.
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  ASSERT_TRUE(old_bitmap && old_pen && old_brush);
  EXPECT_EQ(old_pen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(old_brush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen2), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen2);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);

  // Selected objects cannot be deleted; once deselected they can.
  EXPECT_FALSE(DeleteObject(pen2));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(bitmap));
  // This pen can already go: selecting pen2 displaced it from the DC.
  EXPECT_TRUE(DeleteObject(pen));
  // Each restore answers the object it displaces, which proves that the failed deletions above
  // left the selection as it was.
  EXPECT_EQ(SelectObject(dc, old_pen), pen2);
  EXPECT_EQ(SelectObject(dc, old_brush), brush);
  EXPECT_EQ(SelectObject(dc, old_bitmap), bitmap);
  EXPECT_TRUE(DeleteObject(pen2));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));  // a deleted handle stays invalid
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(PlatformGdiObjectCount(), start);
}

TEST(PlatformGdiObjects, StockObjectsSurviveDeletionAndStayOutOfTheCount) {
  int start = PlatformGdiObjectCount();
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, HOLLOW_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_TRUE(DeleteObject(stock)) << index;
    // The same handle must come back, so deleting a stock object reports success without replacing
    // or removing it.
    EXPECT_EQ(GetStockObject(index), stock) << index;
  }
  EXPECT_EQ(GetStockObject(9), nullptr);
  // Compared before the drawing surface is created, since the surface holds counted objects of its
  // own.
  EXPECT_EQ(PlatformGdiObjectCount(), start);

  // The hollow brush still works after its "deletion": only the outline is drawn.
  DrawingSurface s(4, 4);
  DeleteObject(GetStockObject(HOLLOW_BRUSH));
  HGDIOBJ old = SelectObject(s.Dc(), GetStockObject(HOLLOW_BRUSH));
  // The outline runs along rows and columns 0 and 3, which leaves the middle 2x2 pixels to show
  // whether the brush painted anything.
  POINT quad[4] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  EXPECT_TRUE(Polygon(s.Dc(), quad, 4));
  SelectObject(s.Dc(), old);
  EXPECT_EQ(s.Picture(), "####\n#..#\n#..#\n####");
}

TEST(PlatformGdiObjects, EveryCallOnDcZeroOrAnInvalidHandleFailsAndDrawsNothing) {
  int start = PlatformGdiObjectCount();
  HPEN gone = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(gone);
  POINT points[2] = {{0, 0}, {5, 5}};
  RECT rect{0, 0, 10, 10};
  SIZE size{};
  LOGFONTW font{};
  TRIVERTEX v[2] = {};
  GRADIENT_RECT g{0, 1};
  // The three handles fail for different reasons: null, a pen already deleted, and a live object
  // that is not a DC. A check for existence alone would let the third one through.
  for (HDC dc : {static_cast<HDC>(nullptr), reinterpret_cast<HDC>(gone), reinterpret_cast<HDC>(GetStockObject(BLACK_PEN))}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(dc));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), nullptr);
    EXPECT_FALSE(Polyline(dc, points, 2));
    EXPECT_FALSE(Polygon(dc, points, 2));
    EXPECT_FALSE(Ellipse(dc, 0, 0, 4, 4));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, WHITENESS));
    EXPECT_FALSE(GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V));
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, u"a", 1, nullptr));
    EXPECT_EQ(DrawTextW(dc, u"a", 1, &rect, DT_CALCRECT), 0);
    EXPECT_FALSE(GetTextExtentPoint32W(dc, u"a", 1, &size));
    EXPECT_FALSE(GetTextExtentExPointW(dc, u"a", 1, 0, nullptr, nullptr, &size));
    // The failure value depends on the call: zero here, GDI_ERROR for the alignment, CLR_INVALID
    // for colours. A caller cannot test them all in the same way.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER), GDI_ERROR);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
    EXPECT_FALSE(DeleteDC(dc));
  }
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteObject(gone));
  EXPECT_EQ(GetObjectW(gone, sizeof font, &font), 0);
  // A valid DC refuses an invalid object.
  DrawingSurface s(2, 2);
  EXPECT_EQ(SelectObject(s.Dc(), nullptr), nullptr);
  EXPECT_EQ(SelectObject(s.Dc(), gone), nullptr);
  // A DC is a live handle but not something that can be selected, so it gets the same
  // invalid-handle error.
  EXPECT_EQ(SelectObject(s.Dc(), s.Dc()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(PlatformGdiObjectCount(), start + 3);  // the surface's DCs and bitmap
}

TEST(PlatformGdiObjects, BitmapsAreTrueColourAndAbsurdSizesFail) {
  HDC screen = CreateCompatibleDC(nullptr);  // a DC compatible with the screen
  ASSERT_NE(screen, nullptr);
  // Besides empty and negative sizes, 20000 x 20000 asks for 400 million pixels, or 1.6 GB at 32
  // bits each, and INT32_MAX squared overflows 32-bit arithmetic. Each must answer null.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {-1, 5}, {40000, 1}, {20000, 20000}, {INT32_MAX, INT32_MAX}})
    EXPECT_EQ(CreateCompatibleBitmap(screen, w, h), nullptr) << w << "x" << h;
  DeleteDC(screen);

  DrawingSurface s(3, 2);
  BITMAP info{};
  ASSERT_EQ(GetObjectW(s.Bitmap(), sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // A colour's top byte is masked off and it reads back exactly.
  HPEN pen = CreatePen(PS_SOLID, 0, 0xFF123456);
  HGDIOBJ old = SelectObject(s.Dc(), pen);
  // A thin line leaves out its end point, so pixels 0 and 1 of the lower row take the colour and
  // pixel 2 stays white.
  POINT line[2] = {{0, 1}, {2, 1}};
  Polyline(s.Dc(), line, 2);
  SelectObject(s.Dc(), old);
  DeleteObject(pen);
  EXPECT_EQ(GetPixel(s.Dc(), 0, 1), 0x123456u);
  EXPECT_EQ(GetPixel(s.Dc(), 1, 1), 0x123456u);
  EXPECT_EQ(GetPixel(s.Dc(), 2, 1), 0xFFFFFFu);
  // Column 3 is the first one past a width of 3; reading outside the bitmap answers CLR_INVALID on
  // either side.
  EXPECT_EQ(GetPixel(s.Dc(), 3, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.Dc(), -1, 0), CLR_INVALID);

  // Filled with 7 beforehand, so an entry that was not written would show. Rows arrive top first,
  // each as three pixels from the left.
  std::vector<COLORREF> rows(6, 7);
  ASSERT_TRUE(PlatformGetBitmapRows(s.Bitmap(), 0, 2, rows.data(), rows.size()));
  EXPECT_EQ(rows, (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x123456, 0x123456, 0xFFFFFF}));
  // Rows 1 and 2 are requested but the bitmap ends at row 1. The next call has a valid range but
  // needs 2 * 3 = 6 entries and offers 5.
  EXPECT_FALSE(PlatformGetBitmapRows(s.Bitmap(), 1, 2, rows.data(), rows.size()));
  EXPECT_FALSE(PlatformGetBitmapRows(s.Bitmap(), 0, 2, rows.data(), 5));

  // A bitmap lives in one DC at a time.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, s.Bitmap()), nullptr);
  DeleteDC(other);
}

TEST(PlatformGdiObjects, ScreenAnswersNinetySixDpiAndDrawingOnItPaintsNothing) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  POINT line[2] = {{0, 0}, {5, 5}};
  EXPECT_TRUE(Polyline(screen, line, 2));
  // The screen DC accepts drawing but has no pixels to read back, so even the origin is invalid.
  EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
  // A memory DC without a bitmap of its own draws harmlessly into its 1x1 default.
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_TRUE(Polyline(memory, line, 2));
  EXPECT_TRUE(PatBlt(memory, -100, -100, 1000, 1000, WHITENESS));
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST(PlatformGdiRectangles, HelpersTreatRightAndBottomAsExclusive) {
  RECT r;
  // A rectangle is empty when its width or height is zero or negative. The three cases are equal
  // left and right, equal top and bottom, and right before left.
  SetRect(&r, 1, 2, 1, 5);
  EXPECT_TRUE(IsRectEmpty(&r));
  SetRect(&r, 1, 2, 3, 2);
  EXPECT_TRUE(IsRectEmpty(&r));
  SetRect(&r, 3, 2, 1, 5);
  EXPECT_TRUE(IsRectEmpty(&r));
  SetRect(&r, 1, 2, 3, 5);
  EXPECT_FALSE(IsRectEmpty(&r));

  struct Case {
    RECT a, b;
    BOOL unionAnswer;
    RECT unionResult;
    BOOL intersectAnswer;
    RECT intersectResult;
  } cases[] = {
      {{0, 0, 4, 4}, {2, 2, 6, 6}, TRUE, {0, 0, 6, 6}, TRUE, {2, 2, 4, 4}},
      {{0, 0, 4, 4}, {4, 0, 8, 4}, TRUE, {0, 0, 8, 4}, FALSE, {0, 0, 0, 0}},  // touching
      {{0, 0, 0, 0}, {2, 2, 6, 6}, TRUE, {2, 2, 6, 6}, FALSE, {0, 0, 0, 0}},  // empty operand ignored
      {{5, 5, 1, 1}, {2, 2, 2, 9}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The nines make sure the result is written even when the answer is FALSE, where it must
    // become all zeros.
    RECT u{9, 9, 9, 9}, i{9, 9, 9, 9};
    EXPECT_EQ(UnionRect(&u, &c.a, &c.b), c.unionAnswer);
    EXPECT_EQ(IntersectRect(&i, &c.a, &c.b), c.intersectAnswer);
    EXPECT_EQ(std::vector<LONG>({u.left, u.top, u.right, u.bottom}),
              std::vector<LONG>({c.unionResult.left, c.unionResult.top, c.unionResult.right, c.unionResult.bottom}));
    EXPECT_EQ(std::vector<LONG>({i.left, i.top, i.right, i.bottom}),
              std::vector<LONG>({c.intersectResult.left, c.intersectResult.top, c.intersectResult.right,
                                 c.intersectResult.bottom}));
  }
  SetRect(&r, 10, 10, 20, 30);
  // A negative amount shrinks: left 10 + 4 = 14 and right 20 - 4 = 16, while top 10 - 2 = 8 and
  // bottom 30 + 2 = 32.
  InflateRect(&r, -4, 2);
  EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}), std::vector<LONG>({14, 8, 16, 32}));
}
