// The library's entry points: the five exports of the component protocol,
// the Execution entry through which the host hands over its execution
// context and locale, and the DLL main that the platform loader calls after
// loading the library and before unloading it.
#include "chart_description.h"
#include "component/execution_context.h"
#include "framework/component.h"
#include "framework/module_state.h"
#include "framework/string_heap.h"
#include "platform/core.h"

// The descriptor texts are two: any other argument has no text.
QUILL_EXPORT intptr_t InfoComposante(uint32_t index, int32_t argument) {
  if (index == kInfoDescriptor && argument != 0 && argument != 1) return 0;
  return FrameworkInfoComposante(index, argument);
}

QUILL_EXPORT uint32_t GeneralParam(uint32_t code, uintptr_t value) {
  return FrameworkGeneralParam(code, value);
}

QUILL_EXPORT void CommandeComposante(int32_t command, void* block) {
  FrameworkCommandeComposante(command, block);
}

QUILL_EXPORT void* pQueryProxy(int32_t identifier) { return FrameworkQueryProxy(identifier); }

QUILL_EXPORT int32_t bInitKSConvFromVM(HMODULE host_module, int32_t version_a, int32_t version_b) {
  return FrameworkInitKSConvFromVM(host_module, version_a, version_b);
}

QUILL_EXPORT uint32_t Execution(uint32_t code, uintptr_t argument) {
  return ExecutionEntry(code, argument);
}

QUILL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The results are not checked: without its heap the framework allocates
    // blocks directly. The language starts French, with no kept name.
    AttachModule(instance, &gChartComponentDescription);
    CreateStringHeap(u"KRGRF");
    gModuleState.language = 0;
    gModuleState.languageName = nullptr;
  } else if (reason == DLL_PROCESS_DETACH) {
    DetachExecutionContext();
    DestroyStringHeap();
  }
  return TRUE;
}
