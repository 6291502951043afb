// Curve and scatter series drawn on a canvas through a mapping set by hand:
// the pixels the mapping gives for chosen values.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mapped_axis_chart.h"

namespace chart_test {
namespace {

enum : int32_t { kCurve = 2, kScatter = 5 };
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);

// Series 1 red with cosmetic pens; X value c at c * x_scale + x_offset and
// value v at v * y_scale + y_offset.
struct MappedChart : MappedAxisChart {
  MappedChart(int32_t type, const DrawingCanvas& canvas, double x_scale, double x_offset,
              double y_scale, double y_offset)
      : MappedAxisChart(type, canvas) {
    chart.Applied().m_style.smoothing = 0;
    SetMapping(chart.Axis(), x_scale, x_offset, y_scale, y_offset);
    chart.Series().SetColor(1, kRed);
    chart.Series().SetThickness(0, 1);
  }
};

// Category c at 10c, value v at 50 - v.
TEST(CurveDrawing, BreaksAtMissingValuesAndDrawsALoneValueAsADot) {
  for (int32_t smoothing : {0, 1}) {
    SCOPED_TRACE(smoothing);
    DrawingCanvas canvas(100, 60);
    MappedChart curve(kCurve, canvas, 10, 0, -1, 50);
    curve.chart.Applied().m_style.smoothing = smoothing;
    CXSeriesList& list = curve.chart.Series();
    for (auto [c, v] : {std::pair{1, 10}, {2, 10}, {4, 20}, {6, 30}, {7, 30}}) list.SetValue(1, c, v);
    curve.Draw();
    // Two stretches of two points (never smoothed), each without its last
    // pixel, and a one-pixel dot between the breaks.
    EXPECT_EQ(canvas.Count(kRed), 10 + 1 + 10);
    EXPECT_EQ(canvas.Count(kRed, 10, 40, 20, 41), 10);
    EXPECT_EQ(canvas.Pixel(40, 30), kRed);
    EXPECT_EQ(canvas.Count(kRed, 60, 20, 70, 21), 10);
  }
}

// Smoothed, two stretches draw what each draws alone: the break starts a
// new spline.
TEST(CurveDrawing, SmoothsEachStretchOnItsOwn) {
  const std::pair<int, int> first[] = {{1, 10}, {2, 40}, {3, 10}};
  const std::pair<int, int> second[] = {{5, 20}, {6, 45}, {7, 5}};
  auto draw = [&](bool smoothing, bool with_first, bool with_second) {
    DrawingCanvas canvas(100, 60);
    MappedChart curve(kCurve, canvas, 10, 0, -1, 50);
    curve.chart.Applied().m_style.smoothing = smoothing ? 1 : 0;
    CXSeriesList& list = curve.chart.Series();
    // The list spans the same categories whichever stretches hold values.
    list.SetValue(2, 1, 0);
    list.SetValue(2, 7, 0);
    list.SetColor(2, kWhite);
    if (with_first) for (auto [c, v] : first) list.SetValue(1, c, v);
    if (with_second) for (auto [c, v] : second) list.SetValue(1, c, v);
    curve.Draw();
    return canvas.Rows();
  };
  const std::vector<COLORREF> both = draw(true, true, true);
  const std::vector<COLORREF> first_alone = draw(true, true, false);
  const std::vector<COLORREF> second_alone = draw(true, false, true);
  EXPECT_NE(both, draw(false, true, true));
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) {
      const std::vector<COLORREF>& alone = x < 45 ? first_alone : second_alone;
      ASSERT_EQ(both[y * 100 + x], alone[y * 100 + x]) << x << "," << y;
    }
  }
  // Through the given points.
  EXPECT_EQ(both[10 * 100 + 20], kRed);
  EXPECT_EQ(both[5 * 100 + 60], kRed);
}

// A pen of any width costs only what the canvas shows: the widest covers it.
TEST(CurveDrawing, AHugeThicknessCoversTheCanvas) {
  DrawingCanvas canvas(80, 50);
  MappedChart curve(kCurve, canvas, 10, 0, -1, 50);
  curve.chart.Series().SetValue(1, 1, 10);
  curve.chart.Series().SetValue(1, 2, 20);
  curve.chart.Series().SetThickness(1, INT_MAX);
  curve.Draw();
  EXPECT_EQ(canvas.Count(kRed), 80 * 50);
}

// X value x at 10x, Y value y at 100 - 10y: the point (5, 5) is at (50, 50).
TEST(ScatterDrawing, MarkersAreDiscsTwoSizesPlusOneAcross) {
  struct Case {
    int32_t size;
    int32_t half;  // the drawn half size
  };
  for (const Case c : {Case{0, -1}, {1, 1}, {2, 2}, {5, 5}, {20, 20}, {25, 20}, {-3, -1}}) {
    SCOPED_TRACE(c.size);
    DrawingCanvas canvas(100, 100);
    MappedChart scatter(kScatter, canvas, 10, 0, -10, 100);
    scatter.chart.Applied().m_style.scatterPointSize = c.size;
    scatter.chart.Applied().m_style.scatterLinkPoints = 0;
    scatter.chart.ScatterAddDataXY(1, 5, 5);
    scatter.chart.Series().SetColor(1, kRed);
    scatter.Draw();
    if (c.half < 0) {
      EXPECT_EQ(canvas.Count(kWhite), 100 * 100);
      continue;
    }
    const int side = 2 * c.half + 1;
    EXPECT_EQ(canvas.Count(kRed, 50 - c.half, 50, 51 + c.half, 51), side);
    EXPECT_EQ(canvas.Count(kRed, 50, 50 - c.half, 51, 51 + c.half), side);
    EXPECT_EQ(canvas.Count(kWhite) + canvas.Count(kRed, 50 - c.half, 50 - c.half, 51 + c.half, 51 + c.half),
              100 * 100);
  }
}

TEST(ScatterDrawing, LinksPointsInCategoryOrderAndDrawsOnlyWholeGroups) {
  DrawingCanvas canvas(100, 100);
  MappedChart scatter(kScatter, canvas, 10, 0, -10, 100);
  scatter.chart.Applied().m_style.scatterPointSize = 0;
  scatter.chart.Applied().m_style.scatterLinkPoints = 1;
  CXSeriesList& list = scatter.chart.Series();
  // Category order, not X order: (8, 2) first, then (2, 2).
  list.SetValue(1, 1, 8);
  list.SetValue(2, 1, 2);
  list.SetValue(1, 2, 2);
  list.SetValue(2, 2, 2);
  // A third series has no Y series: its group draws nothing.
  list.SetValue(3, 1, 5);
  list.SetValue(3, 2, 5);
  list.SetColor(3, RGB(0, 0, 200));
  scatter.Draw();
  // From (80, 80) leftward to (20, 80), the last pixel left out.
  EXPECT_EQ(canvas.Count(kRed), 60);
  EXPECT_EQ(canvas.Count(kRed, 21, 80, 81, 81), 60);
  EXPECT_EQ(canvas.Count(kWhite), 100 * 100 - 60);
}

// On a logarithmic scale both coordinates are log10(|v|).
TEST(ScatterDrawing, TakesTheLogarithmOfBothValues) {
  DrawingCanvas canvas(100, 100);
  MappedChart scatter(kScatter, canvas, 10, 0, -10, 100);
  scatter.chart.Applied().m_style.logarithmic = 1;
  scatter.chart.Applied().m_style.scatterPointSize = 1;
  scatter.chart.Applied().m_style.scatterLinkPoints = 0;
  scatter.chart.ScatterAddDataXY(1, 1e5, -1e3);
  scatter.chart.ScatterAddDataXY(1, 0, 4);  // log10(0): missing
  scatter.chart.Series().SetColor(1, kRed);
  scatter.Draw();
  EXPECT_EQ(canvas.Pixel(50, 70), kRed);
  EXPECT_EQ(canvas.Count(kRed), canvas.Count(kRed, 49, 69, 52, 72));
}

}  // namespace
}  // namespace chart_test
