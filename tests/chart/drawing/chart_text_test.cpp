/*
 * Checks chart text from font record to pixels: descriptions become log fonts, a selector puts one
 * in the drawing context for its scope, and the drawing functions place text against an anchor.
 * The expected boxes are worked out from the size the drawing itself reports, then compared with
 * the chart's extent rectangle and the canvas's pixels. The extent gathers the box of each text
 * drawn, so a test empties it before the drawing it wants to judge. Measuring depends on the font
 * selected at that moment, so the selector has to be alive before a text is measured or drawn.
 */
#include "drawing/chart_text.h"

#include <gtest/gtest.h>

#include "component/font_description.h"
#include "drawing/primitives.h"
#include "support/canvas_chart.h"

namespace chart_test {
namespace {

using chart::CXFontSelector;
using chart::DrawChartText;
using chart::MeasureText;

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Differs from the white ground and from the black of text drawn without the record's colour, so
// counting it finds only text that took that colour.
constexpr COLORREF kInk = RGB(0, 0, 160);

// The platform's own extent for a single line in the font selected in dc, used as a reference for
// MeasureText.
SIZE ExtentIn(HDC dc, const WCHAR* text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
  return size;
}

// Pixels that are not white outside the box grown by one pixel (centring
// halves the width).
int InkOutside(const CanvasChart& drawn, const ChartRect& box, int width, int height) {
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A box's right and bottom lie just past its last pixel, so <= there already grants the
      // extra pixel: a box from 40 to 160 accepts columns 39 to 160.
      const bool inside = x >= box.left - 1 && x <= box.right && y >= box.top - 1 && y <= box.bottom;
      if (!inside && drawn.Pixel(x, y) != kWhite) ++count;
    }
  }
  return count;
}

// Points at the screen's 96 dpi, rounded to the nearest pixel, whatever
// the size's sign; the style bits give weight and underline.
TEST(ChartFonts, DescriptionsGivePixelHeightsAndStyles) {
  struct Case {
    int32_t size, style;
    LONG height, weight;
    BYTE underline;
  };
  // 9 points are 9 * 96 / 72 = 12 pixels, and 10 points are 13.33, rounded to 13. Style bit 8
  // gives weight 700 and bit 2 the underline, so 10 gives both; bit 1 changes none of the fields
  // checked here.
  const Case cases[] = {{12, 1, -16, 400, 0}, {-12, 10, -16, 700, 1}, {9, 8, -12, 700, 0},
                        {10, 2, -13, 400, 1}, {0, 0, 0, 400, 0}};
  for (const Case& c : cases) {
    CXFontDescription* description = new CXFontDescription();
    description->m_size = c.size;
    description->m_style = c.style;
    ChartLogFont font;
    LogfontFromDescription(*description, font);
    EXPECT_EQ(font.lfHeight, c.height) << c.size;
    EXPECT_EQ(font.lfWeight, c.weight) << c.style;
    EXPECT_EQ(font.lfUnderline, c.underline) << c.style;
    EXPECT_EQ(font.lfItalic, 0);
    description->DeletingDestructor(1);
  }
}

TEST(ChartFonts, SelectorSelectsTheRecordsFontAndColourThenPutsThemBack) {
  // Counted before the canvas exists, so the canvas's objects and the selectors' fonts must all be
  // gone when the block closes.
  const int before = PlatformGdiObjectCount();
  {
    CanvasChart drawn(10, 10);
    HDC dc = drawn.Dc();
    const HGDIOBJ system_font = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF colour = GetTextColor(dc);
    drawn.Applied().m_fonts[chart::kFontLegend].colour = kInk;
    LONG heights[2];
    for (int i = 0; i < 2; ++i) {
      // Set before the selector is built, since the selector takes the record as it stands then.
      // Each pass ends its selector, so the second one starts from the context's own font again.
      drawn.Applied().m_fonts[chart::kFontLegend].font.lfHeight = i == 0 ? -16 : -32;
      CXFontSelector selector(drawn.Chart(), dc, chart::kFontLegend, true);
      EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), system_font);
      EXPECT_EQ(GetTextColor(dc), kInk);
      heights[i] = MeasureText(drawn.Chart(), u"Xg").cy;
    }
    // An em of 16 pixels gives a cell a little taller; twice the em, twice
    // the cell (within hinting).
    EXPECT_GT(heights[0], 16);
    EXPECT_LE(heights[0], 20);
    EXPECT_NEAR(heights[1], 2 * heights[0], 2);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), system_font);
    EXPECT_EQ(GetTextColor(dc), colour);
    {
      // With false the record's colour is not applied: the context keeps its own although the
      // record still holds kInk.
      CXFontSelector selector(drawn.Chart(), dc, chart::kFontLegend, false);
      EXPECT_EQ(GetTextColor(dc), colour);
    }
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

TEST(ChartFonts, MeasureTakesLinesApartAndFallsBackToTheScreen) {
  CanvasChart drawn(10, 10);
  CXFontSelector selector(drawn.Chart(), drawn.Dc(), chart::kFontTitle, false);
  const SIZE line = MeasureText(drawn.Chart(), u"Wide line");
  EXPECT_EQ(line.cx, ExtentIn(drawn.Dc(), u"Wide line").cx);
  // The width is that of the widest line and the heights add up; \r\n counts as one break, so
  // there are two lines, not three.
  const SIZE lines = MeasureText(drawn.Chart(), u"ab\r\nWide line");
  EXPECT_EQ(lines.cx, line.cx);
  EXPECT_EQ(lines.cy, 2 * line.cy);
  EXPECT_EQ(MeasureText(drawn.Chart(), nullptr).cx, 0);

  // Without a drawing context: measured in a screen context with the
  // screen's own font, and the screen context is given back.
  const int before = PlatformGdiObjectCount();
  drawn.Chart().SetDC(nullptr);
  HDC screen = GetDC(nullptr);
  const SIZE expected = ExtentIn(screen, u"Wide line");
  // Given back before the final count, so this reference context cannot hide or cause a difference
  // there.
  ReleaseDC(nullptr, screen);
  const SIZE fallback = MeasureText(drawn.Chart(), u"Wide line");
  EXPECT_GT(fallback.cx, 0);
  EXPECT_EQ(fallback.cx, expected.cx);
  EXPECT_EQ(fallback.cy, expected.cy);
  EXPECT_EQ(PlatformGdiObjectCount(), before);
  // Gives the chart its drawing context back before the selector and the canvas go out of scope.
  drawn.Canvas().Attach(drawn.Chart());
}

class ChartTextBoxes : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200, kHeight = 200;
  // 120 by 140 pixels around (100, 100). The margins differ, 40 across and 30 down, so an exchange
  // of the two axes shows.
  static constexpr ChartRect kAnchor{40, 30, 160, 170};
  static constexpr const WCHAR* kText = u"Chiffre";

  CanvasChart m_drawn{kWidth, kHeight};

  // Draws the text against the anchor; answers its box (the extent, which
  // starts empty) and checks that its ink keeps to it.
  ChartRect Draw(int32_t flags, bool horizontal, SIZE& size) {
    // Canvas and extent start empty at each call, so the box and the ink belong to this text
    // alone.
    m_drawn.Canvas().Clear();
    m_drawn.Chart().ExtentRect() = ChartRect{};
    m_drawn.Applied().m_fonts[chart::kFontAxisTitle].colour = kInk;
    CXFontSelector selector(m_drawn.Chart(), m_drawn.Dc(), chart::kFontAxisTitle, true);
    const int32_t height = DrawChartText(m_drawn.Chart(), kText, kAnchor, false, flags, horizontal, true, &size);
    // The height answered is that of the unturned text, even when the text is drawn turned.
    EXPECT_EQ(height, size.cy);
    const ChartRect box = m_drawn.Chart().ExtentRect();
    EXPECT_GT(m_drawn.Canvas().Count(kInk), 0) << flags;
    EXPECT_EQ(InkOutside(m_drawn, box, kWidth, kHeight), 0) << flags << " " << horizontal;
    return box;
  }
};

TEST_F(ChartTextBoxes, HorizontalTextSitsOnTheAnchorsSide) {
  const LONG cx = (kAnchor.left + kAnchor.right) / 2;
  const LONG cy = (kAnchor.top + kAnchor.bottom) / 2;
  for (int32_t flags = 0; flags < 12; ++flags) {
    // The low two bits choose left (0), centre (1) or right (2), the next two top (0), middle (4)
    // or bottom (8); 6 is right and middle. 3 names no side and is skipped.
    if ((flags & 3) == 3) continue;
    SIZE s{};
    const ChartRect box = Draw(flags, true, s);
    const LONG left = (flags & 3) == 0 ? kAnchor.left : (flags & 3) == 1 ? cx - s.cx / 2 : kAnchor.right - s.cx;
    // A centred box takes half the width on each side, so an odd width loses a pixel: 51 around
    // 100 gives 75 to 125. The height is not halved twice: the bottom is the top plus the full
    // height.
    const LONG right = (flags & 3) == 1 ? cx + s.cx / 2 : left + s.cx;
    const LONG top = (flags & 12) == 0 ? kAnchor.top : (flags & 12) == 4 ? cy - s.cy / 2 : kAnchor.bottom - s.cy;
    EXPECT_EQ(box.left, left) << flags;
    EXPECT_EQ(box.right, right) << flags;
    EXPECT_EQ(box.top, top) << flags;
    EXPECT_EQ(box.bottom, top + s.cy) << flags;
  }
}

// Turned text reads upward: its height runs across, its width along the
// anchor's height. Drawn at the right, the cell ends at the right edge.
TEST_F(ChartTextBoxes, TurnedTextExchangesWidthAndHeight) {
  const LONG cx = (kAnchor.left + kAnchor.right) / 2;
  const LONG cy = (kAnchor.top + kAnchor.bottom) / 2;
  for (int32_t flags = 0; flags < 12; ++flags) {
    if ((flags & 3) == 3) continue;
    SIZE s{};
    const ChartRect box = Draw(flags, false, s);
    const LONG left = (flags & 3) == 0 ? kAnchor.left : (flags & 3) == 1 ? cx - s.cy / 2 : kAnchor.right - s.cy;
    const LONG top = (flags & 12) == 0 ? kAnchor.top : (flags & 12) == 4 ? cy - s.cx / 2 : kAnchor.bottom - s.cx;
    // Here the halving falls on the vertical: a text 51 wide and 16 high, centred both ways on
    // (100, 100), spans 92 to 108 across and 75 to 125 down.
    const LONG bottom = (flags & 12) == 4 ? cy + s.cx / 2 : top + s.cx;
    EXPECT_EQ(box.left, left) << flags;
    EXPECT_EQ(box.right, left + s.cy) << flags;
    EXPECT_EQ(box.top, top) << flags;
    EXPECT_EQ(box.bottom, bottom) << flags;
  }
}

TEST_F(ChartTextBoxes, ExtentJoinsEveryBoxAndClippingKeepsToTheAnchor) {
  CXChart& chart = m_drawn.Chart();
  CXFontSelector selector(chart, m_drawn.Dc(), chart::kFontAxisTitle, false);
  // Counted with the selector already holding its font, and compared while it still does.
  const int before = PlatformGdiObjectCount();
  chart.ExtentRect() = ChartRect{};
  SIZE first{}, second{};
  DrawChartText(chart, kText, ChartRect{10, 10, 10, 10}, false, 0, true, false, &first);
  // Right and bottom against a single point: the text ends at (150, 180), while the first one
  // starts at (10, 10). The joined extent therefore runs exactly between these points.
  chart::DrawChartTextAt(chart, kText, 150, 180, false, 2 | 8, true, false);
  second = MeasureText(chart, kText);
  const ChartRect extent = chart.ExtentRect();
  EXPECT_EQ(extent.left, 10);
  EXPECT_EQ(extent.top, 10);
  EXPECT_EQ(extent.right, 150);
  EXPECT_EQ(extent.bottom, 180);
  EXPECT_EQ(first.cx, second.cx);

  // A clipped text wider than its anchor leaves no ink outside it.
  m_drawn.Canvas().Clear();
  const ChartRect narrow{50, 50, 60, 80};
  DrawChartText(chart, kText, narrow, false, 0, true, true, nullptr);
  EXPECT_GT(m_drawn.Canvas().Count(RGB(0, 0, 0), 50, 50, 60, 80), 0);
  // The box is passed one pixel smaller on each side to cancel the tolerance of InkOutside:
  // columns 50 to 59 and rows 50 to 79 remain, exactly the anchor's pixels.
  EXPECT_EQ(InkOutside(m_drawn, ChartRect{51, 51, 59, 79}, kWidth, kHeight), 0);
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

TEST_F(ChartTextBoxes, FittedTurnedTextTakesAtMostHalfThePlotHeight) {
  CXChart& chart = m_drawn.Chart();
  // Half of this height of 20 is the limit of 10 checked below; it must be set before the drawing.
  chart.PlotRect() = ChartRect{0, 0, 200, 20};
  CXFontSelector selector(chart, m_drawn.Dc(), chart::kFontAxisTitle, false);
  chart.ExtentRect() = ChartRect{};
  SIZE size{};
  DrawChartText(chart, kText, ChartRect{40, 100, 40, 100}, true, 8, false, false, &size);
  // The reported size keeps the full text width, which shows that the text really was too long and
  // that only the box was cut to 10.
  EXPECT_GT(size.cx, 10);
  EXPECT_EQ(chart.ExtentRect().bottom - chart.ExtentRect().top, 10);
}

}  // namespace
}  // namespace chart_test
