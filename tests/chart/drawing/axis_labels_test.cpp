// The texts around the axes: the titles' bands beside the plot and their
// boxes, the tick labels' place against their axis (read from the extent
// rectangle the texts widen, so that no glyph pixel matters), and the tick
// label fitting on a column chart graduated by its own slots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "drawing/chart_text.h"
#include "kinds/axis_decoration.h"
#include "kinds/axis_sides.h"
#include "kinds/overlay_chain.h"
#include "support/canvas_chart.h"
#include "support/decorated_axis_chart.h"

namespace chart_test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

std::string Text(const ChartRect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

// The line height of text in the chart's font of that index.
int32_t TextHeight(CXChart& chart, int32_t font_index, const WCHAR* text) {
  chart::CXFontSelector font(chart, static_cast<HDC>(chart.GetDC()), font_index, false);
  return chart::MeasureText(chart, text).cy;
}

using AxisTitles = DecoratedAxisChartTest;

TEST_F(AxisTitles, AnAxisWithoutATitleReservesNothing) {
  chart::ReserveAxisTitles(m_chart);
  EXPECT_EQ(Text(m_chart.PlotRect()), "20 20 180 120");
  chart::DrawAxisTitles(m_chart, ChartRect{0, 0, 200, 150});
  EXPECT_EQ(m_canvas.Count(kWhite), 200 * 150);
}

TEST_F(AxisTitles, TitlesTakeABandOutsideTheirAxis) {
  m_chart.Applied().m_texts[kTextAxisTitle1] = u"Months";
  m_chart.Applied().m_texts[kTextAxisTitle2] = u"Sales";
  const int32_t h1 = TextHeight(m_chart, chart::kFontAxisTitle, u"Months");
  const int32_t h2 = TextHeight(m_chart, chart::kFontAxisTitle, u"Sales");
  ASSERT_GT(h1, 0);
  const ChartRect outer = m_chart.PlotRect();
  chart::ReserveAxisTitles(m_chart);
  // X (text 1) under the plot, Y (text 2) left of it.
  EXPECT_EQ(Text(m_chart.PlotRect()), Text(ChartRect{20 + h2 + 3, 20, 180, 120 - h1 - 3}));
  chart::DrawAxisTitles(m_chart, outer);
  const ChartRect& plot = m_chart.PlotRect();
  const ChartRect& x_title = m_chart.HitZones().zones[1];
  const ChartRect& y_title = m_chart.HitZones().zones[2];
  EXPECT_EQ(Text(x_title), Text(ChartRect{plot.left, 120 - h1, 180, 120}));
  EXPECT_EQ(Text(y_title), Text(ChartRect{20, plot.top, 20 + h2, plot.bottom}));
  // Each title is clipped to its box; the turned one stands taller than wide.
  const int in_x = m_canvas.Count(kBlack, x_title.left, x_title.top, x_title.right, x_title.bottom);
  const int in_y = m_canvas.Count(kBlack, y_title.left, y_title.top, y_title.right, y_title.bottom);
  EXPECT_GT(in_x, 0);
  EXPECT_GT(in_y, 0);
  EXPECT_EQ(m_canvas.Count(kBlack), in_x + in_y);
}

TEST_F(AxisTitles, HorizontalChartTitlesTheScreenAxesTheOtherWayRound) {
  // Horizontal chart, value axis at the top (all values negative), X at the
  // right (reversed): text 1 titles the vertical axis, text 2 the
  // horizontal one.
  m_chart.Applied().m_style.xAxisHorizontal = 0;
  m_chart.Axis().horizontalAxisAtTop = 1;
  m_chart.Axis().verticalAxisAtRight = 1;
  m_chart.Applied().m_texts[kTextAxisTitle1] = u"Regions";
  m_chart.Applied().m_texts[kTextAxisTitle2] = u"Loss";
  const int32_t h1 = TextHeight(m_chart, chart::kFontAxisTitle, u"Regions");
  const int32_t h2 = TextHeight(m_chart, chart::kFontAxisTitle, u"Loss");
  const ChartRect outer = m_chart.PlotRect();
  chart::ReserveAxisTitles(m_chart);
  EXPECT_EQ(Text(m_chart.PlotRect()), Text(ChartRect{20, 20 + h2 + 3, 180 - h1 - 3, 120}));
  chart::DrawAxisTitles(m_chart, outer);
  const ChartRect& plot = m_chart.PlotRect();
  EXPECT_EQ(Text(m_chart.HitZones().zones[1]), Text(ChartRect{20, 20, plot.right, 20 + h2}));
  // The turned title on the right lies in (right - h, right).
  EXPECT_EQ(Text(m_chart.HitZones().zones[2]), Text(ChartRect{180 - h1, plot.top, 180, 120}));
  EXPECT_LE(m_chart.ExtentRect().right, 180);
}

using TickLabels = DecoratedAxisChartTest;

TEST_F(TickLabels, SitTwoPixelsOutsideTheirAxis) {
  m_chart.Axis().xLabelsHorizontal = 1;
  m_chart.Axis().yLabelsHorizontal = 1;
  chart::DrawXTickLabels(m_chart);
  // Centred under each tick from x 40 to 160, hanging 2 px below the axis.
  const ChartRect x_labels = m_chart.ExtentRect();
  EXPECT_EQ(x_labels.top, 122);
  EXPECT_LT(x_labels.left, 40);
  EXPECT_GT(x_labels.right, 160);
  m_chart.ExtentRect() = ChartRect{0, 0, 0, 0};
  chart::DrawYTickLabels(m_chart);
  // Ending 2 px left of the vertical axis, centred on rows 120 .. 20.
  const ChartRect y_labels = m_chart.ExtentRect();
  EXPECT_EQ(y_labels.right, 38);
  EXPECT_GT(y_labels.bottom, 120);
  EXPECT_LT(y_labels.top, 20);
  EXPECT_GT(m_canvas.Count(kBlack), 0);
}

TEST_F(TickLabels, DepthMovesLabelsOfATopAxisUpAndRight) {
  m_chart.Axis().horizontalAxisAtTop = 1;
  m_chart.Axis().crossingY = 30;
  m_chart.Axis().xLabelsHorizontal = 1;
  chart::DrawXTickLabels(m_chart);
  const ChartRect flat = m_chart.ExtentRect();
  EXPECT_EQ(flat.bottom, 28);
  m_chart.ExtentRect() = ChartRect{0, 0, 0, 0};
  SetDepth(10);
  chart::DrawXTickLabels(m_chart);
  EXPECT_EQ(Text(m_chart.ExtentRect()),
            Text(ChartRect{flat.left + 10, flat.top - 10, flat.right + 10, flat.bottom - 10}));
}

TEST_F(TickLabels, TurnedLabelsStandUnderTheirTick) {
  m_chart.Axis().xLabelsHorizontal = 0;
  m_chart.Axis().xFirstTick = 2;
  m_chart.Axis().xLastTick = 2;
  chart::DrawXTickLabels(m_chart);
  const ChartRect box = m_chart.ExtentRect();
  EXPECT_EQ(box.top, 122);
  EXPECT_GT(box.bottom - box.top, box.right - box.left);
  EXPECT_LE(box.left, 100);
  EXPECT_GE(box.right, 100);
}

// A column chart of n categories with long labels, graduated by its own
// slots in the drawing's order, up to the tick label fitting.
class TickLabelFitting : public ::testing::Test {
 protected:
  void SetUp() override { m_objectsBefore = PlatformGdiObjectCount(); }
  void TearDown() override { EXPECT_EQ(PlatformGdiObjectCount(), m_objectsBefore); }
  void AddCategories(int n, double value) {
    for (int i = 1; i <= n; ++i) {
      m_chart->AddData(1, value * i);
      m_chart->SetCategoryLabel(i, CXWString(CXWString::kFormat, u"Category %d", i).GetText());
    }
  }
  void Graduate() {
    chart::MergeXRanges(*m_chart);
    chart::MergeYRanges(*m_chart);
    m_chart->ApplyUserBounds();
    m_chart->ComputeSteps();
    chart::MergeXTicks(*m_chart);
    chart::MergeYTicks(*m_chart);
    m_chart->ComputeXOrigin();
    m_chart->ComputeYOrigin();
    chart::SetAxisSides(*m_chart);
    chart::MergeVisibleCategories(*m_chart);
    m_chart->ComputeScales();
    chart::FitTickLabels(*m_chart);
  }
  // The tallest X label, as the fitting measures it with an automatic step.
  int32_t LabelHeight() { return TextHeight(*m_chart, chart::kFontLabel, u"Category 30") + 2; }

  int m_objectsBefore = 0;
  CanvasChart m_canvas{300, 300, 1};
  CXAxisChart* m_chart = static_cast<CXAxisChart*>(&m_canvas.Chart());
};

TEST_F(TickLabelFitting, LongLabelsOnANarrowPlotAreTurnedWithOneTickPerCategory) {
  AddCategories(30, 1.0);
  Graduate();
  const chart::AxisState& axis = m_chart->Axis();
  EXPECT_EQ(axis.xLabelsHorizontal, 0);
  EXPECT_EQ(axis.yLabelsHorizontal, 1);
  EXPECT_EQ(axis.xStep, 1.0);
  EXPECT_EQ(axis.xLastTick, 29);
}

TEST_F(TickLabelFitting, AnAutomaticXStepGrowsUntilTurnedLabelsFitBetweenTicks) {
  m_chart->Applied().m_axis.xStepAutomatic = 1;
  AddCategories(30, 1.0);
  Graduate();
  const chart::AxisState& axis = m_chart->Axis();
  EXPECT_EQ(axis.xLabelsHorizontal, 0);
  // 10 px per category and turned labels 10-19 px high: every second
  // category gets a tick, the X range ends on a whole step again.
  ASSERT_GT(LabelHeight(), 10);
  ASSERT_LT(LabelHeight(), 20);
  EXPECT_EQ(axis.xStep, 2.0);
  EXPECT_EQ(axis.xLastTick, 14);
  EXPECT_EQ(axis.xMaximum, 30.0);
}

TEST_F(TickLabelFitting, HorizontalChartTurnsWideValueLabelsAndSpacesCategoryLabels) {
  m_chart->Applied().m_style.xAxisHorizontal = 0;
  m_chart->Applied().m_axis.xStepAutomatic = 1;
  m_chart->Applied().m_axis.yStepAutomatic = 1;
  AddCategories(60, 1000000.0);
  Graduate();
  const chart::AxisState& axis = m_chart->Axis();
  EXPECT_EQ(axis.xLabelsHorizontal, 1);
  EXPECT_EQ(axis.yLabelsHorizontal, 0);
  // 5 px per category down the screen: the step leaves a label height.
  EXPECT_GT(axis.xStep * std::fabs(axis.xScale), LabelHeight());
}

}  // namespace
}  // namespace chart_test
