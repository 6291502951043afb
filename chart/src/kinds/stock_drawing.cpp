#include "chart/stock_charts.h"

void CXCandleStickChart::HitTest(int32_t, int32_t) {}
void CXCandleStickChart::DrawSeries() {}
void CXCandleStickChart::DrawStockItem(int32_t) {}
void CXBarChartsChart::HitTest(int32_t, int32_t) {}
void CXBarChartsChart::DrawSeries() {}
void CXBarChartsChart::DrawStockItem(int32_t) {}
