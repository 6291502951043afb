// The platform's window calls that a chart's destination needs: whether a
// window still exists, reading and replacing its procedure, and passing a
// message on. They are found by name in the platform module ("CoreDll.dll")
// through the loader, as the chart environment finds GradientFill, so the
// chart layer needs nothing of the platform's window module at link time; a
// platform without windows answers that no window exists.
#pragma once

#include <cstdint>

namespace chart {

bool IsLiveWindow(void* window);
// GetWindowLongW(window, GWL_WNDPROC): the whole pointer-width value.
intptr_t GetWindowProcedure(void* window);
// SetWindowLongW(window, GWL_WNDPROC, procedure); answers the previous one.
intptr_t SetWindowProcedure(void* window, intptr_t procedure);
// CallWindowProcW(procedure, ...): the procedure's answer.
intptr_t CallWindowProcedure(intptr_t procedure, void* window, uint32_t message, uintptr_t wparam,
                             intptr_t lparam);
// DefWindowProcW.
intptr_t DefaultWindowProcedure(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace chart
