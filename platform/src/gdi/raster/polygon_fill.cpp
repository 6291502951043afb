// Polygon fills by pixel centre: a pixel is filled when the point half a
// pixel right and down of its corner lies inside (alternate rule), which
// leaves right and bottom edges out.
#include <algorithm>
#include <vector>

#include "raster.h"
#include "wide_integer.h"

namespace quill_gdi {
namespace {

using Wide = WideInt;

Wide CeilDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if ((a % b != 0) && (a > 0)) ++q;
  return q;
}

struct Edge {
  int64_t x_top, y_top, x_bottom, y_bottom;  // y_top < y_bottom
};

}  // namespace

void FillPolygon(Canvas& canvas, const POINT* points, int count, COLORREF colour) {
  const ClipBox& clip = canvas.Clip();
  if (clip.IsEmpty() || count < 3) return;
  std::vector<Edge> edges;
  edges.reserve(count);
  int64_t y_min = INT64_MAX, y_max = INT64_MIN;
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    if (a.y == b.y) continue;
    Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
    edges.push_back(e);
    y_min = std::min(y_min, e.y_top);
    y_max = std::max(y_max, e.y_bottom);
  }
  if (edges.empty()) return;
  int64_t first_row = std::max(y_min, clip.top), last_row = std::min(y_max - 1, clip.bottom - 1);
  std::vector<int64_t> crossings;
  for (int64_t y = first_row; y <= last_row; ++y) {
    crossings.clear();
    for (const Edge& e : edges) {
      // The edge crosses the sampling line y + 1/2 when y_top <= y < y_bottom.
      if (y < e.y_top || y >= e.y_bottom) continue;
      // x where it crosses, minus one half; the first pixel centre at or
      // right of the crossing is its ceiling.
      Wide d = Wide(e.y_bottom) - e.y_top;
      Wide numerator = Wide(e.x_top) * 2 * d + (Wide(e.x_bottom) - e.x_top) * (2 * (Wide(y) - e.y_top) + 1) - d;
      Wide first = CeilDiv(numerator, 2 * d);
      crossings.push_back(static_cast<int64_t>(std::clamp<Wide>(first, Wide(INT64_MIN) / 2, Wide(INT64_MAX) / 2)));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      if (crossings[i + 1] > crossings[i]) canvas.Span(y, crossings[i], crossings[i + 1] - 1, colour);
  }
}

}  // namespace quill_gdi
