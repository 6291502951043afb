/*
 * Hit tests and series drawing that do nothing when called.
 */
#include "chart/point_charts.h"

void CXCurveChart::HitTest(int32_t, int32_t) {}
void CXCurveChart::DrawSeries() {}
void CXScatterChart::HitTest(int32_t, int32_t) {}
void CXScatterChart::DrawSeries() {}
