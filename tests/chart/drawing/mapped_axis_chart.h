// An axis chart of a type drawing into a canvas, for tests that set its
// mapping by hand (Axis()) and call its series slot directly.
#pragma once

#include <gtest/gtest.h>

#include "chart/axis_chart.h"
#include "chart/chart_types.h"
#include "support/chart_fakes.h"
#include "support/drawing_canvas.h"

namespace chart_test {

// X value c at c * x_scale + x_offset, value v at v * y_scale + y_offset.
inline void SetMapping(chart::AxisState& axis, double x_scale, double x_offset, double y_scale,
                       double y_offset) {
  axis.xScale = x_scale;
  axis.xOffset = x_offset;
  axis.yScale = y_scale;
  axis.yOffset = y_offset;
}

struct MappedAxisChart {
  MappedAxisChart(int32_t type, const DrawingCanvas& canvas)
      : owner(CreateChartObject(type)), chart(static_cast<CXAxisChart&>(*owner.chart)) {
    canvas.Attach(chart);
    chart.Applied().m_style.xAxisHorizontal = 1;
    chart.Applied().m_style.logarithmic = 0;
  }
  ~MappedAxisChart() { chart.SetDC(nullptr); }
  MappedAxisChart(const MappedAxisChart&) = delete;
  MappedAxisChart& operator=(const MappedAxisChart&) = delete;

  // Draws the series over the list's categories; every object the drawing
  // made is deleted again.
  void Draw() {
    chart.Axis().firstVisibleCategory = chart.Series().GetLowIndex();
    chart.Axis().lastVisibleCategory = chart.Series().GetHighIndex();
    const int objects = PlatformGdiObjectCount();
    chart.DrawSeries();
    EXPECT_EQ(PlatformGdiObjectCount(), objects);
  }

  ChartOwner owner;
  CXAxisChart& chart;
};

}  // namespace chart_test
