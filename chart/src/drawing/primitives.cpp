#include "drawing/primitives.h"

#include "chart/chart.h"

namespace chart {

void FillQuad(CXChart&, int32_t, int32_t, int32_t, int32_t) {}
void DrawDepthFace(CXChart&, int32_t, int32_t, int32_t, int32_t, COLORREF, COLORREF) {}
COLORREF LightenColor(COLORREF colour) { return colour; }
COLORREF DarkenColor(COLORREF colour) { return colour; }
int32_t MulDivRound(int32_t, int32_t, int32_t) { return -1; }
void DrawLine(HDC, int32_t, int32_t, int32_t, int32_t) {}
void GradientFillRect(CXChart&, int32_t, int32_t, int32_t, int32_t, COLORREF, COLORREF) {}

}  // namespace chart
