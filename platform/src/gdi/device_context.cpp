// Device contexts: screen DCs (no surface), memory DCs over a selected
// bitmap, and window DCs over a window's backing bitmap.
#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "window/window_registry.h"

namespace platform {
namespace {

// Makes and destroys device contexts and finds the pixels each one draws into. A new DC goes into
// the shared object table and gets its default objects; on the way out it gives them up before it
// is removed. The target surface is worked out from the DC's kind on each request, so a window's
// backing bitmap is looked up afresh every time. The exported functions hold the graphics lock
// throughout.
constexpr int kDotsPerInch = 96;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

HDC NewDC(DCKind kind, HWND window) {
  auto dc = std::make_unique<DCObject>();
  dc->dcKind = kind;
  dc->window = window;
  // The table takes ownership on the next line, so this plain pointer is what still reaches the
  // DC. Its kind must be set by then, as SelectDefaults gives a bitmap to memory DCs only.
  DCObject* raw = dc.get();
  HGDIOBJ handle = AddObject(std::move(dc));
  SelectDefaults(raw);
  return static_cast<HDC>(handle);
}

BOOL DestroyDC(DCObject* dc) {
  // Lowers the selection counts first; otherwise DeleteObject would keep refusing these objects as
  // busy after the DC is gone.
  DeselectAll(dc);
  RemoveObject(dc);
  return TRUE;
}

}  // namespace

bool SurfaceOf(const DCObject* dc, Surface*& surface) {
  surface = nullptr;
  switch (dc->dcKind) {
    case DCKind::kScreen:
      // A null surface still counts as success: the canvas over it has an empty clipping box, so
      // drawing succeeds and changes nothing.
      return true;
    case DCKind::kMemory:
      surface = dc->bitmap ? dc->bitmap->surface.get() : nullptr;
      return true;
    case DCKind::kWindow:
      surface = platform::WindowSurface(dc->window);
      return surface != nullptr;
  }
  return false;
}

bool CanvasOf(const DCObject* dc, Canvas& canvas) {
  Surface* surface = nullptr;
  if (!SurfaceOf(dc, surface)) {
    SetLastErrorInvalidHandle();
    return false;
  }
  canvas = Canvas(surface);
  return true;
}

}  // namespace platform

using namespace platform;

PLATFORM_API HDC GetDC(HWND window) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  if (!window) return NewDC(DCKind::kScreen, nullptr);
  if (!platform::WindowSurface(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return NewDC(DCKind::kWindow, window);
}

PLATFORM_API int ReleaseDC(HWND window, HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  // Screen DCs carry a null window, so they must be released with null.
  if (!dc || dc->dcKind == DCKind::kMemory || dc->window != window) {
    SetLastErrorInvalidHandle();
    return 0;
  }
  return DestroyDC(dc);
}

PLATFORM_API HDC CreateCompatibleDC(HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  if (dc_handle && !FindDC(dc_handle)) return nullptr;
  return NewDC(DCKind::kMemory, nullptr);
}

PLATFORM_API BOOL DeleteDC(HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return FALSE;
  return DestroyDC(dc);
}

PLATFORM_API int GetDeviceCaps(HDC dc_handle, int index) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return 0;
  Surface* surface = nullptr;
  SurfaceOf(dc, surface);
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kDotsPerInch;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case HORZRES:
      return dc->dcKind == DCKind::kScreen ? kScreenWidth : surface ? surface->width : 0;
    case VERTRES:
      return dc->dcKind == DCKind::kScreen ? kScreenHeight : surface ? surface->height : 0;
    default:
      return 0;
  }
}
