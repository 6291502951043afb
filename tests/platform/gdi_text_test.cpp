/*
 * Checks text measuring and drawing: extents, font heights and weights, alignment, rotation,
 * clipping, and line handling in DrawTextW. Glyph shapes depend on the installed face, so most
 * checks compare measurements with one another or confine the painted area to a computed cell
 * instead of fixing whole pictures. Tests select fonts through FontSelection, measure with Extent,
 * draw on a DrawingSurface and ask Painted for the number of painted pixels and their bounds.
 * Those bounds, like the cells, exclude their right and bottom.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "support/drawing_surface.h"
#include "support/object_count_check.h"

namespace {

// A negative height sizes the characters and a positive one the whole cell. Escapement is in
// tenths of a degree, so 900 turns the text a quarter turn to run upward. The copied face name
// includes its terminating null.
LOGFONTW Font(LONG height, LONG weight = FW_NORMAL, LONG escapement = 0) {
  LOGFONTW f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfEscapement = f.lfOrientation = escapement;
  const char16_t face[] = u"Arial";
  std::copy(std::begin(face), std::end(face), f.lfFaceName);
  return f;
}

// Selects a new font for one test and deletes it afterwards.
class FontSelection {
 public:
  // The font is created before the body selects it, and the displaced font is kept for the
  // destructor. The surface must outlive this object, so it is declared first.
  FontSelection(HDC dc, const LOGFONTW& f) : m_dc(dc), m_font(CreateFontIndirectW(&f)) {
    m_old = SelectObject(dc, m_font);
  }
  // The old font goes back first, because a font still selected could not be deleted. Nested
  // selections on one DC unwind in reverse order and so restore correctly.
  ~FontSelection() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_font);
  }
  // Lends the handle without giving up ownership; it is deleted with this object. Inside the class
  // the name hides the free function Font.
  HFONT Font() const { return m_font; }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_old;
};

// The size starts at -1, so a call that reports success without filling it would be noticed. The
// length is passed explicitly, which makes an empty string an ordinary case.
SIZE Extent(HDC dc, const std::u16string& text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
  return size;
}

// Every text test needs the face that "Arial" maps to. Without it each
// measure fails and the numbers say nothing, so the tests stop at once and
// say why.
class PlatformGdiText : public ObjectCountCheck {
 protected:
  void SetUp() override {
    ObjectCountCheck::SetUp();
    // Being static, the probe runs once per process and its answer is reused by later tests. Its
    // surface and font are destroyed when the lambda returns.
    static const bool has_face = [] {
      DrawingSurface s(1, 1);
      LOGFONTW record = Font(-16);
      FontSelection font(s.Dc(), record);
      SIZE size{};
      return GetTextExtentPoint32W(s.Dc(), u"x", 1, &size) == TRUE;
    }();
    if (!has_face)
      GTEST_FAIL() << "No face answers \"Arial\": the text tests need Liberation Sans from the package "
                      "fonts-liberation (/usr/share/fonts/truetype/liberation, see platform/fonts/fonts.conf); "
                      "run scripts/setup to install it";
  }
};

}  // namespace

// The width must equal the sum of the widths of single characters, so no kerning or fractional
// advance may enter. Callers can then add up parts of a string and get the same total.
TEST_F(PlatformGdiText, ExtentsAreSumsOfIntegerAdvancesByTheCellHeight) {
  DrawingSurface s(10, 10);
  FontSelection font(s.Dc(), Font(-16));
  SIZE whole = Extent(s.Dc(), u"Hello, chart");
  LONG sum = 0;
  for (char16_t c : std::u16string(u"Hello, chart")) sum += Extent(s.Dc(), std::u16string(1, c)).cx;
  EXPECT_EQ(whole.cx, sum);
  // The limits are wide because the exact width depends on the face; they catch a wrong scale, not
  // a small change in the font.
  EXPECT_GT(whole.cx, 50);
  EXPECT_LT(whole.cx, 120);
  EXPECT_GE(whole.cy, 16);
  EXPECT_LE(whole.cy, 20);
  EXPECT_EQ(Extent(s.Dc(), u"").cx, 0);

  int fit = -1;
  int dx[3] = {};
  SIZE size{};
  // The limit is exactly the width of "ab", so a string that just fits counts as fitting. The
  // running widths and the size still cover all three characters.
  ASSERT_TRUE(GetTextExtentExPointW(s.Dc(), u"abc", 3, Extent(s.Dc(), u"ab").cx, &fit, dx, &size));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[0], Extent(s.Dc(), u"a").cx);
  EXPECT_EQ(dx[1], Extent(s.Dc(), u"ab").cx);
  EXPECT_EQ(dx[2], size.cx);
  // Turning the font changes nothing in the extent.
  FontSelection turned(s.Dc(), Font(-16, FW_NORMAL, 900));
  // The extent is measured along the text, so width and height do not swap at a quarter turn.
  EXPECT_EQ(Extent(s.Dc(), u"Hello, chart").cx, whole.cx);
}

TEST_F(PlatformGdiText, HeightsWeightsAndTheCap) {
  DrawingSurface s(10, 10);
  LONG regular, bold;
  {
    FontSelection f(s.Dc(), Font(-16));
    regular = Extent(s.Dc(), u"Mmmm").cx;
    LOGFONTW back{};
    // The record is five 32-bit numbers, eight single bytes and 32 two-byte characters: 20 + 8 +
    // 64 = 92 bytes.
    ASSERT_EQ(GetObjectW(GetCurrentObject(s.Dc(), OBJ_FONT), sizeof back, &back), 92);
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(std::u16string(back.lfFaceName), u"Arial");
  }
  {
    // A weight of 600 is already enough to give wider, bold letters.
    FontSelection f(s.Dc(), Font(-16, 600));
    bold = Extent(s.Dc(), u"Mmmm").cx;
  }
  EXPECT_GT(bold, regular);
  for (LONG cell : {12, 19, 40}) {
    FontSelection f(s.Dc(), Font(cell));
    EXPECT_EQ(Extent(s.Dc(), u"x").cy, cell) << cell;  // a positive height is the cell height
  }
  SIZE capped, huge, zero;
  {
    // This height and the far larger one below must measure the same, which shows that very large
    // requests are capped at a common size.
    FontSelection f(s.Dc(), Font(-2000));
    capped = Extent(s.Dc(), u"W");
  }
  {
    FontSelection f(s.Dc(), Font(-2000000000));
    huge = Extent(s.Dc(), u"W");
  }
  {
    // Height zero selects a default size, compared at the end with a font of height -16.
    FontSelection f(s.Dc(), Font(0));
    zero = Extent(s.Dc(), u"W");
  }
  EXPECT_EQ(huge.cx, capped.cx);
  EXPECT_EQ(huge.cy, capped.cy);
  FontSelection sixteen(s.Dc(), Font(-16));
  EXPECT_EQ(zero.cy, Extent(s.Dc(), u"W").cy);
}

// The reference point is the corner of the cell that the alignment names, and the corner turns
// with the text. The table gives the cell as multiples of the measured width and height, so it
// holds for any face.
TEST_F(PlatformGdiText, AlignmentPlacesTheCellAroundTheReferencePointInBothDirections) {
  struct Case {
    LONG escapement;
    UINT align;
    // Expected cell as offsets from the reference point, in units of the
    // text width w and cell height h: left, top, right, bottom.
    int left_w, left_h, top_w, top_h, right_w, right_h, bottom_w, bottom_h;
  } cases[] = {
      {0, TA_LEFT | TA_TOP, 0, 0, 0, 0, 1, 0, 0, 1},
      {0, TA_RIGHT | TA_TOP, -1, 0, 0, 0, 0, 0, 0, 1},
      {0, TA_LEFT | TA_BOTTOM, 0, 0, 0, -1, 1, 0, 0, 0},
      {900, TA_LEFT | TA_TOP, 0, 0, -1, 0, 0, 1, 0, 0},     // runs upward from y over [x, x + h]
      {900, TA_RIGHT | TA_TOP, 0, 0, 0, 0, 0, 1, 1, 0},     // ends at y
      {900, TA_LEFT | TA_BOTTOM, 0, -1, -1, 0, 0, 0, 0, 0},  // [x - h, x]
  };
  for (const Case& c : cases) {
    DrawingSurface s(200, 200);
    FontSelection f(s.Dc(), Font(-20, FW_NORMAL, c.escapement));
    SIZE size = Extent(s.Dc(), u"HHHH");
    SetBkMode(s.Dc(), TRANSPARENT);
    SetTextAlign(s.Dc(), c.align);
    const int x = 100, y = 100;
    ASSERT_TRUE(ExtTextOutW(s.Dc(), x, y, 0, nullptr, u"HHHH", 4, nullptr));
    RECT ink;
    ASSERT_GT(s.Painted(&ink), 0);
    // Suppose the text measures 60 by 23. Turned by 900 and aligned left and top, it has its top
    // at 100 - 60 = 40, its right at 100 + 23 = 123, and its left and bottom at 100.
    RECT cell{x + c.left_w * size.cx + c.left_h * size.cy, y + c.top_w * size.cx + c.top_h * size.cy,
              x + c.right_w * size.cx + c.right_h * size.cy, y + c.bottom_w * size.cx + c.bottom_h * size.cy};
    SCOPED_TRACE(testing::Message() << c.escapement << " align " << c.align);
    EXPECT_GE(ink.left, cell.left);
    EXPECT_GE(ink.top, cell.top);
    EXPECT_LE(ink.right, cell.right);
    EXPECT_LE(ink.bottom, cell.bottom);
    // The ink fills most of the cell along the text.
    if (c.escapement == 0) EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4);
    else EXPECT_GT(ink.bottom - ink.top, size.cx * 3 / 4);
  }
}

TEST_F(PlatformGdiText, TurnedTextIsTheUprightTextTurnedExactly) {
  DrawingSurface upright(60, 60), turned(60, 60);
  {
    FontSelection f(upright.Dc(), Font(-14));
    SetBkMode(upright.Dc(), TRANSPARENT);
    ExtTextOutW(upright.Dc(), 5, 5, 0, nullptr, u"Ag", 2, nullptr);
  }
  {
    FontSelection f(turned.Dc(), Font(-14, FW_NORMAL, 900));
    SetBkMode(turned.Dc(), TRANSPARENT);
    // The text runs upward from y = 55, which is itself excluded, so its first column lands on row
    // 54 and column 49 on row 5.
    ExtTextOutW(turned.Dc(), 5, 55, 0, nullptr, u"Ag", 2, nullptr);
  }
  // Upright pixel (5 + u, 5 + v) is turned pixel (5 + v, 54 - u).
  int compared = 0;
  for (int u = 0; u < 50; ++u)
    for (int v = 0; v < 50; ++v) {
      COLORREF a = GetPixel(upright.Dc(), 5 + u, 5 + v), b = GetPixel(turned.Dc(), 5 + v, 54 - u);
      ASSERT_EQ(a, b) << u << "," << v;
      // Black pixels are counted so that two empty surfaces cannot pass as equal.
      compared += a == 0;
    }
  EXPECT_GT(compared, 20);
  // Other angles are drawn too, turned by FreeType.
  DrawingSurface slanted(60, 60);
  FontSelection f(slanted.Dc(), Font(-14, FW_NORMAL, 450));
  ExtTextOutW(slanted.Dc(), 10, 40, 0, nullptr, u"Ag", 2, nullptr);
  EXPECT_GT(slanted.Painted(), 20);
}

TEST_F(PlatformGdiText, ClippingOpaqueBackgroundAndLines) {
  DrawingSurface s(80, 40);
  FontSelection f(s.Dc(), Font(-16));
  RECT clip{10, 5, 30, 25};
  SetBkMode(s.Dc(), TRANSPARENT);
  // The text starts above and to the left of the clip rectangle and is long enough to run past its
  // right side.
  ExtTextOutW(s.Dc(), 0, 0, ETO_CLIPPED, &clip, u"WWWWWWWW", 8, nullptr);
  RECT ink;
  ASSERT_GT(s.Painted(&ink), 0);
  EXPECT_GE(ink.left, clip.left);
  EXPECT_GE(ink.top, clip.top);
  EXPECT_LE(ink.right, clip.right);
  EXPECT_LE(ink.bottom, clip.bottom);

  // An opaque background fills the whole cell.
  PatBlt(s.Dc(), 0, 0, 80, 40, WHITENESS);
  SetBkMode(s.Dc(), OPAQUE);
  SetBkColor(s.Dc(), 0x0000FF);
  SIZE size = Extent(s.Dc(), u"ab");
  ExtTextOutW(s.Dc(), 2, 3, 0, nullptr, u"ab", 2, nullptr);
  EXPECT_EQ(GetPixel(s.Dc(), 2, 3), 0x0000FFu);
  // The cell's last pixel is at width - 1 and height - 1. The column at the full width must stay
  // white, so neighbouring strings do not paint over each other's cells.
  EXPECT_EQ(GetPixel(s.Dc(), 2 + size.cx - 1, 3 + size.cy - 1), 0x0000FFu);
  EXPECT_EQ(GetPixel(s.Dc(), 2 + size.cx, 3), 0xFFFFFFu);

  // Underline draws a line below the letters.
  DrawingSurface plain(80, 40), underlined(80, 40);
  LOGFONTW record = Font(-16);
  {
    FontSelection f1(plain.Dc(), record);
    SetBkMode(plain.Dc(), TRANSPARENT);
    ExtTextOutW(plain.Dc(), 0, 0, 0, nullptr, u"aaaa", 4, nullptr);
  }
  record.lfUnderline = 1;
  record.lfStrikeOut = 1;
  {
    FontSelection f2(underlined.Dc(), record);
    SetBkMode(underlined.Dc(), TRANSPARENT);
    ExtTextOutW(underlined.Dc(), 0, 0, 0, nullptr, u"aaaa", 4, nullptr);
  }
  // Underline and strike-out are both on. The strike-out partly overlaps the letters, so the
  // margin is a modest 40 pixels, 20 for each line.
  EXPECT_GT(underlined.Painted(), plain.Painted() + 2 * 20);
}

TEST_F(PlatformGdiText, DrawTextMeasuresAndAlignsLines) {
  DrawingSurface s(200, 100);
  FontSelection f(s.Dc(), Font(-16));
  SIZE wide = Extent(s.Dc(), u"second line"), narrow = Extent(s.Dc(), u"one");
  struct Case {
    const char16_t* text;
    UINT extra;
    int lines;
    LONG width;
  } cases[] = {
      {u"one\r\nsecond line", 0, 2, wide.cx},
      {u"one\r\nsecond line\r\n", 0, 2, wide.cx},  // no empty line after a final break
      {u"one\nsecond line\rone", 0, 3, wide.cx},  // lone LF and CR break too
      {u"one", 0, 1, narrow.cx},
      {u"one\r\n", DT_SINGLELINE, 1, narrow.cx},  // single line drops the breaks
  };
  for (const Case& c : cases) {
    // The rectangle starts far larger than the text, so DT_CALCRECT has to shrink it to the widest
    // line and the total height. A length of -1 reads up to the terminating null.
    RECT r{0, 0, 10000, 10000};
    int height = DrawTextW(s.Dc(), c.text, -1, &r, DT_CALCRECT | c.extra);
    EXPECT_EQ(height, c.lines * wide.cy);
    EXPECT_EQ(r.right, c.width);
    EXPECT_EQ(r.bottom, c.lines * wide.cy);
  }
  EXPECT_EQ(s.Painted(), 0);  // measuring draws nothing

  // Right-aligned lines end at the rectangle's right; vertical centring of a
  // single line answers the offset to its bottom.
  SetBkMode(s.Dc(), TRANSPARENT);
  RECT box{10, 10, 150, 90};
  EXPECT_EQ(DrawTextW(s.Dc(), u"one\r\nsecond line", -1, &box, DT_RIGHT), 2 * wide.cy);
  RECT ink;
  s.Painted(&ink);
  EXPECT_LE(ink.right, 150);
  // Lines are aligned one by one, but the longest sets how far left the ink may reach.
  EXPECT_GE(ink.left, 150 - wide.cx);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 10 + 2 * wide.cy);
  PatBlt(s.Dc(), 0, 0, 200, 100, WHITENESS);
  int answer = DrawTextW(s.Dc(), u"one", 3, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The answer is measured from the top of the box. With a cell height of 18 the line starts at
  // (100 - 18) / 2 = 41 and ends at 59, which gives 49.
  EXPECT_EQ(answer, (10 + 90 - wide.cy) / 2 + wide.cy - 10);
  s.Painted(&ink);
  EXPECT_GE(ink.top, (10 + 90 - wide.cy) / 2);
  EXPECT_LE(ink.bottom, (10 + 90 + wide.cy) / 2 + 1);
  // 80 is the middle of the box from 10 to 150; the extra pixel allows for rounding half an odd
  // width.
  EXPECT_GE(ink.left, 80 - narrow.cx / 2 - 1);
}

TEST_F(PlatformGdiText, GlyphsAreMonochromeInTheTextColourAndItalicChangesThem) {
  DrawingSurface regular(120, 30), italic(120, 30);
  LOGFONTW record = Font(-16);
  {
    FontSelection f(regular.Dc(), record);
    SetBkMode(regular.Dc(), TRANSPARENT);
    EXPECT_EQ(SetTextColor(regular.Dc(), 0x123456), 0u);  // black by default
    // Setting a colour answers the one before it, so this call also confirms that the first
    // setting was stored.
    EXPECT_EQ(SetTextColor(regular.Dc(), 0x563412), 0x123456u);
    ExtTextOutW(regular.Dc(), 2, 2, 0, nullptr, u"Quill 90", 8, nullptr);
  }
  int painted = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      COLORREF c = GetPixel(regular.Dc(), x, y);
      // Only the background and the text colour may occur. Smoothed glyph edges would bring in
      // blends of the two and fail here.
      ASSERT_TRUE(c == 0xFFFFFF || c == 0x563412) << x << "," << y << ": " << std::hex << c;
      painted += c == 0x563412;
    }
  EXPECT_GT(painted, 40);
  record.lfItalic = 1;
  {
    FontSelection f(italic.Dc(), record);
    SetBkMode(italic.Dc(), TRANSPARENT);
    SetTextColor(italic.Dc(), 0x563412);
    ExtTextOutW(italic.Dc(), 2, 2, 0, nullptr, u"Quill 90", 8, nullptr);
  }
  EXPECT_GT(italic.Painted(), 40);
  // Text, position and colour are the same on both surfaces, so a difference can come only from
  // the italic setting.
  EXPECT_NE(italic.Picture(), regular.Picture());
}

TEST_F(PlatformGdiText, DrawTextClipsToItsRectangleUnlessToldNotTo) {
  struct Case {
    UINT format;
    bool inside;  // all ink within the rectangle
  } cases[] = {
      {DT_LEFT, true},
      {DT_LEFT | DT_NOCLIP, false},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, true},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, false},
  };
  for (const Case& c : cases) {
    DrawingSurface s(120, 40);
    FontSelection f(s.Dc(), Font(-16));
    SetBkMode(s.Dc(), TRANSPARENT);
    // Left-aligned text overflows on the right and centred text on both sides, so the two
    // alignments test different edges of the clipping.
    RECT box{20, 12, 50, 22};  // narrower and lower than the text
    DrawTextW(s.Dc(), u"WWWWWWWW", -1, &box, c.format);
    RECT ink;
    ASSERT_GT(s.Painted(&ink), 0) << c.format;
    bool inside = ink.left >= box.left && ink.top >= box.top && ink.right <= box.right && ink.bottom <= box.bottom;
    EXPECT_EQ(inside, c.inside) << c.format;
  }
  // Bottom alignment of a single line answers the offset to its bottom.
  DrawingSurface s(120, 80);
  FontSelection f(s.Dc(), Font(-16));
  SIZE size = Extent(s.Dc(), u"one");
  RECT box{0, 10, 120, 70};
  // The line ends at the box's bottom, so the answer is 70 - 10 = 60 whatever the height of the
  // font.
  EXPECT_EQ(DrawTextW(s.Dc(), u"one", 3, &box, DT_BOTTOM | DT_SINGLELINE), 60);
  RECT ink;
  s.Painted(&ink);
  EXPECT_GE(ink.top, 70 - size.cy);
  EXPECT_LE(ink.bottom, 70);
}
