#include "chart/stock_charts.h"

#include "framework/ref_counted.h"

// ---- CXCandleStickChart ----
CXCandleStickChart::CXCandleStickChart() : CXAxisChart(chart::ChartClass::kCandleStick, 4) {}
void CXCandleStickChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXCandleStickChart::HitTest(int32_t, int32_t) {}
void CXCandleStickChart::ComputeYRange() {}
void CXCandleStickChart::ComputeYOrigin() {}
void CXCandleStickChart::DrawSeries() {}
void CXCandleStickChart::DrawStockItem(int32_t) {}

// ---- CXBarChartsChart ----
CXBarChartsChart::CXBarChartsChart() : CXAxisChart(chart::ChartClass::kBarCharts, 4) {}
void CXBarChartsChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXBarChartsChart::HitTest(int32_t, int32_t) {}
void CXBarChartsChart::ComputeYRange() {}
void CXBarChartsChart::ComputeYOrigin() {}
void CXBarChartsChart::DrawSeries() {}
void CXBarChartsChart::DrawStockItem(int32_t) {}
