/*
 * Empty bodies: these calls return with the chart, the layout and the rectangles unchanged.
 */
#include "drawing/title_legend.h"

#include "chart/chart.h"

namespace chart {

void DrawTitle(CXChart&) {}
void ComputeLegendRect(CXChart&, LegendLayout&, ChartRect&, bool) {}
void DrawLegend(CXChart&, ChartRect&) {}

}  // namespace chart

void CXChart::DrawLegendKeyBox(int32_t, const ChartRect*) {}
