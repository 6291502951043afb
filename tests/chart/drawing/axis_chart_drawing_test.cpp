// Whole axis charts drawn through their pipeline onto a canvas: bars where
// the graduation's mapping puts them, axes on the side the data asks for,
// and inputs at the edges of doubles and of memory that still give a sound
// chart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/axis_chart.h"
#include "component/chart_proxy.h"
#include "kinds/pixel_conversion.h"
#include "support/canvas_chart.h"

namespace chart_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class AxisChartDrawing : public ::testing::Test {
 protected:
  void SetUp() override { m_objects = PlatformGdiObjectCount(); }
  void TearDown() override { EXPECT_EQ(PlatformGdiObjectCount(), m_objects); }

  // A chart of type drawn flat, without gradient or title, into a canvas of
  // the given size.
  static void Prepare(CanvasChart& canvas) {
    CXChartParams& applied = canvas.Applied();
    applied.m_outputRect = ChartRect{0, 0, canvas.Canvas().Width(), canvas.Canvas().Height()};
    applied.m_style.titlePosition = 0;
    applied.m_style.gradient = 0;
    applied.m_style.depth = 0;
  }
  static CXAxisChart& Axes(CanvasChart& canvas) { return static_cast<CXAxisChart&>(canvas.Chart()); }

  int m_objects = 0;
};

// Values 3, 7 and 12 on categories 1-3: the value axis runs 0 .. 12 in
// steps of 2, and each column fills its category's slot around
// c * X scale + X offset up to its value's pixel.
TEST_F(AxisChartDrawing, ColumnsStandWhereTheMappingPutsThem) {
  CanvasChart canvas(320, 240, 1);
  Prepare(canvas);
  CXChart& chart = canvas.Chart();
  const double values[] = {3, 7, 12};
  for (double v : values) chart.AddData(1, v);
  chart.Draw();

  const chart::AxisState& axis = Axes(canvas).Axis();
  const ChartRect& plot = chart.PlotRect();
  EXPECT_EQ(axis.yMinimum, 0.0);
  EXPECT_EQ(axis.yMaximum, 12.0);
  EXPECT_EQ(axis.yFirstTick, 0);
  EXPECT_EQ(axis.yLastTick, 12.0 / axis.yStep);
  // The scales span the plot: three category slots across, 0 .. 12 up.
  EXPECT_DOUBLE_EQ(axis.xScale, (plot.right - plot.left) / 3.0);
  EXPECT_DOUBLE_EQ(axis.yScale, -(plot.bottom - plot.top) / 12.0);
  EXPECT_EQ(axis.crossingY, plot.bottom);
  EXPECT_EQ(axis.horizontalAxisAtTop, 0);

  const COLORREF fill = chart.Series().GetColor(1);
  for (int c = 1; c <= 3; ++c) {
    const double v = values[c - 1];
    const int x = chart::MapToPixel(c, axis.xScale, axis.xOffset);
    const int inside = chart::MapToPixel(v / 2, axis.yScale, axis.yOffset);
    const int above = chart::MapToPixel(v, axis.yScale, axis.yOffset) - 2;
    EXPECT_EQ(canvas.Pixel(x, inside), fill) << c;
    EXPECT_NE(canvas.Pixel(x, above), fill) << c;
  }
  // The axes recorded their zones.
  EXPECT_GT(chart.HitZones().zones[3].right, chart.HitZones().zones[3].left);
  EXPECT_GT(chart.HitZones().zones[4].bottom, chart.HitZones().zones[4].top);
  EXPECT_EQ(Axes(canvas).GetOverlay(), nullptr);
}

// A horizontal chart lays categories down the screen and values across.
TEST_F(AxisChartDrawing, HorizontalBarsGrowAcross) {
  CanvasChart canvas(320, 240, 1);
  Prepare(canvas);
  CXChart& chart = canvas.Chart();
  chart.Applied().m_style.xAxisHorizontal = 0;
  chart.AddData(1, 4);
  chart.AddData(1, 8);
  chart.Draw();
  const chart::AxisState& axis = Axes(canvas).Axis();
  const COLORREF fill = chart.Series().GetColor(1);
  const POINT half = Axes(canvas).ValueToPixel(2, 4);
  const POINT beyond = Axes(canvas).ValueToPixel(2, 8.5);
  EXPECT_EQ(canvas.Pixel(half.x, half.y), fill);
  EXPECT_NE(canvas.Pixel(beyond.x, beyond.y), fill);
  EXPECT_GT(axis.yScale, 0.0);
  EXPECT_GT(beyond.x, half.x);
}

// Value labels at the ends of horizontal bars would pass the right side:
// the plot gives up that much, and keeps the graduation it had without
// the labels.
TEST_F(AxisChartDrawing, ValueLabelsShrinkThePlotButKeepTheGraduation) {
  struct Drawn {
    ChartRect plot;
    double step;
    double maximum;
  };
  const auto draw = [](int32_t show_values) {
    CanvasChart canvas(320, 240, 1);
    Prepare(canvas);
    CXChart& chart = canvas.Chart();
    chart.Applied().m_style.xAxisHorizontal = 0;
    chart.Applied().m_showFlags[kShowValue] = show_values;
    for (double v : {3.0, 7.0, 12.0}) chart.AddData(1, v);
    chart.Draw();
    const chart::AxisState& axis = Axes(canvas).Axis();
    return Drawn{chart.PlotRect(), axis.yStep, axis.yMaximum};
  };
  const Drawn plain = draw(0);
  const Drawn labelled = draw(1);
  EXPECT_LT(labelled.plot.right, plain.plot.right);
  EXPECT_EQ(labelled.plot.left, plain.plot.left);
  EXPECT_EQ(labelled.step, plain.step);
  EXPECT_EQ(labelled.maximum, plain.maximum);
}

// All values negative: the horizontal axis lies at the top of the plot.
TEST_F(AxisChartDrawing, NegativeValuesPutTheHorizontalAxisAtTheTop) {
  CanvasChart canvas(320, 240, 1);
  Prepare(canvas);
  CXChart& chart = canvas.Chart();
  chart.AddData(1, -3);
  chart.AddData(1, -9);
  chart.Draw();
  const chart::AxisState& axis = Axes(canvas).Axis();
  EXPECT_EQ(axis.horizontalAxisAtTop, 1);
  EXPECT_EQ(axis.crossingY, chart.PlotRect().top);
  EXPECT_EQ(axis.yMaximum, 0.0);
}

// A curve overlaid on columns is drawn on the columns' axes, in their
// context, and leaves no link behind.
TEST_F(AxisChartDrawing, OverlaidCurveUsesTheColumnsMapping) {
  CXChartProxy* proxy = static_cast<CXChartProxy*>(CreateChartProxy());
  ASSERT_NE(proxy, nullptr);
  {
    CanvasChart canvas(320, 240, 1);
    Prepare(canvas);
    CXChart& columns = canvas.Chart();
    columns.SetEnvironment(&proxy->Environment());
    columns.Applied().m_overlayName.Assign(u"Courbe");
    for (double v : {3.0, 7.0, 12.0}) columns.AddData(1, v);
    CXChart* curve = CreateChartObject(2);
    ASSERT_NE(curve, nullptr);
    curve->SetName(u"Courbe");
    curve->SetEnvironment(&proxy->Environment());
    ASSERT_TRUE(proxy->AddChart(u"Courbe", curve));
    const COLORREF red = RGB(255, 0, 0);
    for (double v : {2.0, 10.0, 4.0}) curve->AddData(1, v);
    curve->Series().SetColor(1, red);
    curve->Requested().m_style.depth = 0;

    columns.Draw();
    const POINT vertex = Axes(canvas).ValueToPixel(2, 10);
    EXPECT_EQ(canvas.Pixel(vertex.x, vertex.y), red);
    EXPECT_EQ(static_cast<CXAxisChart*>(curve)->Axis().xScale, Axes(canvas).Axis().xScale);
    EXPECT_EQ(curve->GetDC(), nullptr);
    EXPECT_EQ(curve->GetOverlay(), nullptr);
    EXPECT_EQ(Axes(canvas).GetOverlay(), nullptr);
  }
  proxy->DeletingDestructor(1);
}

// Inputs that overflow or never end a naive drawing, for every axis class:
// each chart finishes with its objects given back and a plot inside the
// canvas.
TEST_F(AxisChartDrawing, EdgeInputsFinishWithASoundChart) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> values;
    int32_t logarithmic;
  };
  const Case cases[] = {
      {"huge", {1e308, -1e308, 1e307}, 0},
      {"tiny", {1e-300, 2e-300, -5e-310}, 0},
      {"not finite", {nan, inf, -inf, 1}, 0},
      {"zero width", {0, 0, 0}, 0},
      {"one value", {5}, 0},
      {"logarithm of zero and negatives", {0, -10, 100, 1e-300}, 1},
      {"logarithm of huge", {1e308, 1e-308}, 1},
  };
  const int32_t types[] = {1, 2, 4, 5, 6, 7, 8, 9};
  for (const Case& c : cases) {
    for (int32_t type : types) {
      for (int32_t x_horizontal : {1, 0}) {
        CanvasChart canvas(160, 120, type);
        Prepare(canvas);
        CXChart& chart = canvas.Chart();
        chart.Applied().m_style.logarithmic = c.logarithmic;
        chart.Applied().m_style.xAxisHorizontal = x_horizontal;
        chart.Applied().m_style.depth = type == 4 ? 10 : 0;
        chart.Applied().m_axis.xGridLines = 1;
        chart.Applied().m_axis.yGridLines = 1;
        chart.Applied().m_showFlags[kShowValue] = 1;
        for (int32_t series = 1; series <= 4; ++series) {
          for (double v : c.values) chart.AddData(series, v);
        }
        chart.Draw();
        const ChartRect& plot = chart.PlotRect();
        EXPECT_GE(plot.left, -chart::kPixelLimit) << c.what << " type " << type;
        EXPECT_LE(plot.right, 160) << c.what << " type " << type;
        EXPECT_FALSE(chart.IsBusy());
      }
    }
  }
}

// Many categories, far-apart indexes and a user step far below the range:
// the tick and category loops stay bounded.
TEST_F(AxisChartDrawing, ManyCategoriesAndTinyStepsFinish) {
  for (int32_t type : {1, 2, 5, 9}) {
    CanvasChart canvas(200, 150, type);
    Prepare(canvas);
    CXChart& chart = canvas.Chart();
    for (int32_t i = 0; i < 5000; ++i) chart.AddDataAt(1, i, i % 17);
    chart.AddDataAt(2, -1000000, 1);
    chart.AddDataAt(2, 1000000, 2);
    chart.Applied().m_axis.yStep = 1e-9;
    chart.Applied().m_axis.xStep = 1e-9;
    chart.Applied().m_axis.xGridLines = 1;
    chart.Applied().m_axis.yGridLines = 1;
    chart.Draw();
    EXPECT_NE(canvas.Canvas().Count(kWhite), 200 * 150) << type;
  }
}

}  // namespace
}  // namespace chart_test
