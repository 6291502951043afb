/*
 * Supplies the legend key, slot count and destruction overrides of the three bar charts. The slot
 * count is the number of bars side by side in a category: one per series for plain columns, a
 * single one for stacked and min-max bars.
 */
#include "chart/column_charts.h"

#include "framework/ref_counted.h"

// ---- CXColumnBase ----
int32_t CXColumnBase::IsBarLike() { return 0; }

// ---- CXColumnChart ----
CXColumnChart::CXColumnChart() : CXColumnBase(chart::ChartClass::kColumn, 1) {}
// The destructor is private, so deletion goes through the friend DestroyInstance.
void CXColumnChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXColumnChart::DrawLegendKey(int32_t n, const ChartRect* rect) { DrawLegendKeyBox(n, rect); }
int32_t CXColumnChart::GetBarSlotCount() { return Series().GetCount(); }
// The qualified call skips CXColumnBase, whose answer is 0, and runs the axis chart's body.
int32_t CXColumnChart::IsBarLike() { return CXAxisChart::IsBarLike(); }

// ---- CXStackedColumnChart ----
CXStackedColumnChart::CXStackedColumnChart() : CXAxisChart(chart::ChartClass::kStackedColumn, 1) {}
void CXStackedColumnChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXStackedColumnChart::DrawLegendKey(int32_t n, const ChartRect* rect) {
  DrawLegendKeyBox(n, rect);
}
int32_t CXStackedColumnChart::GetBarSlotCount() { return 1; }

// ---- CXMinMaxChart ----
CXMinMaxChart::CXMinMaxChart() : CXAxisChart(chart::ChartClass::kMinMax, 4) {}
void CXMinMaxChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXMinMaxChart::DrawLegendKey(int32_t n, const ChartRect* rect) { DrawLegendKeyBox(n, rect); }
int32_t CXMinMaxChart::GetBarSlotCount() { return 1; }
