// Drawing one stretch of points held in a polyline buffer with the pen
// selected in the device context: a lone point is a one-pixel dot, two
// points a straight segment, three or more either the straight polyline or
// the smoothed one (a natural cubic spline, kSplineSubSteps vertices per
// segment).
#pragma once

#include <cstdint>

#include "platform/gdi.h"

class CXPolylineBuffer;

namespace chart {

constexpr int32_t kSplineSubSteps = 20;

// The number of vertices of the smoothed line through the buffer's points:
// kSplineSubSteps * (count - 1) + 1, every kSplineSubSteps-th one a point
// of the buffer; 0 for fewer than 3 points or when they are too many for
// one polyline.
int32_t SmoothedVertexCount(const CXPolylineBuffer& buffer);
// Vertices first .. first + count - 1 of the smoothed line into out, once
// SplineSecondDerivatives has solved the buffer.
void SmoothedVerticesAt(const CXPolylineBuffer& buffer, int64_t first, int32_t count, POINT* out);
// Draws the buffer's points; the caller empties the buffer afterwards.
// When the smoothed line cannot be made (too many vertices for one
// polyline, or memory runs out), the straight polyline is drawn instead.
void DrawPolyline(CXPolylineBuffer& buffer, HDC dc, bool smoothing);

}  // namespace chart
