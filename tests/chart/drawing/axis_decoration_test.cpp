// The axis decorations on pixels: grid lines, walls, axes and ticks at the
// coordinates their formulas give for a graduation set by hand.
#include "kinds/axis_decoration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/chart_types.h"
#include "support/decorated_axis_chart.h"

namespace chart_test {
namespace {

using AxisDecoration = DecoratedAxisChartTest;

TEST_F(AxisDecoration, FlatGridLinesRunStraightAcrossThePlotAtEachTick) {
  m_chart.DrawXGridLines();
  for (int i = 0; i <= 4; ++i) {
    const int x = 40 + 30 * i;
    SCOPED_TRACE(x);
    // Top to bottom; the last point, on the floor, is left out.
    EXPECT_EQ(ColumnCount(kGrid, x, 20, 120), 100);
    EXPECT_EQ(m_canvas.Pixel(x, 120), kWhite);
  }
  EXPECT_EQ(m_canvas.Count(kGrid), 5 * 100);
  m_canvas.Clear();
  m_chart.DrawYGridLines();
  for (int v = 0; v <= 10; v += 2) {
    const int y = 120 - 10 * v;
    SCOPED_TRACE(y);
    EXPECT_EQ(RowCount(kGrid, y, 20, 180), 160);
    EXPECT_EQ(m_canvas.Pixel(180, y), kWhite);
  }
  EXPECT_EQ(m_canvas.Count(kGrid), 6 * 160);
}

TEST_F(AxisDecoration, DeepGridLinesRunAlongTheBackWallAndComeForward) {
  SetDepth(10);
  m_chart.DrawXGridLines();
  // X tick 1 at 70: along the back wall at x 80 from 10 to 110, then
  // diagonally down to (70, 120).
  EXPECT_EQ(ColumnCount(kGrid, 80, 10, 110), 100);
  EXPECT_EQ(m_canvas.Pixel(75, 115), kGrid);
  EXPECT_EQ(ColumnCount(kGrid, 70, 20, 110), 0);
  m_canvas.Clear();
  m_chart.DrawYGridLines();
  // Y value 4 at 80: from the left wall (20, 80) up to (30, 70), then along
  // the back wall to 190.
  EXPECT_EQ(m_canvas.Pixel(25, 75), kGrid);
  EXPECT_EQ(RowCount(kGrid, 70, 30, 190), 160);
  EXPECT_EQ(RowCount(kGrid, 80, 21, 200), 0);
}

TEST_F(AxisDecoration, HorizontalChartExchangesTheGridLineShapes) {
  m_chart.Applied().m_style.xAxisHorizontal = 0;
  // X now runs down the screen: X tick i at y = 30 + 20 i.
  m_chart.Axis().xScale = 20.0;
  m_chart.Axis().xOffset = 30.0;
  m_chart.DrawXGridLines();
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(RowCount(kGrid, 30 + 20 * i, 20, 180), 160);
  EXPECT_EQ(m_canvas.Count(kGrid), 5 * 160);
}

TEST_F(AxisDecoration, BarChartsDrawGridLinesAndTicksAtCategoryBoundaries) {
  std::unique_ptr<CXAxisChart, void (*)(CXAxisChart*)> columns(
      static_cast<CXAxisChart*>(CreateChartObject(1)),
      [](CXAxisChart* c) { c->DeletingDestructor(1); });
  ASSERT_NE(columns, nullptr);
  m_canvas.Attach(*columns);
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
  m_canvas.Clear();
  columns->DrawXTicks();
  for (int x : {20, 60, 100, 140}) EXPECT_EQ(ColumnCount(kAxis, x, 117, 121), 4) << x;
  EXPECT_EQ(ColumnCount(kAxis, 80, 100, 130), 0);
  columns->SetDC(nullptr);
}

TEST_F(AxisDecoration, WallsNeedAGridLineFlag) {
  chart::DrawWalls(m_chart);
  EXPECT_EQ(m_canvas.Count(kWhite), 200 * 150);
}

TEST_F(AxisDecoration, FlatWallsFrameThePlot) {
  m_chart.Applied().m_axis.yGridLines = 1;
  chart::DrawWalls(m_chart);
  EXPECT_EQ(ColumnCount(kGrid, 20, 20, 121), 101);   // left wall
  EXPECT_EQ(RowCount(kGrid, 120, 20, 181), 161);     // floor
  EXPECT_EQ(RowCount(kGrid, 20, 20, 181), 161);      // back frame, top
  EXPECT_EQ(ColumnCount(kGrid, 180, 20, 121), 101);  // back frame, right
  // The corners are shared: the frame's top row starts on the left wall and
  // its last point lies on the floor.
  EXPECT_EQ(m_canvas.Count(kGrid), 101 + 160 + 159 + 100);
}

TEST_F(AxisDecoration, DeepWallsShowTheirFacesAndTheBackFrame) {
  m_chart.Applied().m_axis.xGridLines = 1;
  SetDepth(10);
  chart::DrawWalls(m_chart);
  // Faces of the left wall and the floor, filled in the side colour.
  EXPECT_EQ(m_canvas.Pixel(25, 70), kGridSide);
  EXPECT_EQ(m_canvas.Pixel(100, 115), kGridSide);
  // The back frame at (30, 10), (190, 10), (190, 110).
  EXPECT_EQ(RowCount(kGrid, 10, 30, 190), 160);
  EXPECT_EQ(ColumnCount(kGrid, 190, 10, 110), 100);
}

TEST_F(AxisDecoration, TicksOnAnAxisAtTheTopOrRightPointIntoThePlotWithADiagonal) {
  SetDepth(10);
  m_chart.Axis().horizontalAxisAtTop = 1;
  m_chart.Axis().verticalAxisAtRight = 1;
  m_chart.Axis().crossingX = 160;
  m_chart.Axis().crossingY = 30;
  chart::DrawTick(m_chart, false, 70);
  chart::DrawTick(m_chart, true, 80);
  // Down from the top axis: the face (70, 30)-(70, 33) and the diagonal
  // from (70, 30) to (80, 20).
  EXPECT_EQ(m_canvas.Pixel(70, 31), kAxis);
  EXPECT_EQ(m_canvas.Pixel(75, 25), kAxis);
  EXPECT_EQ(m_canvas.Pixel(70, 35), kWhite);
  // Left from the right axis: the face (157, 80)-(160, 80) and the diagonal
  // from (160, 80) to (170, 70).
  EXPECT_EQ(m_canvas.Pixel(158, 80), kAxis);
  EXPECT_EQ(m_canvas.Pixel(165, 75), kAxis);
  EXPECT_EQ(m_canvas.Pixel(155, 80), kWhite);
}

TEST_F(AxisDecoration, AxesRecordTheirHitZones) {
  m_chart.Axis().crossingY = 100;
  chart::DrawAxes(m_chart);
  EXPECT_EQ(RowCount(kAxis, 100, 20, 181), 161);
  EXPECT_EQ(ColumnCount(kAxis, 40, 20, 121), 101);
  const ChartRect& horizontal = m_chart.HitZones().zones[3];
  const ChartRect& vertical = m_chart.HitZones().zones[4];
  EXPECT_EQ((std::to_string(horizontal.left) + " " + std::to_string(horizontal.top) + " " +
             std::to_string(horizontal.right) + " " + std::to_string(horizontal.bottom)),
            "16 96 184 104");
  EXPECT_EQ((std::to_string(vertical.left) + " " + std::to_string(vertical.top) + " " +
             std::to_string(vertical.right) + " " + std::to_string(vertical.bottom)),
            "36 16 44 124");
  EXPECT_EQ(m_chart.Axis().recordAxisZones, 0);
  // Edges drawn afterwards, the ticks' for one, leave the zones alone.
  m_chart.DrawXTicks();
  EXPECT_EQ(m_chart.HitZones().zones[3].left, 16);
}

TEST_F(AxisDecoration, FlatTicksAreThreePixelLinesIntoThePlot) {
  m_chart.DrawXTicks();
  m_chart.DrawYTicks();
  for (int i = 0; i <= 4; ++i) {
    const int x = 40 + 30 * i;
    SCOPED_TRACE(x);
    EXPECT_EQ(ColumnCount(kAxis, x, 117, 121), 4);
    EXPECT_EQ(m_canvas.Pixel(x, 116), kWhite);
  }
  for (int v = 0; v <= 10; v += 2) {
    const int y = 120 - 10 * v;
    SCOPED_TRACE(y);
    EXPECT_EQ(RowCount(kAxis, y, 40, 44), 4);
    EXPECT_EQ(m_canvas.Pixel(44, y), kWhite);
  }
  EXPECT_EQ(m_canvas.Count(kAxis), 5 * 4 + 6 * 4 - 1);  // the two ticks at (40, 120) share it
}

TEST_F(AxisDecoration, HorizontalChartPutsXTicksOnTheVerticalAxis) {
  m_chart.Applied().m_style.xAxisHorizontal = 0;
  // X down the screen at y = 30 + 20 i, Y across at x = 40 + 10 v.
  m_chart.Axis().xScale = 20.0;
  m_chart.Axis().xOffset = 30.0;
  m_chart.Axis().yScale = 10.0;
  m_chart.Axis().yOffset = 40.0;
  m_chart.DrawXTicks();
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(RowCount(kAxis, 30 + 20 * i, 40, 44), 4) << i;
  EXPECT_EQ(m_canvas.Count(kAxis), 5 * 4);
  m_canvas.Clear();
  m_chart.DrawYTicks();
  for (int v = 0; v <= 10; v += 2) EXPECT_EQ(ColumnCount(kAxis, 40 + 10 * v, 117, 121), 4) << v;
  EXPECT_EQ(m_canvas.Count(kAxis), 6 * 4);
}

TEST_F(AxisDecoration, FlatTicksOnTheTopAxisHaveNoDiagonal) {
  m_chart.Axis().horizontalAxisAtTop = 1;
  m_chart.Axis().crossingY = 30;
  chart::DrawTick(m_chart, false, 70);
  EXPECT_EQ(ColumnCount(kAxis, 70, 30, 34), 4);
  EXPECT_EQ(m_canvas.Count(kAxis), 4);
}

}  // namespace
}  // namespace chart_test
