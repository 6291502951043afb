#include "kinds/polyline_drawing.h"

#include <climits>
#include <new>

#include "framework/allocation_failures.h"
#include "kinds/polyline_buffer.h"
#include "kinds/spline.h"

namespace chart {

std::unique_ptr<POINT[]> SmoothedVertices(CXPolylineBuffer& buffer, int32_t* vertex_count) {
  *vertex_count = 0;
  if (buffer.GetCount() < 3) return nullptr;
  const int64_t vertices = int64_t{kSplineSubSteps} * (buffer.GetCount() - 1) + 1;
  if (vertices > INT_MAX) return nullptr;
  // The caller draws the straight line instead: no failure to note.
  std::unique_ptr<POINT[]> points(NotedIfNull(new (std::nothrow) POINT[static_cast<size_t>(vertices)]));
  if (points == nullptr || !SplineSecondDerivatives(buffer)) return nullptr;
  // Segment by segment, as EvaluateSpline reckons sub-step i (the same t
  // for each), without dividing i for its segment every time.
  const double divisor = static_cast<double>(kSplineSubSteps);
  int64_t i = 0;
  for (int64_t j = 0; j + 1 < buffer.GetCount(); ++j) {
    for (int32_t s = 0; s < kSplineSubSteps; ++s, ++i) {
      points[i] = buffer.SplinePoint(j, static_cast<double>(i) / divisor - static_cast<double>(j));
    }
  }
  points[i] = buffer.GetPoints()[buffer.GetCount() - 1];
  *vertex_count = static_cast<int32_t>(vertices);
  return points;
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
  if (smoothing && count >= 3) {
    int32_t vertex_count = 0;
    const std::unique_ptr<POINT[]> vertices = SmoothedVertices(buffer, &vertex_count);
    if (vertices != nullptr) {
      Polyline(dc, vertices.get(), vertex_count);
      return;
    }
  }
  Polyline(dc, buffer.GetPoints(), count);
}

}  // namespace chart
