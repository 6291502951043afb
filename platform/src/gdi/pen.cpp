// Pens: solid (cosmetic for widths 0 and 1, wide above) and null.
#include "gdi/gdi_objects.h"
#include "platform/core.h"

using namespace platform;

// Checks the style and width before taking the graphics lock, then hands a new pen to the handle
// table, keeping only the low 24 bits of its colour.
PLATFORM_API HPEN CreatePen(int style, int width, COLORREF colour) {
  if ((style != PS_SOLID && style != PS_NULL) || width < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  pen->width = width;
  pen->colour = colour & 0xFFFFFF;
  return static_cast<HPEN>(AddObject(std::move(pen)));
}
