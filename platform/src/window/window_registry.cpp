// The window registry: window handles are serial numbers never reused, so
// a destroyed window's handle stays invalid. Records are shared so that a
// procedure destroying its own window while it handles a message does not
// pull the record from under the call in progress.
#include "window_registry.h"

#include <memory>
#include <new>
#include <unordered_map>

#include "gdi/gdi_objects.h"
#include "platform/core.h"

namespace platform {
namespace {

using platform::GraphicsLock;
using platform::Surface;

// Maps window handles to records that hold a procedure and a white backing surface, and builds the
// window calls on that map. Calls that need a record look it up under the graphics lock. Message
// delivery copies the procedure out and gives up its own hold on the lock before running it, so
// the procedure can call back into the registry. Resizing swaps the surface first and sends
// messages afterwards; destruction marks the record, notifies the procedure, then erases.
constexpr int kMaxSide = 32767;
constexpr uintptr_t kHandleStep = 4;

struct WindowRecord {
  WNDPROC procedure = nullptr;
  std::unique_ptr<Surface> backing;
  // Set before WM_DESTROY goes out and not reset, so a nested DestroyWindow fails with ERROR_BUSY
  // instead of sending the message again.
  bool destroying = false;
};

struct Registry {
  std::unordered_map<uintptr_t, std::shared_ptr<WindowRecord>> windows;
  uintptr_t next = 0x20000;
};

Registry& TheRegistry() {
  // Not deleted at exit, so calls made from static destructors still find the map.
  static Registry* registry = new Registry;
  return *registry;
}

// The caller must hold the graphics lock. Failure sets the last error; success leaves it as it
// was.
std::shared_ptr<WindowRecord> Lookup(HWND window) {
  Registry& r = TheRegistry();
  auto found = r.windows.find(reinterpret_cast<uintptr_t>(window));
  if (found == r.windows.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return found->second;
}

// A white surface of that size (sides 0 allowed); null when out of memory.
std::unique_ptr<Surface> WhiteSurface(int width, int height) {
  try {
    auto surface = std::make_unique<Surface>();
    surface->width = width;
    surface->height = height;
    // A side of 0 gives no pixels, while 32767 x 32767 asks for 1,073,676,289 of them, which is
    // why bad_alloc is caught.
    surface->pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
    return surface;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// Sides up to 32767 fit the 16-bit halves of the WM_SIZE parameter, so MoveWindow's WORD casts
// lose nothing.
bool ValidSize(int width, int height) { return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide; }

}  // namespace

// Takes no lock itself: hold the graphics lock for as long as the pointer is used, because
// MoveWindow replaces the surface and DestroyWindow drops its record.
Surface* WindowSurface(HWND window) {
  std::shared_ptr<WindowRecord> record = Lookup(window);
  return record ? record->backing.get() : nullptr;
}

}  // namespace platform

using namespace platform;

PLATFORM_API HWND PlatformCreateWindow(WNDPROC procedure, int width, int height) {
  if (!procedure || !ValidSize(width, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  auto record = std::make_shared<WindowRecord>();
  record->procedure = procedure;
  record->backing = WhiteSurface(width, height);
  // Leaving before a handle is taken means a failed creation registers nothing.
  if (!record->backing) return nullptr;
  Registry& r = TheRegistry();
  uintptr_t value = r.next;
  r.next += kHandleStep;
  r.windows[value] = std::move(record);
  return reinterpret_cast<HWND>(value);
}

PLATFORM_API BOOL IsWindow(HWND window) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  Registry& r = TheRegistry();
  // Counts directly instead of calling Lookup, so asking about a dead handle does not disturb the
  // last error.
  return r.windows.count(reinterpret_cast<uintptr_t>(window)) ? TRUE : FALSE;
}

PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WNDPROC procedure;
  {
    std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
    std::shared_ptr<WindowRecord> record = Lookup(window);
    if (!record) return 0;
    procedure = record->procedure;
  }
  return procedure(window, message, wparam, lparam);
}

PLATFORM_API BOOL DestroyWindow(HWND window) {
  {
    std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
    std::shared_ptr<WindowRecord> record = Lookup(window);
    if (!record) return FALSE;
    if (record->destroying) {
      SetLastError(ERROR_BUSY);
      return FALSE;
    }
    record->destroying = true;
  }
  // Sent while the window is still registered and this function's lock is released, so the
  // procedure can still query its window.
  SendMessageW(window, WM_DESTROY, 0, 0);
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  TheRegistry().windows.erase(reinterpret_cast<uintptr_t>(window));
  return TRUE;
}

PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  {
    std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
    std::shared_ptr<WindowRecord> record = Lookup(window);
    if (!record) return FALSE;
    if (!ValidSize(width, height)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // Built before the old surface is let go: running out of memory leaves the window unchanged.
    // The old picture is not copied over.
    std::unique_ptr<Surface> backing = WhiteSurface(width, height);
    if (!backing) return FALSE;
    record->backing = std::move(backing);
  }
  // Width goes in the low word and height in the high word: 40 x 30 arrives as 0x001E0028.
  SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  if (repaint) SendMessageW(window, WM_PAINT, 0, 0);
  return TRUE;
}

PLATFORM_API LONG_PTR GetWindowLongW(HWND window, int index) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  std::shared_ptr<WindowRecord> record = Lookup(window);
  if (!record) return 0;
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return reinterpret_cast<LONG_PTR>(record->procedure);
}

PLATFORM_API LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  std::shared_ptr<WindowRecord> record = Lookup(window);
  if (!record) return 0;
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // SendMessageW calls the stored procedure without a null check, so null must not get in here.
  if (value == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDPROC previous = record->procedure;
  record->procedure = reinterpret_cast<WNDPROC>(value);
  return reinterpret_cast<LONG_PTR>(previous);
}

PLATFORM_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) {
  return procedure ? procedure(window, message, wparam, lparam) : 0;
}

PLATFORM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) { return 0; }

PLATFORM_API BOOL PlatformGetWindowSize(HWND window, int* width, int* height) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  std::shared_ptr<WindowRecord> record = Lookup(window);
  if (!record) return FALSE;
  // The backing is not null here: creation registers a record only with a surface, and MoveWindow
  // replaces it only with another.
  if (width) *width = record->backing->width;
  if (height) *height = record->backing->height;
  return TRUE;
}
