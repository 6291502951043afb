// The registry of windows, shared by the window calls and the window DCs.
// Guarded by the graphics lock.
#pragma once

#include "gdi/raster/canvas.h"
#include "platform/window.h"

namespace platform {

// The backing bitmap of a live window (null when the window is gone).
platform::Surface* WindowSurface(HWND window);

}  // namespace platform
