/*
 * Runs a draw request in fixed order; rendering comes last because the type change may replace
 * chart.
 */
#include "interfaces/draw_request.h"

#include "chart/chart.h"
#include "chart/chart_types.h"
#include "exchange/chart_persistence.h"
#include "render/chart_render.h"

namespace chart {

void DrawRequested(CXChart*& chart, ChartTable* table) {
  ReadPersistedParameters(*chart);
  ChangeChartType(chart, table);
  RenderChart(*chart, 1);
}

}  // namespace chart
