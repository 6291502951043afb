#include "chart/column_charts.h"

void CXColumnChart::HitTest(int32_t, int32_t) {}
void CXColumnChart::ComputeBarWidth() {}
void CXColumnChart::DrawSeries() {}
void CXColumnChart::DrawValueLabels() {}
void CXStackedColumnChart::HitTest(int32_t, int32_t) {}
void CXStackedColumnChart::ComputeBarWidth() {}
void CXStackedColumnChart::DrawSeries() {}
void CXStackedColumnChart::DrawValueLabels() {}
void CXMinMaxChart::HitTest(int32_t, int32_t) {}
void CXMinMaxChart::ComputeBarWidth() {}
void CXMinMaxChart::DrawSeries() {}
void CXMinMaxChart::DrawValueLabels() {}
