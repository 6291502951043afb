// Module paths: the program path setting and GetModuleFileNameW.
#include <mutex>
#include <string>

#include "loader_registry.h"
#include "name_text.h"
#include "platform/settings.h"

namespace platform {
namespace {

// Keeps one process-wide path that PlatformSetProgramPath replaces and GetModuleFileNameW reports
// for a null module; other modules go through ModulePathOf. The mutex guards each use of the
// string, so ProgramPath returns a copy made under the lock.
std::mutex gProgramPathMutex;
std::u16string& ProgramPathSetting() {
  // Never deleted, so the path stays usable during static destruction at exit.
  static std::u16string* path = new std::u16string(u"\\Program Files\\Quill\\quillrun.exe");
  return *path;
}

}  // namespace

std::u16string ProgramPath() {
  std::lock_guard<std::mutex> lock(gProgramPathMutex);
  return ProgramPathSetting();
}

}  // namespace platform

using namespace platform;

PLATFORM_API void PlatformSetProgramPath(LPCWSTR path) {
  std::lock_guard<std::mutex> lock(gProgramPathMutex);
  ProgramPathSetting() = path ? std::u16string(path, TextLength(path)) : u"\\Program Files\\Quill\\quillrun.exe";
}

PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  std::u16string path;
  if (!module) {
    path = ProgramPath();
  } else if (!ModulePathOf(module, path)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (size == 0 || !buffer) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Equality is already too long, as the terminator needs a unit: a 10-unit path with size 10
  // stores 9 units and a null, and returns 10.
  if (path.size() >= size) {
    path.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  path.copy(buffer, path.size());
  buffer[path.size()] = 0;
  return static_cast<DWORD>(path.size());
}
