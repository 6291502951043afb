#include "chart/column_charts.h"

#include "framework/ref_counted.h"

// ---- CXColumnBase ----
void CXColumnBase::ComputeXTicks() {}
void CXColumnBase::ComputeScales() {}
int32_t CXColumnBase::IsBarLike() { return 0; }

// ---- CXColumnChart ----
CXColumnChart::CXColumnChart() : CXColumnBase(chart::ChartClass::kColumn, 1) {}
void CXColumnChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXColumnChart::HitTest(int32_t, int32_t) {}
void CXColumnChart::DrawLegendKey(int32_t n, const ChartRect* rect) { DrawLegendKeyBox(n, rect); }
void CXColumnChart::ComputeXTicks() { CXAxisChart::ComputeXTicks(); }
void CXColumnChart::ComputeScales() { CXAxisChart::ComputeScales(); }
void CXColumnChart::DrawXGridLines() {}
void CXColumnChart::DrawXTicks() {}
void CXColumnChart::ComputeBarWidth() {}
void CXColumnChart::DrawSeries() {}
void CXColumnChart::DrawValueLabels() {}
int32_t CXColumnChart::GetBarSlotCount() { return Series().GetCount(); }
int32_t CXColumnChart::IsBarLike() { return CXAxisChart::IsBarLike(); }

// ---- CXStackedColumnChart ----
CXStackedColumnChart::CXStackedColumnChart() : CXAxisChart(chart::ChartClass::kStackedColumn, 1) {}
void CXStackedColumnChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXStackedColumnChart::HitTest(int32_t, int32_t) {}
void CXStackedColumnChart::DrawLegendKey(int32_t n, const ChartRect* rect) {
  DrawLegendKeyBox(n, rect);
}
void CXStackedColumnChart::ComputeYRange() {}
void CXStackedColumnChart::DrawXGridLines() {}
void CXStackedColumnChart::DrawXTicks() {}
void CXStackedColumnChart::ComputeBarWidth() {}
void CXStackedColumnChart::DrawSeries() {}
void CXStackedColumnChart::DrawValueLabels() {}
int32_t CXStackedColumnChart::GetBarSlotCount() { return 1; }

// ---- CXMinMaxChart ----
CXMinMaxChart::CXMinMaxChart() : CXAxisChart(chart::ChartClass::kMinMax, 4) {}
void CXMinMaxChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXMinMaxChart::HitTest(int32_t, int32_t) {}
void CXMinMaxChart::DrawLegendKey(int32_t n, const ChartRect* rect) { DrawLegendKeyBox(n, rect); }
void CXMinMaxChart::ComputeYRange() {}
void CXMinMaxChart::ComputeYOrigin() {}
void CXMinMaxChart::DrawXGridLines() {}
void CXMinMaxChart::DrawXTicks() {}
void CXMinMaxChart::ComputeBarWidth() {}
void CXMinMaxChart::DrawSeries() {}
void CXMinMaxChart::DrawValueLabels() {}
int32_t CXMinMaxChart::GetBarSlotCount() { return 1; }
