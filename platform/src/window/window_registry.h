// The registry of windows, shared by the window calls and the window DCs.
// Guarded by the graphics lock.
#pragma once

#include "gdi/raster/canvas.h"
#include "platform/window.h"

namespace quill_window {

// The backing bitmap of a live window (null when the window is gone).
quill_gdi::Surface* WindowSurface(HWND window);

}  // namespace quill_window
