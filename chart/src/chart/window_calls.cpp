/*
 * Each wrapper looks its platform function up by name on every call, casts it to the matching
 * function type and forwards the arguments. When the module or the function is absent, it answers
 * false or 0 instead of calling through null. Nothing is cached here, so the wrappers share no
 * state.
 */
#include "chart/window_calls.h"

#include "framework/component.h"
#include "platform/core.h"

namespace chart {
namespace {

constexpr int kWindowProcedureIndex = -4;  // GWL_WNDPROC

typedef BOOL (*IsWindowProc)(void* window);
typedef intptr_t (*GetWindowLongProc)(void* window, int index);
typedef intptr_t (*SetWindowLongProc)(void* window, int index, intptr_t value);
typedef intptr_t (*WindowProcedure)(void* window, uint32_t message, uintptr_t wparam,
                                    intptr_t lparam);
typedef intptr_t (*CallWindowProcProc)(WindowProcedure procedure, void* window, uint32_t message,
                                       uintptr_t wparam, intptr_t lparam);

// GetModuleHandleW finds only a module that is already loaded and adds no reference, so there is
// nothing to free afterwards.
FARPROC FindPlatformCall(const char* name) {
  HMODULE platform = GetModuleHandleW(u"CoreDll.dll");
  return platform != nullptr ? GetProcAddressA(platform, name) : nullptr;
}

}  // namespace

bool IsLiveWindow(void* window) {
  if (window == nullptr) return false;
  auto is_window = ProcAs<IsWindowProc>(FindPlatformCall("IsWindow"));
  return is_window != nullptr && is_window(window) != 0;
}

intptr_t GetWindowProcedure(void* window) {
  auto get_window_long = ProcAs<GetWindowLongProc>(FindPlatformCall("GetWindowLongW"));
  // 0 also stands for a missing GetWindowLongW, so the caller cannot tell that case from a failed
  // read.
  return get_window_long != nullptr ? get_window_long(window, kWindowProcedureIndex) : 0;
}

intptr_t SetWindowProcedure(void* window, intptr_t procedure) {
  auto set_window_long = ProcAs<SetWindowLongProc>(FindPlatformCall("SetWindowLongW"));
  return set_window_long != nullptr ? set_window_long(window, kWindowProcedureIndex, procedure) : 0;
}

intptr_t CallWindowProcedure(intptr_t procedure, void* window, uint32_t message, uintptr_t wparam,
                             intptr_t lparam) {
  auto call_window_proc = ProcAs<CallWindowProcProc>(FindPlatformCall("CallWindowProcW"));
  if (call_window_proc == nullptr) return 0;
  // The call goes through CallWindowProcW because a value read with GetWindowLongW may be a handle
  // that only this function can resolve, not a callable address.
  return call_window_proc(reinterpret_cast<WindowProcedure>(procedure), window, message, wparam,
                          lparam);
}

intptr_t DefaultWindowProcedure(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  auto def_window_proc = ProcAs<WindowProcedure>(FindPlatformCall("DefWindowProcW"));
  return def_window_proc != nullptr ? def_window_proc(window, message, wparam, lparam) : 0;
}

}  // namespace chart
