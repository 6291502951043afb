// Cosmetic (one-pixel) segments: first pixel drawn, last pixel not.
#include <algorithm>
#include <cstdlib>

#include "raster.h"
#include "wide_integer.h"

namespace platform {
namespace {

using Wide = WideInt;

Wide CeilDiv(const Wide& a, const Wide& b) { return CeilDivide(a, b); }

// Steps i (0 <= i < steps) of a segment whose major coordinate is
// start + i * dir, restricted to [low, high).
void MajorRange(int64_t start, int dir, int64_t low, int64_t high, Wide& first, Wide& last) {
  if (dir > 0) {
    first = std::max<Wide>(first, Wide(low) - start);
    last = std::min<Wide>(last, Wide(high) - 1 - start);
  } else {
    first = std::max<Wide>(first, Wide(start) - (high - 1));
    last = std::min<Wide>(last, Wide(start) - low);
  }
}

// The minor offset at step i is floor((2 i m + M) / (2 M)) (m <= M), never
// decreasing. Restricts [first, last] to the steps whose offset lies in
// [lo_off, hi_off].
void MinorRange(Wide m, Wide major, Wide lo_off, Wide hi_off, Wide& first, Wide& last) {
  if (m == 0) {
    if (lo_off > 0 || hi_off < 0) last = first - 1;
    return;
  }
  // offset(i) >= k  <=>  i >= ((2k - 1) M) / (2m), rounded up.
  first = std::max(first, CeilDiv((2 * lo_off - 1) * major, 2 * m));
  // offset(i) <= k  <=>  2im + M < 2(k + 1)M  <=>  i < ((2k + 1) M) / (2m).
  last = std::min(last, CeilDiv((2 * hi_off + 1) * major, 2 * m) - 1);
}

// Plots count steps from (a, b) along the major axis (x when x_major):
// the minor coordinate moves on each time the error term, remainder
// growing by step, passes period.
struct Steps {
  bool x_major;
  int major_dir, minor_dir;
  int64_t step, period;
};

void WalkSteps(Canvas& canvas, const Steps& steps, int64_t a, int64_t b, int64_t remainder,
               int64_t count, COLORREF colour) {
  for (int64_t k = 0; k < count; ++k) {
    if (steps.x_major) canvas.Plot(a, b, colour);
    else canvas.Plot(b, a, colour);
    a += steps.major_dir;
    remainder += steps.step;
    if (remainder >= steps.period) {
      remainder -= steps.period;
      b += steps.minor_dir;
    }
  }
}

bool IsInside(const ClipBox& clip, int64_t x, int64_t y) {
  return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

// A segment with both ends in the clipping box (the common case: a curve's
// many short steps) needs no clipping, and its terms fit 64 bits: the same
// steps as below, from the first.
void DrawInsideSegment(Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                       COLORREF colour) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool x_major = adx >= ady;
  const int64_t major = x_major ? adx : ady, minor = x_major ? ady : adx;
  if (major == 0) return;
  // The i-th pixel along the major axis sits floor((2 i m + M) / (2 M))
  // pixels off along the minor axis (m, M the minor and major extents): the
  // first pixel is not offset, with M left over.
  const Steps steps{x_major, x_major ? sx : sy, x_major ? sy : sx, 2 * minor, 2 * major};
  WalkSteps(canvas, steps, x_major ? x0 : y0, x_major ? y0 : x0, major, major, colour);
}

}  // namespace

void DrawCosmeticSegment(Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                         COLORREF colour) {
  const ClipBox& clip = canvas.Clip();
  if (clip.IsEmpty()) return;
  if (IsInside(clip, x0, y0) && IsInside(clip, x1, y1)) {
    DrawInsideSegment(canvas, x0, y0, x1, y1, colour);
    return;
  }
  Wide dx = Wide(x1) - x0, dy = Wide(y1) - y0;
  Wide adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool x_major = adx >= ady;
  Wide major = x_major ? adx : ady, minor = x_major ? ady : adx;
  if (major == 0) return;  // a zero-length segment draws nothing

  if (minor == 0) {
    // Horizontal and vertical segments: one span, or one column.
    if (dy == 0) {
      int64_t from = sx > 0 ? x0 : x1 + 1, to = sx > 0 ? x1 - 1 : x0;
      canvas.Span(y0, from, to, colour);
    } else {
      int64_t from = std::max<int64_t>(sy > 0 ? y0 : y1 + 1, clip.top);
      int64_t to = std::min<int64_t>(sy > 0 ? y1 - 1 : y0, clip.bottom - 1);
      for (int64_t y = from; y <= to; ++y) canvas.Plot(x0, y, colour);
    }
    return;
  }
  Wide first = 0, last = major - 1;
  int64_t major_start = x_major ? x0 : y0, minor_start = x_major ? y0 : x0;
  int major_dir = x_major ? sx : sy, minor_dir = x_major ? sy : sx;
  if (x_major) MajorRange(major_start, major_dir, clip.left, clip.right, first, last);
  else MajorRange(major_start, major_dir, clip.top, clip.bottom, first, last);
  if (first > last) return;
  // The minor coordinate's box as offsets from the start along minor_dir.
  int64_t lo = x_major ? clip.top : clip.left, hi = (x_major ? clip.bottom : clip.right) - 1;
  Wide lo_off = minor_dir > 0 ? Wide(lo) - minor_start : Wide(minor_start) - hi;
  Wide hi_off = minor_dir > 0 ? Wide(hi) - minor_start : Wide(minor_start) - lo;
  MinorRange(minor, major, lo_off, hi_off, first, last);
  if (first > last) return;

  // Walk the visible steps with an error term: numerator 2 i m + M over 2 M.
  Wide numerator = 2 * first * minor + major;
  Wide whole = FloorDivide(numerator, 2 * major);
  int64_t offset = static_cast<int64_t>(whole);
  int64_t remainder = static_cast<int64_t>(numerator - whole * (2 * major));
  const Steps steps{x_major, major_dir, minor_dir, static_cast<int64_t>(2 * minor),
                    static_cast<int64_t>(2 * major)};
  int64_t count = static_cast<int64_t>(last - first) + 1;
  WalkSteps(canvas, steps, major_start + static_cast<int64_t>(first) * major_dir,
            minor_start + offset * minor_dir, remainder, count, colour);
}

}  // namespace platform
