// The axis decorations on pixels: grid lines, walls, axes and ticks at the
// coordinates their formulas give for a graduation set by hand, the axis
// titles' bands, and the tick labels' orientation, step growth and place.
#include "kinds/axis_decoration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/axis_chart.h"
#include "chart/chart_types.h"
#include "drawing/chart_text.h"
#include "framework/destroy_instance.h"
#include "kinds/axis_sides.h"
#include "support/drawing_canvas.h"

namespace chart_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kAxis = RGB(0, 0, 200);
constexpr COLORREF kAxisSide = RGB(0, 200, 0);
constexpr COLORREF kGrid = RGB(200, 0, 0);
constexpr COLORREF kGridSide = RGB(200, 200, 0);

// An axis chart whose X tick i lies at the value i and carries the label
// "L<i>", so a test places ticks by its scale and offset alone.
class DecoratedChart final : public CXAxisChart {
 public:
  DecoratedChart() : CXAxisChart(chart::ChartClass::kCurve, 1) {
    ChartStyleBlock& style = Applied().m_style;
    style.colours[0] = kAxis;
    style.colours[1] = kAxisSide;
    style.colours[2] = kGrid;
    style.colours[3] = kGridSide;
  }
  ~DecoratedChart() = default;
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }
  double GetXTickValue(int32_t i) override { return i; }
  void GetXTickLabel(int32_t i, CXWString* out, void*) override {
    *out = CXWString(CXWString::kFormat, u"L%d", i);
  }
  void DrawSeries() override {}
};

// The chart drawn into a 200 x 150 canvas, plot (20, 20, 180, 120): X ticks
// 0..4 at x = 40 + 30 i, Y ticks 0..5 (step 2, Y 0..10) at y = 120 - 10 v,
// the axes crossing at (40, 120).
class AxisDecoration : public ::testing::Test {
 protected:
  void SetUp() override {
    m_objectsBefore = PlatformGdiObjectCount();
    canvas.Attach(chart);
    chart.PlotRect() = ChartRect{20, 20, 180, 120};
    chart::AxisState& axis = chart.Axis();
    axis.xFirstTick = 0;
    axis.xLastTick = 4;
    axis.xStep = 1.0;
    axis.xScale = 30.0;
    axis.xOffset = 40.0;
    axis.yFirstTick = 0;
    axis.yLastTick = 5;
    axis.yStep = 2.0;
    axis.yMinimum = 0.0;
    axis.yMaximum = 10.0;
    axis.yScale = -10.0;
    axis.yOffset = 120.0;
    axis.crossingX = 40;
    axis.crossingY = 120;
  }
  void TearDown() override {
    chart.SetDC(nullptr);
    EXPECT_EQ(PlatformGdiObjectCount(), m_objectsBefore);
  }
  void SetDepth(int32_t depth) { chart.Applied().m_style.depth = depth; }
  // Pixels of the colour in the column x over [top, bottom).
  int ColumnCount(COLORREF colour, int x, int top, int bottom) const {
    return canvas.Count(colour, x, top, x + 1, bottom);
  }
  int RowCount(COLORREF colour, int y, int left, int right) const {
    return canvas.Count(colour, left, y, right, y + 1);
  }

  DrawingCanvas canvas{200, 150};
  DecoratedChart chart;
  int m_objectsBefore = 0;
};

TEST_F(AxisDecoration, FlatGridLinesRunStraightAcrossThePlotAtEachTick) {
  chart.DrawXGridLines();
  for (int i = 0; i <= 4; ++i) {
    const int x = 40 + 30 * i;
    SCOPED_TRACE(x);
    // Top to bottom; the last point, on the floor, is left out.
    EXPECT_EQ(ColumnCount(kGrid, x, 20, 120), 100);
    EXPECT_EQ(canvas.Pixel(x, 120), kWhite);
  }
  EXPECT_EQ(canvas.Count(kGrid), 5 * 100);
  canvas.Clear();
  chart.DrawYGridLines();
  for (int v = 0; v <= 10; v += 2) {
    const int y = 120 - 10 * v;
    SCOPED_TRACE(y);
    EXPECT_EQ(RowCount(kGrid, y, 20, 180), 160);
    EXPECT_EQ(canvas.Pixel(180, y), kWhite);
  }
  EXPECT_EQ(canvas.Count(kGrid), 6 * 160);
}

TEST_F(AxisDecoration, DeepGridLinesRunAlongTheBackWallAndComeForward) {
  SetDepth(10);
  chart.DrawXGridLines();
  // X tick 1 at 70: along the back wall at x 80 from 10 to 110, then
  // diagonally down to (70, 120).
  EXPECT_EQ(ColumnCount(kGrid, 80, 10, 110), 100);
  EXPECT_EQ(canvas.Pixel(75, 115), kGrid);
  EXPECT_EQ(ColumnCount(kGrid, 70, 20, 110), 0);
  canvas.Clear();
  chart.DrawYGridLines();
  // Y value 4 at 80: from the left wall (20, 80) up to (30, 70), then along
  // the back wall to 190.
  EXPECT_EQ(canvas.Pixel(25, 75), kGrid);
  EXPECT_EQ(RowCount(kGrid, 70, 30, 190), 160);
  EXPECT_EQ(RowCount(kGrid, 80, 21, 200), 0);
}

TEST_F(AxisDecoration, HorizontalChartExchangesTheGridLineShapes) {
  chart.Applied().m_style.xAxisHorizontal = 0;
  // X now runs down the screen: X tick i at y = 30 + 20 i.
  chart.Axis().xScale = 20.0;
  chart.Axis().xOffset = 30.0;
  chart.DrawXGridLines();
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(RowCount(kGrid, 30 + 20 * i, 20, 180), 160);
  EXPECT_EQ(canvas.Count(kGrid), 5 * 160);
}

TEST_F(AxisDecoration, BarChartsDrawGridLinesAndTicksAtCategoryBoundaries) {
  std::unique_ptr<CXAxisChart, void (*)(CXAxisChart*)> columns(
      static_cast<CXAxisChart*>(CreateChartObject(1)),
      [](CXAxisChart* c) { c->DeletingDestructor(1); });
  ASSERT_NE(columns, nullptr);
  canvas.Attach(*columns);
  columns->PlotRect() = ChartRect{20, 20, 180, 120};
  columns->Applied().m_style.colours[0] = kAxis;
  columns->Applied().m_style.colours[2] = kGrid;
  chart::AxisState& axis = columns->Axis();
  // Categories 1..3 centred at 40 c, in slots 40 px wide: boundaries at
  // 20, 60, 100, 140.
  axis.xMinimum = 1.0;
  axis.xMaximum = 3.0;
  axis.xStep = 1.0;
  axis.xFirstTick = 0;
  axis.xLastTick = 2;
  axis.xScale = 40.0;
  axis.xOffset = 0.0;
  axis.crossingX = 20;
  axis.crossingY = 120;
  columns->DrawXGridLines();
  for (int x : {20, 60, 100, 140}) EXPECT_EQ(ColumnCount(kGrid, x, 20, 120), 100) << x;
  EXPECT_EQ(ColumnCount(kGrid, 80, 20, 120), 0);
  canvas.Clear();
  columns->DrawXTicks();
  for (int x : {20, 60, 100, 140}) EXPECT_EQ(ColumnCount(kAxis, x, 117, 121), 4) << x;
  EXPECT_EQ(ColumnCount(kAxis, 80, 100, 130), 0);
  columns->SetDC(nullptr);
}

TEST_F(AxisDecoration, WallsNeedAGridLineFlag) {
  chart::DrawWalls(chart);
  EXPECT_EQ(canvas.Count(kWhite), 200 * 150);
}

TEST_F(AxisDecoration, FlatWallsFrameThePlot) {
  chart.Applied().m_axis.yGridLines = 1;
  chart::DrawWalls(chart);
  EXPECT_EQ(ColumnCount(kGrid, 20, 20, 121), 101);   // left wall
  EXPECT_EQ(RowCount(kGrid, 120, 20, 181), 161);     // floor
  EXPECT_EQ(RowCount(kGrid, 20, 20, 181), 161);      // back frame, top
  EXPECT_EQ(ColumnCount(kGrid, 180, 20, 121), 101);  // back frame, right
  // The corners are shared: the frame's top row starts on the left wall and
  // its last point lies on the floor.
  EXPECT_EQ(canvas.Count(kGrid), 101 + 160 + 159 + 100);
}

TEST_F(AxisDecoration, AxesRecordTheirHitZones) {
  chart.Axis().crossingY = 100;
  chart::DrawAxes(chart);
  EXPECT_EQ(RowCount(kAxis, 100, 20, 181), 161);
  EXPECT_EQ(ColumnCount(kAxis, 40, 20, 121), 101);
  const ChartRect& horizontal = chart.HitZones().zones[3];
  const ChartRect& vertical = chart.HitZones().zones[4];
  EXPECT_EQ((std::to_string(horizontal.left) + " " + std::to_string(horizontal.top) + " " +
             std::to_string(horizontal.right) + " " + std::to_string(horizontal.bottom)),
            "16 96 184 104");
  EXPECT_EQ((std::to_string(vertical.left) + " " + std::to_string(vertical.top) + " " +
             std::to_string(vertical.right) + " " + std::to_string(vertical.bottom)),
            "36 16 44 124");
  EXPECT_EQ(chart.Axis().recordAxisZones, 0);
  // Edges drawn afterwards, the ticks' for one, leave the zones alone.
  chart.DrawXTicks();
  EXPECT_EQ(chart.HitZones().zones[3].left, 16);
}

TEST_F(AxisDecoration, FlatTicksAreThreePixelLinesIntoThePlot) {
  chart.DrawXTicks();
  chart.DrawYTicks();
  for (int i = 0; i <= 4; ++i) {
    const int x = 40 + 30 * i;
    SCOPED_TRACE(x);
    EXPECT_EQ(ColumnCount(kAxis, x, 117, 121), 4);
    EXPECT_EQ(canvas.Pixel(x, 116), kWhite);
  }
  for (int v = 0; v <= 10; v += 2) {
    const int y = 120 - 10 * v;
    SCOPED_TRACE(y);
    EXPECT_EQ(RowCount(kAxis, y, 40, 44), 4);
    EXPECT_EQ(canvas.Pixel(44, y), kWhite);
  }
  EXPECT_EQ(canvas.Count(kAxis), 5 * 4 + 6 * 4 - 1);  // the two ticks at (40, 120) share it
}

TEST_F(AxisDecoration, FlatTicksOnTheTopAxisHaveNoDiagonal) {
  chart.Axis().horizontalAxisAtTop = 1;
  chart.Axis().crossingY = 30;
  chart::DrawTick(chart, false, 70);
  EXPECT_EQ(ColumnCount(kAxis, 70, 30, 34), 4);
  EXPECT_EQ(canvas.Count(kAxis), 4);
}

}  // namespace
}  // namespace chart_test
