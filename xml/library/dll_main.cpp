// The library's entry points: the five exports of the component protocol
// and the DLL main that the platform loader calls after loading the library
// and before unloading it.
#include "component/component_description.h"
#include "framework/component.h"
#include "framework/module_state.h"
#include "framework/string_heap.h"
#include "platform/core.h"
#include "core/xml_library.h"

QUILL_COMPONENT_EXPORTS()

QUILL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The results are not checked: a failure of any step leaves the library
    // loaded (without sockets, libxml2 cannot read from the network; without
    // its heap, the framework allocates blocks directly).
    AttachModule(instance, &xml::gXMLComponentDescription);
    WSADATA data;
    WSAStartup(0x0101, &data);
    CreateStringHeap(u"KRXML");
  } else if (reason == DLL_PROCESS_DETACH) {
    DestroyStringHeap();
    WSACleanup();
    ReleaseXMLThread();
  }
  return TRUE;
}
