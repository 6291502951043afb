// Drawing one stretch of points held in a polyline buffer with the pen
// selected in the device context: a lone point is a one-pixel dot, two
// points a straight segment, three or more either the straight polyline or
// the smoothed one (a natural cubic spline, kSplineSubSteps vertices per
// segment).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi.h"

class CXPolylineBuffer;

namespace chart {

constexpr int32_t kSplineSubSteps = 20;

// The smoothed line through the buffer's points (3 or more):
// kSplineSubSteps * (count - 1) + 1 vertices into *vertex_count, every
// kSplineSubSteps-th one a point of the buffer. Null when they are too many
// for one polyline or memory runs out.
std::unique_ptr<POINT[]> SmoothedVertices(CXPolylineBuffer& buffer, int32_t* vertex_count);
// Draws the buffer's points; the caller empties the buffer afterwards.
// When the smoothed vertices cannot be held (too many for one polyline, or
// memory runs out), the straight polyline is drawn instead.
void DrawPolyline(CXPolylineBuffer& buffer, HDC dc, bool smoothing);

}  // namespace chart
