/*
 * Builds curve and scatter charts on the shared axis chart base and deletes them through
 * DestroyInstance, a friend because their destructors are private; neither counts as bar-like.
 */
#include "chart/point_charts.h"

#include "framework/ref_counted.h"

// ---- CXCurveChart ----
CXCurveChart::CXCurveChart() : CXAxisChart(chart::ChartClass::kCurve, 1) {}
void CXCurveChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
int32_t CXCurveChart::IsBarLike() { return 0; }

// ---- CXScatterChart ----
CXScatterChart::CXScatterChart() : CXAxisChart(chart::ChartClass::kScatter, 2) {}
void CXScatterChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
int32_t CXScatterChart::IsBarLike() { return 0; }
