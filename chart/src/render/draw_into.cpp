/*
 * Hands the context and layout over through the chart's state, since Draw takes no arguments.
 */
#include "render/draw_into.h"

#include "chart/busy_mark.h"
#include "chart/chart.h"

namespace chart {

void DrawInto(CXChart& chart, void* dc) {
  ChartBusyMark busy(&chart);
  chart.SetDC(dc);
  chart.PlotRect() = chart.GetChartRect();
  chart.Draw();
  chart.SetDC(nullptr);
}

}  // namespace chart
