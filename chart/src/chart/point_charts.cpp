#include "chart/point_charts.h"

#include "framework/ref_counted.h"

// ---- CXCurveChart ----
CXCurveChart::CXCurveChart() : CXAxisChart(chart::ChartClass::kCurve, 1) {}
void CXCurveChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXCurveChart::HitTest(int32_t, int32_t) {}
void CXCurveChart::ComputeXTicks() {}
void CXCurveChart::ComputeVisibleCategories() {}
void CXCurveChart::ComputeScales() {}
void CXCurveChart::DrawSeries() {}
int32_t CXCurveChart::IsBarLike() { return 0; }

// ---- CXScatterChart ----
CXScatterChart::CXScatterChart() : CXAxisChart(chart::ChartClass::kScatter, 2) {}
void CXScatterChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
void CXScatterChart::HitTest(int32_t, int32_t) {}
double CXScatterChart::GetXTickValue(int32_t) { return 0.0; }
// The value text needs the display masks, which come with the drawing.
void CXScatterChart::GetXTickLabel(int32_t, CXWString* out, void*) {
  if (out != nullptr) out->Empty();
}
void CXScatterChart::ComputeXRange() {}
void CXScatterChart::ComputeYRange() {}
void CXScatterChart::ComputeSteps() {}
void CXScatterChart::ComputeXTicks() {}
void CXScatterChart::ComputeVisibleCategories() {}
void CXScatterChart::ComputeScales() {}
void CXScatterChart::DrawSeries() {}
int32_t CXScatterChart::IsBarLike() { return 0; }
