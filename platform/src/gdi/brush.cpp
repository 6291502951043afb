// Solid brushes (the hollow brush is a stock object).
#include "gdi/gdi_objects.h"

using namespace platform;

PLATFORM_API HBRUSH CreateSolidBrush(COLORREF colour) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  auto brush = std::make_unique<BrushObject>();
  brush->colour = colour & 0xFFFFFF;
  return static_cast<HBRUSH>(AddObject(std::move(brush)));
}
