// drawing/: the drawing services every chart class shares, over the
// platform's graphics and the chart's applied block; above chart/, below
// kinds/ (each chart kind's drawing).
//
// The primitives: filled quadrilaterals, the faces of the depth effect,
// lighter and darker colours, gradients, two-point lines and a rounding
// multiply-divide. Each draws into the chart's drawing device context; on
// no context the platform draws nothing.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

class CXChart;

namespace chart {

// The chart's drawing device context (null while it has none).
HDC ChartDC(const CXChart& chart);
// The applied depth of the relief as the drawing uses it: the chart handle
// and persisted parameters can hand over any value, so a negative depth
// draws flat and a huge one stops at kMaxDepth, which keeps coordinates
// plus the depth inside 32 bits.
constexpr int32_t kMaxDepth = int32_t{1} << 26;
int32_t AppliedDepth(const CXChart& chart);

// Polygon (left, top), (right, top), (right, bottom), (left, bottom) with
// the selected pen and brush.
void FillQuad(CXChart& chart, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Polygon (x1, y1), (x1 + d, y1 - d), (x2 + d, y2 - d), (x2, y2), d the
// applied depth, with its own pen (width 0, line) and brush (fill).
void DrawDepthFace(CXChart& chart, int32_t x1, int32_t y1, int32_t x2, int32_t y2, COLORREF fill,
                   COLORREF line);
// Each channel + 64 (saturating at 255) / - 64 (saturating at 0); top byte 0.
COLORREF LightenColor(COLORREF colour);
COLORREF DarkenColor(COLORREF colour);
// (a * b +- c / 2) / c in 64 bits, the half away from zero with the sign of
// the product; -1 when c is 0 or the result leaves 32 bits.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
// A two-point polyline.
void DrawLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Vertical gradient, top colour at the top: the platform's GradientFill
// when the environment found it, else one band per row.
void GradientFillRect(CXChart& chart, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      COLORREF top_colour, COLORREF bottom_colour);

}  // namespace chart
