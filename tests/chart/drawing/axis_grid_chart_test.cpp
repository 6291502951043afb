// Grid lines on whole column charts: the chart is drawn with and without a
// grid-line flag, and every pixel the flag adds must be a grid pixel on the
// walls or on a line at a tick position the graduation gives; each line
// inside the plot must show. Bars drawn over the lines hide parts of them,
// so no line is asked to be whole.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chart/axis_chart.h"
#include "kinds/pixel_conversion.h"
#include "support/canvas_chart.h"

namespace chart_test {
namespace {

constexpr COLORREF kGridColour = RGB(1, 2, 3);

class GridChart : public ::testing::Test {
 protected:
  void SetUp() override {
    m_objectsBefore = PlatformGdiObjectCount();
    CXChartParams& applied = m_canvas.Applied();
    applied.m_outputRect = ChartRect{0, 0, m_canvas.Canvas().Width(), m_canvas.Canvas().Height()};
    applied.m_style.titlePosition = 0;
    applied.m_style.gradient = 0;
    applied.m_style.depth = 0;
    applied.m_style.colours[2] = kGridColour;
    for (double v : {3.0, 7.0, 12.0}) m_canvas.Chart().AddData(1, v);
  }
  void TearDown() override { EXPECT_EQ(PlatformGdiObjectCount(), m_objectsBefore); }

  std::vector<COLORREF> Draw(int32_t x_grid_lines, int32_t y_grid_lines) {
    m_canvas.Applied().m_axis.xGridLines = x_grid_lines;
    m_canvas.Applied().m_axis.yGridLines = y_grid_lines;
    m_canvas.Canvas().Clear();
    m_canvas.Chart().Draw();
    return m_canvas.Canvas().Rows();
  }
  CXAxisChart& Axes() { return static_cast<CXAxisChart&>(m_canvas.Chart()); }
  bool OnWalls(int x, int y) {
    const ChartRect& plot = m_canvas.Chart().PlotRect();
    return x == plot.left || x == plot.right || y == plot.top || y == plot.bottom;
  }
  // Checks that the pixels lines adds to plain are grid pixels, on the
  // walls or at a position of at_positions along x (columns) or y (rows),
  // and that each position strictly inside the plot adds some.
  void ExpectLinesAt(const std::vector<COLORREF>& plain, const std::vector<COLORREF>& lines,
                     const std::set<int>& at_positions, bool columns) {
    const int width = m_canvas.Canvas().Width();
    const ChartRect& plot = m_canvas.Chart().PlotRect();
    std::set<int> shown;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == plain[i]) continue;
      const int x = static_cast<int>(i) % width;
      const int y = static_cast<int>(i) / width;
      EXPECT_EQ(lines[i], kGridColour) << x << "," << y;
      const int along = columns ? x : y;
      if (at_positions.count(along) != 0) {
        shown.insert(along);
      } else {
        EXPECT_TRUE(OnWalls(x, y)) << x << "," << y;
      }
    }
    for (int p : at_positions) {
      const bool inside = columns ? plot.left < p && p < plot.right : plot.top < p && p < plot.bottom;
      if (inside) EXPECT_EQ(shown.count(p), 1u) << p;
    }
  }

  int m_objectsBefore = 0;
  CanvasChart m_canvas{320, 240, 1};
};

TEST_F(GridChart, WithoutGridFlagsNoWallsOrLines) {
  const std::vector<COLORREF> plain = Draw(0, 0);
  for (COLORREF pixel : plain) ASSERT_NE(pixel, kGridColour);
}

TEST_F(GridChart, YGridLinesLieOnTheYTickRows) {
  const std::vector<COLORREF> plain = Draw(0, 0);
  const std::vector<COLORREF> lines = Draw(0, 1);
  const chart::AxisState& axis = Axes().Axis();
  std::set<int> rows;
  for (int32_t j = axis.yFirstTick; j <= axis.yLastTick; ++j) {
    rows.insert(chart::MapToPixel(Axes().GetYTickValue(j), axis.yScale, axis.yOffset));
  }
  // 0 .. 12 in steps of 2.
  EXPECT_EQ(rows.size(), 7u);
  ExpectLinesAt(plain, lines, rows, false);
}

TEST_F(GridChart, ColumnXGridLinesLieOnTheCategoryBoundaries) {
  const std::vector<COLORREF> plain = Draw(0, 0);
  const std::vector<COLORREF> lines = Draw(1, 0);
  const chart::AxisState& axis = Axes().Axis();
  std::set<int> columns;
  for (double boundary : {0.5, 1.5, 2.5, 3.5}) {
    columns.insert(chart::MapToPixel(boundary, axis.xScale, axis.xOffset));
  }
  ExpectLinesAt(plain, lines, columns, true);
}

}  // namespace
}  // namespace chart_test
