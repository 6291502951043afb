#include "kinds/polyline_drawing.h"

#include <algorithm>
#include <climits>

#include "kinds/polyline_buffer.h"
#include "kinds/spline.h"

namespace chart {
namespace {

// The smoothed line goes to the device a piece at a time through this many
// vertices on the stack, each piece starting at the vertex the one before
// ended on. A line's pixels are those of its segments (each from its first
// pixel, drawn, to its last, not drawn, or each pen-wide capsule), so the
// pieces paint what the whole line would, without holding the line's
// 20 vertices per point (1.6 MB for 10,000 points) in memory.
constexpr int32_t kVerticesAPiece = 1024;

void DrawSmoothedLine(const CXPolylineBuffer& buffer, HDC dc, int32_t vertices) {
  POINT piece[kVerticesAPiece];
  int64_t next = 0;
  while (next + 1 < vertices) {
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(kVerticesAPiece, vertices - next));
    SmoothedVerticesAt(buffer, next, count, piece);
    Polyline(dc, piece, count);
    next += count - 1;
  }
}

}  // namespace

int32_t SmoothedVertexCount(const CXPolylineBuffer& buffer) {
  if (buffer.GetCount() < 3) return 0;
  const int64_t vertices = int64_t{kSplineSubSteps} * (buffer.GetCount() - 1) + 1;
  return vertices > INT_MAX ? 0 : static_cast<int32_t>(vertices);
}

void SmoothedVerticesAt(const CXPolylineBuffer& buffer, int64_t first, int32_t count, POINT* out) {
  // Sub-step i lies on segment j = i / k at t = i / k - j (k sub-steps a
  // segment, the division in doubles); the walk moves on segment by
  // segment instead of dividing i for its segment every time.
  const double divisor = static_cast<double>(kSplineSubSteps);
  const int64_t last_segment = buffer.GetCount() - 2;
  int64_t i = first;
  int64_t j = first / kSplineSubSteps;
  int32_t s = static_cast<int32_t>(first % kSplineSubSteps);
  for (int32_t n = 0; n < count; ++n, ++i) {
    if (j > last_segment) {
      out[n] = buffer.GetPoints()[buffer.GetCount() - 1];
      continue;
    }
    out[n] = buffer.SplinePoint(j, static_cast<double>(i) / divisor - static_cast<double>(j));
    if (++s == kSplineSubSteps) {
      s = 0;
      ++j;
    }
  }
}

void DrawPolyline(CXPolylineBuffer& buffer, HDC dc, bool smoothing) {
  const int32_t count = buffer.GetCount();
  if (count == 0) return;
  if (count == 1) {
    // The last point of a cosmetic line is not drawn: (x, y) to (x + 1, y)
    // paints one pixel.
    const POINT p = buffer.GetPoints()[0];
    const POINT dot[2] = {p, POINT{p.x + (p.x < INT_MAX ? 1 : 0), p.y}};
    Polyline(dc, dot, 2);
    return;
  }
  if (smoothing) {
    const int32_t vertices = SmoothedVertexCount(buffer);
    if (vertices > 0 && SplineSecondDerivatives(buffer)) {
      DrawSmoothedLine(buffer, dc, vertices);
      return;
    }
  }
  Polyline(dc, buffer.GetPoints(), count);
}

}  // namespace chart
