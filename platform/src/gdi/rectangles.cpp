// Rectangle helpers; right and bottom are exclusive, so a rectangle with
// right <= left or bottom <= top is empty.
#include <algorithm>
#include <cstdint>

#include "platform/core.h"
#include "platform/gdi.h"

namespace {

// Builds, joins, intersects and grows rectangles through caller pointers, returning FALSE when a
// pointer it must write or read is null. Union and intersection share this emptiness test and
// write an all-zero rectangle when their result is empty, also returning FALSE. Growing goes
// through Moved, which saturates each edge.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Edges moved past the 32-bit range stop at its ends.
LONG Moved(LONG edge, int64_t by) {
  return static_cast<LONG>(std::clamp<int64_t>(int64_t{edge} + by, INT32_MIN, INT32_MAX));
}

}  // namespace

PLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

PLATFORM_API BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

PLATFORM_API BOOL IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect); }

PLATFORM_API BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Copies, so that out may be the same rectangle as a or b.
  RECT ra = *a, rb = *b;
  if (Empty(ra) && Empty(rb)) {
    *out = {0, 0, 0, 0};
    return FALSE;
  }
  if (Empty(ra)) *out = rb;
  else if (Empty(rb)) *out = ra;
  else *out = {std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
               std::max(ra.bottom, rb.bottom)};
  return TRUE;
}

PLATFORM_API BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Rectangles that only touch have no common part: [0, 10) and [10, 20) give left 10 and right
  // 10.
  if (Empty(r)) {
    *out = {0, 0, 0, 0};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

PLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Widened before negating, since the lowest int has no positive counterpart in 32 bits.
  rect->left = Moved(rect->left, -int64_t{dx});
  rect->top = Moved(rect->top, -int64_t{dy});
  rect->right = Moved(rect->right, dx);
  rect->bottom = Moved(rect->bottom, dy);
  return TRUE;
}
