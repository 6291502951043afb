/*
 * Builds the two stock charts on the axis chart base, each passing 4, in line with its four
 * consecutive series per point, and deletes them through DestroyInstance.
 */
#include "chart/stock_charts.h"

#include "framework/ref_counted.h"

// ---- CXCandleStickChart ----
CXCandleStickChart::CXCandleStickChart() : CXAxisChart(chart::ChartClass::kCandleStick, 4) {}
void CXCandleStickChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// ---- CXBarChartsChart ----
CXBarChartsChart::CXBarChartsChart() : CXAxisChart(chart::ChartClass::kBarCharts, 4) {}
void CXBarChartsChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
