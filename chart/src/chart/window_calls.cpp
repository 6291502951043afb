#include "chart/window_calls.h"

#include "framework/component.h"
#include "platform/core.h"

namespace chart {
namespace {

constexpr int kWindowProcedureIndex = -4;  // GWL_WNDPROC

typedef BOOL (*IsWindowProc)(void* window);
typedef intptr_t (*SetWindowLongProc)(void* window, int index, intptr_t value);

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

void RestoreWindowProcedure(void* window, intptr_t procedure) {
  auto set_window_long = ProcAs<SetWindowLongProc>(FindPlatformCall("SetWindowLongW"));
  if (set_window_long != nullptr) set_window_long(window, kWindowProcedureIndex, procedure);
}

}  // namespace chart
