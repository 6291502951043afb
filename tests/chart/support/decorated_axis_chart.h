// An axis chart whose graduation a test sets by hand, drawn into a canvas:
// X tick i lies at the value i and carries the label "Label <i>", and the style
// block's axis and grid colours are distinct, so that each decoration's
// pixels can be told apart.
#pragma once

#include <gtest/gtest.h>

#include "chart/axis_chart.h"
#include "framework/destroy_instance.h"
#include "support/drawing_canvas.h"

namespace chart_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kAxis = RGB(0, 0, 200);
constexpr COLORREF kAxisSide = RGB(0, 200, 0);
constexpr COLORREF kGrid = RGB(200, 0, 0);
constexpr COLORREF kGridSide = RGB(200, 200, 0);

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
    *out = CXWString(CXWString::kFormat, u"Label %d", i);
  }
  void DrawSeries() override {}
};

// The chart drawn into a 200 x 150 canvas, plot (20, 20, 180, 120): X ticks
// 0..4 at x = 40 + 30 i, Y ticks 0..5 (step 2, Y 0..10) at y = 120 - 10 v,
// the axes crossing at (40, 120).
class DecoratedAxisChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_objectsBefore = PlatformGdiObjectCount();
    m_canvas.Attach(m_chart);
    m_chart.PlotRect() = ChartRect{20, 20, 180, 120};
    chart::AxisState& axis = m_chart.Axis();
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
    m_chart.SetDC(nullptr);
    EXPECT_EQ(PlatformGdiObjectCount(), m_objectsBefore);
  }
  void SetDepth(int32_t depth) { m_chart.Applied().m_style.depth = depth; }
  // Pixels of the colour in the column x over [top, bottom).
  int ColumnCount(COLORREF colour, int x, int top, int bottom) const {
    return m_canvas.Count(colour, x, top, x + 1, bottom);
  }
  int RowCount(COLORREF colour, int y, int left, int right) const {
    return m_canvas.Count(colour, left, y, right, y + 1);
  }

  DrawingCanvas m_canvas{200, 150};
  DecoratedChart m_chart;
  int m_objectsBefore = 0;
};

}  // namespace chart_test
