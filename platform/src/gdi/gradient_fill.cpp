// GradientFill over rectangles: colours interpolated per row (vertical) or
// per column (horizontal) between the two vertices' 16-bit channels.
#include <algorithm>

#include "gdi/gdi_objects.h"
#include "platform/core.h"

namespace {

using platform::Canvas;

// Paints two-colour gradients into a DC's canvas. The entry point checks the whole request under
// the graphics lock, then fills the rectangles in mesh order, so later ones cover earlier ones.
// Each fill orders its two vertices, clips, and asks for one blended colour per row or column.
COLORREF Blend(const TRIVERTEX& a, const TRIVERTEX& b, int64_t step, int64_t steps) {
  auto channel = [&](COLOR16 from, COLOR16 to) {
    int64_t value = from + (int64_t{to} - from) * step / steps;
    // Keeps the high byte of the 16-bit result. From 0 to 0xFF00 over 4 steps, step 2 gives 0x7F80
    // and so 0x7F; step 3 gives 0xBF, as the end colour itself lies one step past the last pixel.
    return static_cast<COLORREF>((value >> 8) & 0xFF);
  };
  return channel(a.Red, b.Red) | (channel(a.Green, b.Green) << 8) | (channel(a.Blue, b.Blue) << 16);
}

void FillRectangle(Canvas& canvas, const TRIVERTEX& v1, const TRIVERTEX& v2, bool vertical) {
  // The vertex nearer the top (vertical) or the left (horizontal) gives the first colour.
  const TRIVERTEX& first = (vertical ? v1.y <= v2.y : v1.x <= v2.x) ? v1 : v2;
  const TRIVERTEX& last = &first == &v1 ? v2 : v1;
  int64_t left = std::min(v1.x, v2.x), right = std::max(v1.x, v2.x);
  int64_t top = std::min(v1.y, v2.y), bottom = std::max(v1.y, v2.y);
  // Also keeps Blend from dividing by zero.
  if (right <= left || bottom <= top) return;
  // Restrict only narrows, so each rectangle clips its own copy and leaves the caller's canvas
  // whole for the next.
  Canvas part = canvas;
  part.Restrict({left, top, right, bottom});
  const platform::ClipBox& box = part.Clip();
  if (box.IsEmpty()) return;
  if (vertical) {
    for (int64_t y = box.top; y < box.bottom; ++y)
      part.Span(y, box.left, box.right - 1, Blend(first, last, y - top, bottom - top));
  } else {
    for (int64_t x = box.left; x < box.right; ++x) {
      // Steps count from the unclipped edge, so clipping hides part of the gradient without
      // shifting its colours.
      COLORREF colour = Blend(first, last, x - left, right - left);
      for (int64_t y = box.top; y < box.bottom; ++y) part.Plot(x, y, colour);
    }
  }
}

}  // namespace

using namespace platform;

PLATFORM_API BOOL GradientFill(HDC dc_handle, TRIVERTEX* vertices, ULONG vertex_count, void* mesh,
                               ULONG mesh_count, ULONG mode) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  Canvas canvas;
  if (!dc || !CanvasOf(dc, canvas)) return FALSE;
  if (!vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  // Every index is checked before anything is painted, so a bad mesh leaves the surface untouched.
  for (ULONG i = 0; i < mesh_count; ++i)
    if (rects[i].UpperLeft >= vertex_count || rects[i].LowerRight >= vertex_count) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  for (ULONG i = 0; i < mesh_count; ++i)
    FillRectangle(canvas, vertices[rects[i].UpperLeft], vertices[rects[i].LowerRight],
                  mode == GRADIENT_FILL_RECT_V);
  return TRUE;
}
