// PatBlt: fills a rectangle with white, black or the selected brush.
#include <algorithm>

#include "gdi/gdi_objects.h"
#include "platform/core.h"

using namespace platform;

PLATFORM_API BOOL PatBlt(HDC dc_handle, int x, int y, int width, int height, DWORD rop) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  Canvas canvas;
  if (!dc || !CanvasOf(dc, canvas)) return FALSE;
  COLORREF colour;
  if (rop == WHITENESS) colour = 0xFFFFFF;
  else if (rop == BLACKNESS) colour = 0;
  else if (rop == PATCOPY) {
    if (!dc->brush || dc->brush->hollow) return TRUE;
    colour = dc->brush->colour;
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A negative size extends the rectangle to the left or up.
  int64_t x0 = x, x1 = int64_t{x} + width, y0 = y, y1 = int64_t{y} + height;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  canvas.Restrict({x0, y0, x1, y1});
  const ClipBox& box = canvas.Clip();
  for (int64_t row = box.top; row < box.bottom; ++row) canvas.Span(row, box.left, box.right - 1, colour);
  return TRUE;
}
