// The axis chart drawing pipeline on a probe chart whose slots record their
// calls: the order of the steps, where it stops, what overlays receive,
// and the room the value labels take.
#include <gtest/gtest.h>

#include "component/chart_proxy.h"
#include "platform/window.h"
#include "support/chart_fakes.h"
#include "support/drawing_canvas.h"
#include "support/probe_axis_chart.h"

namespace chart_test {
namespace {

using Calls = std::vector<std::string>;

class AxisPipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    m_objects = PlatformGdiObjectCount();
    m_proxy = static_cast<CXChartProxy*>(CreateChartProxy());
    ASSERT_NE(m_proxy, nullptr);
    m_chart = &Probe(u"Base");
    m_canvas.Attach(*m_chart);
    m_chart->Applied().m_outputRect = ChartRect{0, 0, 200, 100};
    // No title band: the layout below it is what these tests look at.
    m_chart->Applied().m_style.titlePosition = 0;
  }
  void TearDown() override {
    m_proxy->DeletingDestructor(1);
    EXPECT_EQ(PlatformGdiObjectCount(), m_objects);
  }

  ProbeAxisChart& Probe(const WCHAR* name) {
    ProbeAxisChart* chart = new ProbeAxisChart();
    chart->SetName(name);
    chart->SetEnvironment(&m_proxy->Environment());
    EXPECT_TRUE(m_proxy->AddChart(name, chart));
    return *chart;
  }
  static ChartRect Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return ChartRect{left, top, right, bottom};
  }
  static std::vector<LONG> Sides(const ChartRect& r) { return {r.left, r.top, r.right, r.bottom}; }

  int m_objects = 0;
  CXChartProxy* m_proxy = nullptr;
  ProbeAxisChart* m_chart = nullptr;
  DrawingCanvas m_canvas{240, 140};
};

TEST_F(AxisPipeline, RunsTheGraduationThenTheDrawingInOrder) {
  m_chart->Applied().m_axis.xGridLines = 1;
  m_chart->Applied().m_axis.yGridLines = 1;
  m_chart->Applied().m_showFlags[kShowValue] = 1;
  m_chart->Draw();
  const Calls graduation = {"x-range", "y-range", "bounds", "steps", "x-ticks", "y-ticks",
                            "x-origin", "y-origin", "categories"};
  const Calls fitting_and_drawing = {"scales", "bar-width", "value-labels", "scales", "bar-width",
                                     "x-grid", "y-grid", "x-tick-marks", "y-tick-marks",
                                     "value-labels"};
  Calls expected = graduation;
  expected.insert(expected.end(), fitting_and_drawing.begin(), fitting_and_drawing.end());
  // No point groups: no series.
  EXPECT_EQ(m_chart->m_calls, expected);
  EXPECT_FALSE(m_chart->IsBusy());
}

TEST_F(AxisPipeline, StopsWhereThePlotBecomesEmpty) {
  struct Case {
    const char* what;
    ChartRect output;
    size_t calls;
  };
  const Case cases[] = {
      // Too narrow for the depth the labels' extent keeps at the right.
      {"narrower than the depth", Rect(0, 0, 8, 100), 9 + 2},
  };
  for (const Case& c : cases) {
    m_chart->m_calls.clear();
    m_chart->Applied().m_outputRect = c.output;
    m_chart->Applied().m_style.depth = 10;
    m_chart->Draw();
    EXPECT_EQ(m_chart->m_calls.size(), c.calls) << c.what;
    EXPECT_EQ(m_canvas.Count(RGB(255, 255, 255)), 240 * 140) << c.what;
  }
}

// A control of 0 by 0 pixels, or a title band that takes the whole plot,
// leaves nothing to lay the axes out in: the drawing stops there.
TEST_F(AxisPipeline, StopsBeforeTheGraduationWithoutRoom) {
  FakeControl control;
  const HWND window = PlatformCreateWindow(DefWindowProcW, 50, 50);
  ASSERT_NE(window, nullptr);
  CXChartParams& applied = m_chart->Applied();
  applied.SetDestinationControl(&control);
  applied.m_destinationKind = kDestinationControl;
  applied.m_window = window;
  m_chart->Draw();
  EXPECT_TRUE(m_chart->m_calls.empty());
  applied.SetDestinationControl(nullptr);
  applied.m_destinationKind = kDestinationBitmap;
  applied.m_window = nullptr;
  DestroyWindow(window);

  applied.m_outputRect = Rect(0, 0, 200, 10);
  applied.m_style.titlePosition = 3;
  applied.m_texts[kTextTitle].Assign(u"Titre");
  m_chart->Draw();
  EXPECT_TRUE(m_chart->m_calls.empty());
  EXPECT_EQ(m_chart->PlotRect().top, m_chart->PlotRect().bottom);
  EXPECT_FALSE(m_chart->IsBusy());
}

// An empty output rectangle lays out in the default bitmap size.
TEST_F(AxisPipeline, EmptyOutputRectangleUsesTheDefaultSize) {
  m_chart->Applied().m_outputRect = Rect(0, 0, 0, 0);
  m_chart->Draw();
  EXPECT_EQ(Sides(m_chart->PlotRect()), (std::vector<LONG>{0, 0, 639, 479}));
}

// Depth always costs its pixels at the top and right; the output
// rectangle's far-off values are kept within the pixel limit.
TEST_F(AxisPipeline, DepthCostsTheTopAndTheRight) {
  m_chart->Applied().m_outputRect = Rect(10, 20, 200, 100);
  m_chart->Applied().m_style.depth = 10;
  m_chart->Draw();
  EXPECT_EQ(Sides(m_chart->PlotRect()), (std::vector<LONG>{10, 30, 190, 100}));

  m_chart->Applied().m_outputRect = Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  m_chart->Applied().m_style.depth = INT32_MAX;
  m_chart->Draw();
  EXPECT_LT(m_chart->PlotRect().right, INT32_MAX / 2);
}

// Labels that stick out shrink the plot by as much on that side; only the
// scales and bar widths are computed again, not the graduation.
TEST_F(AxisPipeline, ValueLabelsShrinkThePlotAndKeepTheGraduation) {
  m_chart->Applied().m_showFlags[kShowValue] = 1;
  m_chart->Applied().m_outputRect = Rect(0, 0, 200, 100);
  int scales = 0;
  m_chart->m_onScales = [&](ProbeAxisChart& chart) {
    ++scales;
    chart.Axis().yScale = -1.0 * scales;
  };
  m_chart->m_onValueLabels = [](ProbeAxisChart& chart) {
    ChartRect& extent = chart.ExtentRect();
    extent.right = std::max<LONG>(extent.right, chart.PlotRect().right + 30);
    extent.top = std::min<LONG>(extent.top, chart.PlotRect().top - 5);
  };
  m_chart->Draw();
  EXPECT_EQ(Sides(m_chart->PlotRect()), (std::vector<LONG>{0, 5, 170, 100}));
  EXPECT_EQ(m_chart->CallsExcept({"scales", "bar-width", "value-labels", "x-tick-marks",
                                  "y-tick-marks"}),
            (Calls{"x-range", "y-range", "bounds", "steps", "x-ticks", "y-ticks", "x-origin",
                   "y-origin", "categories"}));
  EXPECT_EQ(scales, 2);
  EXPECT_EQ(m_chart->Axis().yScale, -2.0);
}

// The overlay gets its requested block, the chart's plot, steps and scales,
// draws into the chart's context and gets its own back; a second overlay
// is walked too and keeps its context.
TEST_F(AxisPipeline, OverlaysShareTheChartsAxes) {
  ProbeAxisChart& first = Probe(u"First");
  ProbeAxisChart& second = Probe(u"Second");
  m_chart->Applied().m_overlayName.Assign(u"first");
  first.Requested().m_overlayName.Assign(u"Second");
  first.Requested().m_showFlags[kShowValue] = 1;
  // The chain reads each overlay's applied name.
  first.Applied().m_overlayName.Assign(u"Second");
  void* const own_dc = reinterpret_cast<void*>(0x1234);
  first.SetDC(own_dc);
  m_chart->m_onScales = [](ProbeAxisChart& chart) {
    chart.Axis().xScale = 7.0;
    chart.Axis().crossingX = 42;
  };
  m_chart->Applied().m_showFlags[kShowValue] = 1;
  int busy_checks = 0;
  m_chart->m_onValueLabels = [&](ProbeAxisChart&) {
    ++busy_checks;
    EXPECT_TRUE(first.IsBusy() && second.IsBusy());
  };
  m_chart->Axis().xStep = 3.0;
  // A point group, so that the series are drawn.
  m_chart->AddData(1, 5.0);
  m_chart->Draw();

  EXPECT_EQ(busy_checks, 2);
  EXPECT_EQ(first.Applied().m_showFlags[kShowValue], 1);
  EXPECT_EQ(Sides(first.PlotRect()), Sides(m_chart->PlotRect()));
  EXPECT_EQ(Sides(second.PlotRect()), Sides(m_chart->PlotRect()));
  EXPECT_EQ(first.Axis().xStep, 3.0);
  for (ProbeAxisChart* overlay : {&first, &second}) {
    EXPECT_EQ(overlay->Axis().xScale, 7.0);
    EXPECT_EQ(overlay->Axis().crossingX, 42);
    EXPECT_EQ(overlay->GetOverlay(), nullptr);
    EXPECT_FALSE(overlay->IsBusy());
    EXPECT_EQ(overlay->CallsExcept({"value-labels"}).front(), "x-range");
  }
  EXPECT_EQ(m_chart->GetOverlay(), nullptr);
  EXPECT_EQ(first.m_seriesDC, m_chart->GetDC());
  // The second overlay draws too, into its own context (none here).
  EXPECT_EQ(second.CallsExcept({"x-range", "y-range", "bounds", "x-ticks", "y-ticks", "x-origin",
                                "y-origin", "categories", "scales", "bar-width"}),
            (Calls{"series"}));
  EXPECT_EQ(second.m_seriesDC, nullptr);
  EXPECT_EQ(first.GetDC(), own_dc);
  // The first overlay's value labels ran in the fitting and at the end.
  EXPECT_EQ(first.CallsExcept({"x-range", "y-range", "bounds", "x-ticks", "y-ticks", "x-origin",
                               "y-origin", "categories", "scales", "bar-width"}),
            (Calls{"value-labels", "series", "value-labels"}));
}

}  // namespace
}  // namespace chart_test
