#include "chart/axis_chart.h"

void CXAxisChart::Draw() {}

void CXAxisChart::HitTest(int32_t, int32_t) {}

void CXAxisChart::ComputeBarWidth() {}

void CXAxisChart::DrawValueLabels() {}

POINT CXAxisChart::ValueToPixel(double, double) const { return POINT{0, 0}; }

void CXAxisChart::DrawHorizontalEdge(int32_t, int32_t, int32_t, COLORREF, COLORREF, COLORREF) {}

void CXAxisChart::DrawVerticalEdge(int32_t, int32_t, int32_t, COLORREF, COLORREF, COLORREF) {}

void CXAxisChart::DrawCategoryEdge(int32_t, int32_t, int32_t, COLORREF, COLORREF, COLORREF) {}

void CXAxisChart::DrawValueEdge(int32_t, int32_t, int32_t, COLORREF, COLORREF, COLORREF) {}

void CXAxisChart::DrawBarBox(int32_t, int32_t, int32_t, int32_t, COLORREF, COLORREF) {}

void CXAxisChart::DrawBar(int32_t, int32_t, int32_t, int32_t, COLORREF, COLORREF) {}
