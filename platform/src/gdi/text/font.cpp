// Font objects: the record as given, and the face at its size.
#include "gdi/gdi_objects.h"
#include "font_face.h"
#include "platform/core.h"

using namespace platform;

PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* record) {
  if (!record) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  auto font = std::make_unique<FontObject>();
  font->logfont = *record;
  font->face = SizedFontFor(font->logfont);
  return static_cast<HFONT>(AddObject(std::move(font)));
}
