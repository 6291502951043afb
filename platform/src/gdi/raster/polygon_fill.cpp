// Polygon fills by pixel centre: a pixel is filled when the point half a
// pixel right and down of its corner lies inside (alternate rule), which
// leaves right and bottom edges out.
#include <algorithm>
#include <vector>

#include "raster.h"
#include "wide_integer.h"

namespace platform {
namespace {

using Wide = WideInt;

Wide FloorDiv(const Wide& a, const Wide& b) { return FloorDivide(a, b); }

// An edge from its top row to its bottom row (exclusive), with the first
// pixel centre at or right of its crossing of the current sampling line,
// kept as a quotient and remainder over 2 (y_bottom - y_top) so that each
// row steps it without dividing.
struct Edge {
  int64_t x_top, y_top, x_bottom, y_bottom;  // y_top < y_bottom
  int64_t quotient = 0, remainder = 0, period = 0, stepQuotient = 0, stepRemainder = 0;

  // The state at row y (y_top <= y < y_bottom): the crossing of y + 1/2,
  // minus one half, is numerator / period with
  // numerator = 2 x_top d + (x_bottom - x_top)(2 (y - y_top) + 1) - d.
  void Start(int64_t y) {
    Wide d = Wide(y_bottom) - y_top, dx = Wide(x_bottom) - x_top;
    Wide numerator = Wide(x_top) * 2 * d + dx * (2 * (Wide(y) - y_top) + 1) - d;
    Wide p = 2 * d;
    Wide q = FloorDiv(numerator, p);
    quotient = static_cast<int64_t>(std::clamp<Wide>(q, Wide(INT64_MIN) / 4, Wide(INT64_MAX) / 4));
    remainder = static_cast<int64_t>(numerator - q * p);
    period = static_cast<int64_t>(p);
    Wide step = 2 * dx;  // the numerator's change from one row to the next
    Wide sq = FloorDiv(step, p);
    stepQuotient = static_cast<int64_t>(sq);
    stepRemainder = static_cast<int64_t>(step - sq * p);
  }
  // The first pixel whose centre lies at or right of the crossing.
  int64_t Crossing() const { return quotient + (remainder > 0 ? 1 : 0); }
  void Step() {
    quotient += stepQuotient;
    remainder += stepRemainder;
    if (remainder >= period) {
      remainder -= period;
      ++quotient;
    }
  }
};

}  // namespace

void FillPolygon(Canvas& canvas, const POINT* points, int count, COLORREF colour) {
  const ClipBox& clip = canvas.Clip();
  if (clip.IsEmpty() || count < 3) return;
  // Quadrilaterals, the usual case, keep their edges on the stack.
  constexpr int kSmall = 8;
  Edge small_edges[kSmall];
  std::vector<Edge> many_edges;
  Edge* edges = small_edges;
  if (count > kSmall) {
    many_edges.resize(count);
    edges = many_edges.data();
  }
  int edge_count = 0;
  int64_t y_min = INT64_MAX, y_max = INT64_MIN;
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    if (a.y == b.y) continue;
    Edge& e = edges[edge_count++];
    e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
    y_min = std::min(y_min, e.y_top);
    y_max = std::max(y_max, e.y_bottom);
  }
  if (edge_count == 0) return;
  int64_t first_row = std::max(y_min, clip.top), last_row = std::min(y_max - 1, clip.bottom - 1);
  if (first_row > last_row) return;
  // Rows below an edge's top start it on reaching it; edges already under way
  // start at the first row drawn.
  for (int i = 0; i < edge_count; ++i)
    if (Edge& e = edges[i]; e.y_top <= last_row && e.y_bottom > first_row) e.Start(std::max(e.y_top, first_row));
  int64_t small_crossings[kSmall];
  std::vector<int64_t> many_crossings(count > kSmall ? count : 0);
  int64_t* crossings = count > kSmall ? many_crossings.data() : small_crossings;
  for (int64_t y = first_row; y <= last_row; ++y) {
    int crossing_count = 0;
    for (int i = 0; i < edge_count; ++i) {
      Edge& e = edges[i];
      if (y < e.y_top || y >= e.y_bottom) continue;
      crossings[crossing_count++] = e.Crossing();
      e.Step();
    }
    std::sort(crossings, crossings + crossing_count);
    for (int i = 0; i + 1 < crossing_count; i += 2)
      if (crossings[i + 1] > crossings[i]) canvas.Span(y, crossings[i], crossings[i + 1] - 1, colour);
  }
}

}  // namespace platform
