// The platform's window calls that a chart's destination needs: whether a
// window still exists, and giving a window its previous procedure back.
// They are found by name in the platform module ("CoreDll.dll") through the
// loader, as the chart environment finds GradientFill, so the chart layer
// needs nothing of the platform's window module at link time; a platform
// without windows answers that no window exists.
#pragma once

#include <cstdint>

namespace chart {

bool IsLiveWindow(void* window);
// SetWindowLongW(window, GWL_WNDPROC, procedure).
void RestoreWindowProcedure(void* window, intptr_t procedure);

}  // namespace chart
