// A small library for the loader tests. At attach it finds the test's probe
// ("LoaderProbe.dll", a registered module) and from then on reports what
// happens to it: attach, detach and the destruction of its static object,
// which runs when the library is closed.
#include "platform/core.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

typedef void (*RecordProc)(const char* event);
typedef BOOL (*AttachAnswerProc)(void);

RecordProc gRecord = nullptr;

void Record(const char* event) {
  if (gRecord) gRecord(event);
}

struct StaticObject {
  ~StaticObject() { Record("static destructor"); }
} gStaticObject;

}  // namespace

PROBE_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    HMODULE probe = LoadLibraryW(u"LoaderProbe.dll");
    gRecord = reinterpret_cast<RecordProc>(reinterpret_cast<void*>(GetProcAddressA(probe, "Record")));
    auto answer = reinterpret_cast<AttachAnswerProc>(reinterpret_cast<void*>(GetProcAddressA(probe, "AttachAnswer")));
    Record(reserved ? "attach with reserved" : "attach");
    return answer ? answer() : TRUE;
  }
  if (reason == DLL_PROCESS_DETACH) Record(reserved ? "detach with reserved" : "detach");
  return TRUE;
}

PROBE_EXPORT int ProbeAdd(int a, int b) { return a + b; }
