// ExtTextOutW: one line at a reference point, with the DC's alignment,
// colours and font (turned by its escapement).
#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "text_painter.h"

using namespace platform;

PLATFORM_API BOOL ExtTextOutW(HDC dc_handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                              UINT count, const INT* dx) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  Canvas canvas;
  if (!dc || !CanvasOf(dc, canvas)) return FALSE;
  if ((count > 0 && !text) || ((options & (ETO_CLIPPED | ETO_OPAQUE)) && !rect)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!dc->font || !dc->font->face) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (options & ETO_OPAQUE) {
    Canvas box = canvas;
    box.Restrict({rect->left, rect->top, rect->right, rect->bottom});
    const ClipBox& b = box.Clip();
    for (int64_t row = b.top; row < b.bottom; ++row) box.Span(row, b.left, b.right - 1, dc->backColour);
  }
  if (options & ETO_CLIPPED) canvas.Restrict({rect->left, rect->top, rect->right, rect->bottom});
  std::vector<int> units;
  std::u32string codes = CodePoints(text, count, &units);
  std::vector<int> advances;
  if (dx) {
    // A character's advance; a pair of units takes the sum of both.
    size_t unit = 0;
    for (int n : units) {
      int sum = 0;
      for (int k = 0; k < n; ++k) sum += dx[unit++];
      advances.push_back(sum);
    }
  }
  PaintText(canvas, *dc->font->face, StyleOf(*dc), x, y, codes, dx ? &advances : nullptr);
  return TRUE;
}
