/*
 * Gives the range, step, origin, tick and scale slots of the axis chart classes bodies that leave
 * the chart's state as it is. Most are empty, and the X tick values are 0.0 for every index.
 */
#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "chart/point_charts.h"
#include "chart/stock_charts.h"

double CXAxisChart::GetXTickValue(int32_t) { return 0.0; }
void CXAxisChart::ComputeXRange() {}
void CXAxisChart::ComputeYRange() {}
void CXAxisChart::ApplyUserBounds() {}
void CXAxisChart::ComputeSteps() {}
void CXAxisChart::ComputeXOrigin() {}
void CXAxisChart::ComputeYOrigin() {}
void CXAxisChart::ComputeXTicks() {}
void CXAxisChart::ComputeYTicks() {}
void CXAxisChart::ComputeVisibleCategories() {}
void CXAxisChart::ComputeScales() {}

void CXColumnBase::ComputeXTicks() {}
void CXColumnBase::ComputeScales() {}
// Naming the class makes this a direct call to the CXAxisChart version, without virtual dispatch,
// so the CXColumnBase one is not used.
void CXColumnChart::ComputeXTicks() { CXAxisChart::ComputeXTicks(); }
void CXColumnChart::ComputeScales() { CXAxisChart::ComputeScales(); }
void CXStackedColumnChart::ComputeYRange() {}
void CXMinMaxChart::ComputeYRange() {}
void CXMinMaxChart::ComputeYOrigin() {}

void CXCurveChart::ComputeXTicks() {}
void CXCurveChart::ComputeVisibleCategories() {}
void CXCurveChart::ComputeScales() {}
double CXScatterChart::GetXTickValue(int32_t) { return 0.0; }
void CXScatterChart::GetXTickLabel(int32_t, CXWString* out, void*) {
  // A null out is accepted; otherwise the string is emptied, so that no text from an earlier label
  // stays in it.
  if (out != nullptr) out->Empty();
}
void CXScatterChart::ComputeXRange() {}
void CXScatterChart::ComputeYRange() {}
void CXScatterChart::ComputeSteps() {}
void CXScatterChart::ComputeXTicks() {}
void CXScatterChart::ComputeVisibleCategories() {}
void CXScatterChart::ComputeScales() {}

void CXCandleStickChart::ComputeYRange() {}
void CXCandleStickChart::ComputeYOrigin() {}
void CXBarChartsChart::ComputeYRange() {}
void CXBarChartsChart::ComputeYOrigin() {}
