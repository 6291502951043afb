// Ellipses on the box [left, right) x [top, bottom): a pixel is inside when
// its centre lies in the ellipse touching the box's outer edges.
#include <algorithm>
#include <cmath>

#include "raster.h"

namespace platform {
namespace {

// Exact arithmetic holds for boxes up to this side: every product below
// stays within 62 bits.
constexpr int64_t kExactSide = 32767;

// The pixels [first, last] of row y inside the ellipse; empty when last < first.
struct RowSpan {
  int64_t first = 1, last = 0;
  bool IsEmpty() const { return last < first; }
};

class EllipseRows {
 public:
  EllipseRows(int64_t left, int64_t top, int64_t right, int64_t bottom)
      : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_w(right - left), m_h(bottom - top) {}

  RowSpan Row(int64_t y) const {
    RowSpan span;
    if (y < m_top || y >= m_bottom) return span;
    // Doubled offsets from the centre: dx = 2x + 1 - (left + right), and so
    // for y. Inside: dx^2 h^2 + dy^2 w^2 <= w^2 h^2.
    int64_t dy = 2 * y + 1 - (m_top + m_bottom);
    int64_t limit = MaxOffset(dy);
    if (limit < 0) return span;
    int64_t sum = m_left + m_right;
    // 2x + 1 - sum >= -limit  <=>  x >= (sum - 1 - limit) / 2, rounded up.
    int64_t lo = sum - 1 - limit, hi = sum - 1 + limit;
    span.first = lo >= 0 ? (lo + 1) / 2 : -((-lo) / 2);
    span.last = hi >= 0 ? hi / 2 : -((-hi + 1) / 2);
    return span;
  }

 private:
  // The largest |dx| inside on the row of dy (-1 when none).
  int64_t MaxOffset(int64_t dy) const {
    if (m_w <= kExactSide && m_h <= kExactSide) {
      int64_t w2 = m_w * m_w, h2 = m_h * m_h;
      int64_t room = w2 * (h2 - dy * dy);  // dx^2 h^2 <= room
      if (room < 0) return -1;
      auto guess = static_cast<int64_t>(std::sqrt(static_cast<double>(room) / static_cast<double>(h2)));
      while (guess > 0 && guess * guess * h2 > room) --guess;
      while ((guess + 1) * (guess + 1) * h2 <= room) ++guess;
      return guess;
    }
    // Larger boxes (far beyond any bitmap) are computed in floating point.
    double ratio = static_cast<double>(dy) / static_cast<double>(m_h);
    double squared = 1.0 - ratio * ratio;
    if (squared < 0) return -1;
    return static_cast<int64_t>(std::floor(static_cast<double>(m_w) * std::sqrt(squared)));
  }

  int64_t m_left, m_top, m_right, m_bottom, m_w, m_h;
};

}  // namespace

void DrawEllipseRegion(Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
                       std::optional<COLORREF> fill, std::optional<COLORREF> outline) {
  const ClipBox& clip = canvas.Clip();
  if (clip.IsEmpty() || right <= left || bottom <= top) return;
  EllipseRows rows(left, top, right, bottom);
  int64_t first_row = std::max(top, clip.top), last_row = std::min(bottom, clip.bottom) - 1;
  for (int64_t y = first_row; y <= last_row; ++y) {
    RowSpan here = rows.Row(y);
    if (here.IsEmpty()) continue;
    // The inner part: pixels whose four neighbours are all inside.
    RowSpan up = rows.Row(y - 1), down = rows.Row(y + 1);
    int64_t inner_first = here.first + 1, inner_last = here.last - 1;
    if (up.IsEmpty() || down.IsEmpty()) {
      inner_last = inner_first - 1;
    } else {
      inner_first = std::max({inner_first, up.first, down.first});
      inner_last = std::min({inner_last, up.last, down.last});
    }
    if (!outline) {
      if (fill) canvas.Span(y, here.first, here.last, *fill);
      continue;
    }
    if (inner_last < inner_first) {
      canvas.Span(y, here.first, here.last, *outline);
      continue;
    }
    canvas.Span(y, here.first, inner_first - 1, *outline);
    canvas.Span(y, inner_last + 1, here.last, *outline);
    if (fill) canvas.Span(y, inner_first, inner_last, *fill);
  }
}

std::vector<PathPoint> EllipsePath(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                   int64_t width) {
  double shift = width % 2 == 0 ? 0.5 : 0.0;
  double cx = (static_cast<double>(left) + right - 1) / 2 - shift;
  double cy = (static_cast<double>(top) + bottom - 1) / 2 - shift;
  double rx = (static_cast<double>(right) - left - 1) / 2, ry = (static_cast<double>(bottom) - top - 1) / 2;
  // About one segment per two pixels of the circumference, within bounds that
  // keep huge ellipses cheap.
  double around = 2 * M_PI * std::max(rx, ry);
  int segments = static_cast<int>(std::clamp(around / 2, 16.0, 2048.0));
  std::vector<PathPoint> path(segments);
  for (int i = 0; i < segments; ++i) {
    double angle = 2 * M_PI * i / segments;
    path[i] = {cx + rx * std::cos(angle), cy + ry * std::sin(angle)};
  }
  return path;
}

}  // namespace platform
