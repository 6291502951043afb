// Mapping values to pixels, the sides the axes lie on, and the edges and
// bars the series and decorations are drawn with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kinds/axis_sides.h"
#include "kinds/pixel_conversion.h"
#include "support/drawing_canvas.h"
#include "support/probe_axis_chart.h"

namespace chart_test {
namespace {

// The colour a cleared canvas shows. The four colours differ, so a pixel count tells whether the
// line, face or outline argument was used, or nothing was drawn.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(200, 0, 0);
constexpr COLORREF kFace = RGB(0, 200, 0);
constexpr COLORREF kOutline = RGB(0, 0, 200);

// Sets only the orientation flags. Scales and offsets stay as the test left them, so a test that
// needs pixels from values sets those itself.
void SetStyle(CXAxisChart& chart, int32_t x_horizontal, int32_t rightward, int32_t upward) {
  chart.Applied().m_style.xAxisHorizontal = x_horizontal;
  chart.Applied().m_style.horizontalRightward = rightward;
  chart.Applied().m_style.verticalUpward = upward;
}

TEST(ValueToPixel, RoundsBothAxesAndExchangesThemForAHorizontalChart) {
  ProbeAxisChart chart;
  chart.Axis().xScale = 10.0;
  chart.Axis().xOffset = 5.0;
  chart.Axis().yScale = -2.5;
  chart.Axis().yOffset = 300.0;
  SetStyle(chart, 1, 1, 1);
  // Halves round towards positive infinity, not away from zero: 1.25 * 10 + 5 = 17.5 gives 18,
  // while -7.5 below gives -7 rather than -8.
  POINT p = chart.ValueToPixel(1.25, 3.0);  // 17.5 -> 18, 292.5 -> 293
  EXPECT_EQ(p.x, 18);
  EXPECT_EQ(p.y, 293);
  p = chart.ValueToPixel(-1.25, 0.2);  // -7.5 -> -7, 299.5 -> 300
  EXPECT_EQ(p.x, -7);
  EXPECT_EQ(p.y, 300);
  SetStyle(chart, 0, 1, 1);
  // The same values and scales as the first point, so the rounded pixels are again 18 and 293;
  // only the coordinate each one lands in changes.
  p = chart.ValueToPixel(1.25, 3.0);
  EXPECT_EQ(p.x, 293);
  EXPECT_EQ(p.y, 18);
}

// Far-off values, huge scales and non-finite values land on the pixel
// limit instead of overflowing.
TEST(ValueToPixel, SaturatesFarOffValues) {
  ProbeAxisChart chart;
  SetStyle(chart, 1, 1, 1);
  // Both X products leave the range of a double: 1e300 * 1e300 and -1e20 * 1e300 become
  // infinities. The limit has to apply before the conversion to an integer, which is undefined for
  // such values.
  chart.Axis().xScale = 1e300;
  chart.Axis().yScale = 1.0;
  const double inf = std::numeric_limits<double>::infinity();
  POINT p = chart.ValueToPixel(1e300, -inf);
  EXPECT_EQ(p.x, chart::kPixelLimit);
  EXPECT_EQ(p.y, -chart::kPixelLimit);
  p = chart.ValueToPixel(-1e20, inf);
  EXPECT_EQ(p.x, -chart::kPixelLimit);
  EXPECT_EQ(p.y, chart::kPixelLimit);
}

TEST(AxisSides, FollowTheOriginAtTheEndAndTheScreenDirections) {
  // An axis moves to the far side when the other range's origin equals its maximum, and a reversed
  // screen direction flips that: "downward, all negative" flips twice and ends at the bottom. A
  // zero-width range has its origin at both ends and counts as the near side. On a horizontal
  // chart the Y range decides left or right and the X range decides top or bottom.
  struct Case {
    const char* what;
    int32_t x_horizontal, rightward, upward;
    double y_minimum, y_maximum, y_origin;
    double x_minimum, x_maximum, x_origin;
    int32_t at_top, at_right;
  };
  const Case cases[] = {
      {"plain", 1, 1, 1, 0, 10, 0, 1, 5, 1, 0, 0},
      {"all values negative", 1, 1, 1, -10, 0, 0, 1, 5, 1, 1, 0},
      {"X origin at its maximum", 1, 1, 1, 0, 10, 0, 1, 5, 5, 0, 1},
      {"zero-width range", 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0},
      {"leftward", 1, 0, 1, 0, 10, 0, 1, 5, 1, 0, 1},
      {"downward", 1, 1, 0, 0, 10, 0, 1, 5, 1, 1, 0},
      {"downward, all negative", 1, 1, 0, -10, 0, 0, 1, 5, 1, 0, 0},
      {"horizontal chart, all negative", 0, 1, 1, -10, 0, 0, 1, 5, 1, 0, 1},
      {"horizontal chart, X origin at end", 0, 1, 1, 0, 10, 0, 1, 5, 5, 1, 0},
  };
  for (const Case& c : cases) {
    // A new chart for each case, so that no side set by an earlier case can carry over.
    ProbeAxisChart chart;
    SetStyle(chart, c.x_horizontal, c.rightward, c.upward);
    chart::AxisState& axis = chart.Axis();
    axis.yMinimum = c.y_minimum;
    axis.yMaximum = c.y_maximum;
    axis.yOrigin = c.y_origin;
    axis.xMinimum = c.x_minimum;
    axis.xMaximum = c.x_maximum;
    axis.xOrigin = c.x_origin;
    chart::SetAxisSides(chart);
    EXPECT_EQ(axis.horizontalAxisAtTop, c.at_top) << c.what;
    EXPECT_EQ(axis.verticalAxisAtRight, c.at_right) << c.what;
  }
}

// Draws on a 60 by 40 canvas and checks that each test leaves the GDI object count as it found it.
// The members are built before SetUp runs, so whatever the canvas allocates in its constructor is
// already in the starting count.
class FlatEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    m_objects = PlatformGdiObjectCount();
    m_canvas.Attach(m_chart);
    SetStyle(m_chart, 1, 1, 1);
  }
  void TearDown() override {
    m_chart.SetDC(nullptr);
    EXPECT_EQ(PlatformGdiObjectCount(), m_objects);
  }

  int m_objects = 0;
  DrawingCanvas m_canvas{60, 40};
  ProbeAxisChart m_chart;
};

// Without depth an edge is a line covering both of its ends.
TEST_F(FlatEdges, CoverBothEnds) {
  m_chart.DrawHorizontalEdge(10, 20, 5, kLine, kFace, kOutline);
  // Count takes an exclusive right and bottom, so 10..21 by 5..6 is the single row 5 with both
  // ends, 11 pixels. The count over the whole canvas then shows that nothing was drawn elsewhere.
  EXPECT_EQ(m_canvas.Count(kLine, 10, 5, 21, 6), 11);
  EXPECT_EQ(m_canvas.Count(kLine), 11);
  // Drawn in another colour than the horizontal line, which is still on the canvas, so that the
  // two counts stay apart.
  m_chart.DrawVerticalEdge(8, 30, 40, kOutline, kFace, kLine);
  EXPECT_EQ(m_canvas.Count(kOutline, 40, 8, 41, 31), 23);
  EXPECT_EQ(m_canvas.Count(kOutline), 23);
  // Ends in the wrong order, or equal, draw nothing.
  m_canvas.Clear();
  m_chart.DrawHorizontalEdge(20, 10, 5, kLine, kFace, kOutline);
  m_chart.DrawVerticalEdge(7, 7, 5, kLine, kFace, kOutline);
  EXPECT_EQ(m_canvas.Count(kWhite), 60 * 40);
}

TEST_F(FlatEdges, RecordAxisZonesOnlyWhileAsked) {
  m_chart.DrawHorizontalEdge(10, 20, 5, kLine, kFace, kOutline);
  EXPECT_EQ(m_chart.HitZones().zones[3].right, 0);
  m_chart.Axis().recordAxisZones = 1;
  m_chart.DrawHorizontalEdge(10, 20, 5, kLine, kFace, kOutline);
  m_chart.DrawVerticalEdge(8, 30, 40, kLine, kFace, kOutline);
  const ChartRect& horizontal = m_chart.HitZones().zones[3];
  const ChartRect& vertical = m_chart.HitZones().zones[4];
  // Each zone is the line widened by 4 pixels on every side: columns 10..20 on row 5 give 6, 1,
  // 24, 9. The extra parentheses keep the commas in the braces from splitting the macro's
  // arguments.
  EXPECT_EQ((std::vector<LONG>{horizontal.left, horizontal.top, horizontal.right, horizontal.bottom}),
            (std::vector<LONG>{6, 1, 24, 9}));
  EXPECT_EQ((std::vector<LONG>{vertical.left, vertical.top, vertical.right, vertical.bottom}),
            (std::vector<LONG>{36, 4, 44, 34}));
}

// Category and value edges take their ends in value order and hand them to
// the line in screen order, for every orientation.
TEST_F(FlatEdges, CategoryAndValueEdgesFollowTheScreenDirections) {
  // from belongs to the lower value and to to the higher one, both in pixels. On a leftward or
  // upward axis the lower value has the larger pixel, hence 20 to 10. Passed on unswapped, such
  // ends would draw nothing, as CoverBothEnds shows.
  struct Case {
    const char* what;
    int32_t x_horizontal, rightward, upward;
    bool category;
    int32_t from, to;
    bool vertical_line;
  };
  const Case cases[] = {
      {"category, rightward", 1, 1, 1, true, 10, 20, false},
      {"category, leftward", 1, 0, 1, true, 20, 10, false},
      {"category on a horizontal chart, upward", 0, 1, 1, true, 20, 10, true},
      {"category on a horizontal chart, downward", 0, 1, 0, true, 10, 20, true},
      {"value, upward", 1, 1, 1, false, 20, 10, true},
      {"value, downward", 1, 1, 0, false, 10, 20, true},
      {"value on a horizontal chart, rightward", 0, 1, 1, false, 10, 20, false},
      {"value on a horizontal chart, leftward", 0, 0, 1, false, 20, 10, false},
  };
  for (const Case& c : cases) {
    m_canvas.Clear();
    SetStyle(m_chart, c.x_horizontal, c.rightward, c.upward);
    if (c.category) {
      m_chart.DrawCategoryEdge(c.from, c.to, 30, kLine, kFace, kOutline);
    } else {
      m_chart.DrawValueEdge(c.from, c.to, 30, kLine, kFace, kOutline);
    }
    if (c.vertical_line) {
      // The third argument, 30, is the fixed coordinate: the column of a vertical line or the row
      // of a horizontal one.
      EXPECT_EQ(m_canvas.Count(kLine, 30, 10, 31, 21), 11) << c.what;
    } else {
      EXPECT_EQ(m_canvas.Count(kLine, 10, 30, 21, 31), 11) << c.what;
    }
    EXPECT_EQ(m_canvas.Count(kLine), 11) << c.what;
  }
}

class ReliefFaces : public FlatEdges {
 protected:
  void SetUp() override {
    FlatEdges::SetUp();
    m_chart.Applied().m_style.depth = 5;
    m_chart.Applied().m_style.gradient = 0;
    // Both crossings lie off the canvas, so a face stays in one piece until a test moves them onto
    // it.
    m_chart.Axis().crossingX = -100;
    m_chart.Axis().crossingY = -100;
  }
};

// With depth an edge is a face going back and up by the depth, outlined.
TEST_F(ReliefFaces, EdgesBecomeFacesSplitWhereTheOtherAxisCrosses) {
  // (10, 30) (15, 25) (35, 25) (30, 30)
  m_chart.DrawHorizontalEdge(10, 30, 30, kLine, kFace, kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 28), kFace);
  EXPECT_EQ(m_canvas.Pixel(20, 30), kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 25), kOutline);
  // Row 26 is 4 pixels up, so the slanted face starts at column 14 there and column 12 stays
  // background.
  EXPECT_EQ(m_canvas.Pixel(12, 26), kWhite);
  // Face colour here, but on the dividing side once the axis crosses at 20: that side runs from
  // (20, 30) to (25, 25) and passes (22, 28).
  EXPECT_EQ(m_canvas.Pixel(22, 28), kFace);
  EXPECT_EQ(m_canvas.Count(kLine), 0);
  // Crossed at x 20: the part left of the axis comes last, its right side
  // (20, 30)-(25, 25) outlined over the other part.
  m_canvas.Clear();
  m_chart.Axis().crossingX = 20;
  m_chart.DrawHorizontalEdge(10, 30, 30, kLine, kFace, kOutline);
  EXPECT_EQ(m_canvas.Pixel(22, 28), kOutline);
  EXPECT_EQ(m_canvas.Pixel(27, 28), kFace);

  // (40, 5) (45, 0) (45, 30) (40, 35)
  m_canvas.Clear();
  m_chart.DrawVerticalEdge(5, 35, 40, kLine, kFace, kOutline);
  EXPECT_EQ(m_canvas.Pixel(42, 20), kFace);
  EXPECT_EQ(m_canvas.Pixel(40, 20), kOutline);
  EXPECT_EQ(m_canvas.Pixel(45, 20), kOutline);
  EXPECT_EQ(m_canvas.Pixel(42, 30), kFace);
  m_chart.Axis().crossingY = 20;
  // Drawn over the unsplit face without clearing. Both cover the same area, and (42, 18) was
  // inside the first face, so an outline pixel there can only come from the split.
  m_chart.DrawVerticalEdge(5, 35, 40, kLine, kFace, kOutline);
  // The lower part comes last: its top side (40, 20)-(45, 15) lies over
  // the upper part.
  EXPECT_EQ(m_canvas.Pixel(42, 18), kOutline);
}

TEST_F(ReliefFaces, BarBoxesFillInsideTheirOutlineWithTopAndSideFaces) {
  const COLORREF fill = RGB(100, 100, 100);
  m_chart.Applied().m_style.depth = 0;
  // Corners in any order: columns 10..30 and rows 8..30, both included.
  m_chart.DrawBarBox(30, 8, 10, 30, fill, kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 20), fill);
  EXPECT_EQ(m_canvas.Pixel(10, 20), kOutline);
  EXPECT_EQ(m_canvas.Pixel(30, 20), kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 8), kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 30), kOutline);
  EXPECT_EQ(m_canvas.Pixel(31, 20), kWhite);
  EXPECT_EQ(m_canvas.Pixel(20, 31), kWhite);
  // Inside the outline remain columns 11..29 and rows 9..29, which is 19 by 21.
  EXPECT_EQ(m_canvas.Count(fill), 19 * 21);

  m_canvas.Clear();
  m_chart.Applied().m_style.depth = 5;
  m_chart.DrawBarBox(10, 30, 30, 8, fill, kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 20), fill);
  EXPECT_EQ(m_canvas.Pixel(20, 6), RGB(164, 164, 164));  // top face, lighter
  EXPECT_EQ(m_canvas.Pixel(33, 20), RGB(36, 36, 36));    // right face, darker

  // A horizontal chart takes the value pixels across.
  m_canvas.Clear();
  m_chart.Applied().m_style.depth = 0;
  m_chart.Applied().m_style.xAxisHorizontal = 0;
  // The first and third arguments are category pixels, the second and fourth value pixels, so the
  // bar covers columns 20..50 and rows 10..30. Without the exchange (35, 20) would be background
  // and (15, 35) filled, so either check would fail.
  m_chart.DrawBar(10, 20, 30, 50, fill, kOutline);
  EXPECT_EQ(m_canvas.Pixel(35, 20), fill);
  EXPECT_EQ(m_canvas.Pixel(15, 35), kWhite);
}

// The gradient runs from the fill lightened twice at the top to the fill
// at the bottom, inside the outline.
TEST_F(ReliefFaces, GradientBarsLightenUpward) {
  const COLORREF fill = RGB(100, 40, 0);
  m_chart.Applied().m_style.depth = 0;
  m_chart.Applied().m_style.gradient = 1;
  m_chart.DrawBarBox(10, 5, 30, 35, fill, kOutline);
  // Rows 6 and 34 are the first and last inside the outline at rows 5 and 35. The checks compare
  // with a margin instead of expecting exact end colours.
  const COLORREF top = m_canvas.Pixel(20, 6);
  const COLORREF bottom = m_canvas.Pixel(20, 34);
  EXPECT_GT(GetRValue(top), GetRValue(bottom) + 80);
  EXPECT_GT(GetGValue(top), GetGValue(bottom) + 80);
  EXPECT_NEAR(GetRValue(bottom), 100, 8);
  EXPECT_EQ(m_canvas.Pixel(10, 20), kOutline);
  EXPECT_EQ(m_canvas.Pixel(20, 35), kOutline);
}

}  // namespace
}  // namespace chart_test
