// Wide pens: the set of pixel centres within width/2 of the path, built row
// by row from the span each segment's capsule (a rectangle with two
// half-discs) covers.
#include <algorithm>
#include <cmath>

#include "raster.h"

namespace platform {
namespace {

// Paints a wide path one segment at a time, and each segment one pixel row at a time. StrokePath
// picks the segments and StrokeSegment limits the rows to the clip box; on each row AddDisc and
// AddBand widen one shared Interval, whose ends become a single canvas span. One interval is
// enough because a capsule is convex, so a row cuts it in one piece. Joins need no code of their
// own: neighbouring segments both cover the disc at their common point, so pixels there may be
// painted twice.
constexpr double kTolerance = 1e-9;

// Starts inverted, so low > high means that nothing has been added and the row is skipped.
struct Interval {
  double low = INFINITY, high = -INFINITY;
  void Add(double a, double b) {
    low = std::min(low, a);
    high = std::max(high, b);
  }
};

void AddDisc(Interval& span, const PathPoint& c, double radius, double y) {
  double dy = y - c.y;
  double squared = radius * radius - dy * dy;
  // A row that just touches the disc can come out slightly negative through rounding; it counts as
  // zero and adds the single point c.x.
  if (squared < -kTolerance) return;
  double h = std::sqrt(std::max(0.0, squared));
  span.Add(c.x - h, c.x + h);
}

// The rectangle of points whose projection falls on the segment and whose
// distance to it is at most radius, cut by the row y.
void AddBand(Interval& span, const PathPoint& a, const PathPoint& b, double radius, double y) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::hypot(dx, dy);
  // The two discs already cover a segment without length, and the normal below would divide by
  // zero.
  if (length == 0) return;
  double nx = -dy / length * radius, ny = dx / length * radius;
  PathPoint corners[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  for (int i = 0; i < 4; ++i) {
    const PathPoint& p = corners[i];
    const PathPoint& q = corners[(i + 1) % 4];
    double lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
    if (y < lo - kTolerance || y > hi + kTolerance) continue;
    // A level edge lies along the row, so both its ends count; interpolating would divide by
    // almost zero.
    if (hi - lo < kTolerance) {
      span.Add(std::min(p.x, q.x), std::max(p.x, q.x));
    } else {
      double x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
      span.Add(x, x);
    }
  }
}

void StrokeSegment(Canvas& canvas, const PathPoint& a, const PathPoint& b, double radius,
                   COLORREF colour) {
  const ClipBox& clip = canvas.Clip();
  double top = std::min(a.y, b.y) - radius, bottom = std::max(a.y, b.y) + radius;
  double left = std::min(a.x, b.x) - radius, right = std::max(a.x, b.x) + radius;
  if (bottom < clip.top || top > clip.bottom || right < clip.left || left > clip.right) return;
  // A level segment at y = 10 with width 3 spans 8.5 to 11.5 and gives rows 9 to 11.
  int64_t first = std::max<int64_t>(clip.top, static_cast<int64_t>(std::ceil(top - kTolerance)));
  int64_t last = std::min<int64_t>(clip.bottom - 1, static_cast<int64_t>(std::floor(bottom + kTolerance)));
  for (int64_t y = first; y <= last; ++y) {
    Interval span;
    AddDisc(span, a, radius, static_cast<double>(y));
    AddDisc(span, b, radius, static_cast<double>(y));
    AddBand(span, a, b, radius, static_cast<double>(y));
    if (span.low > span.high) continue;
    double x0 = std::max<double>(std::ceil(span.low - kTolerance), static_cast<double>(clip.left));
    double x1 = std::min<double>(std::floor(span.high + kTolerance), static_cast<double>(clip.right - 1));
    if (x1 >= x0) canvas.Span(y, static_cast<int64_t>(x0), static_cast<int64_t>(x1), colour);
  }
}

}  // namespace

std::vector<PathPoint> PathOf(const POINT* points, int count, int64_t width) {
  // With width 2 a level line at y = 10 moves to 9.5 and covers 8.5 to 10.5, so exactly rows 9 and
  // 10.
  double shift = width % 2 == 0 ? 0.5 : 0.0;
  std::vector<PathPoint> path(count);
  for (int i = 0; i < count; ++i) path[i] = {points[i].x - shift, points[i].y - shift};
  return path;
}

void StrokePath(Canvas& canvas, const std::vector<PathPoint>& path, bool closed, int64_t width,
                COLORREF colour) {
  if (path.empty() || canvas.Clip().IsEmpty()) return;
  double radius = static_cast<double>(width) / 2.0;
  if (path.size() == 1) {
    StrokeSegment(canvas, path[0], path[0], radius, colour);
    return;
  }
  for (size_t i = 0; i + 1 < path.size(); ++i) StrokeSegment(canvas, path[i], path[i + 1], radius, colour);
  if (closed) StrokeSegment(canvas, path.back(), path.front(), radius, colour);
}

}  // namespace platform
