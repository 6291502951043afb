// The loader: a registry of named modules. "CoreDll.dll" is the platform
// library itself; PlatformRegisterModule adds modules whose exports come from
// a resolver; any other name is a library file of this machine, opened with
// dlopen. Module handles are pointers to the registry's own records.
//
// One recursive lock guards the registry and is held while DllMain runs:
// loads and releases are serialised, and a DllMain that loads or looks up
// modules on its own thread does not deadlock.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "loader_registry.h"
#include "name_text.h"
#include "platform/settings.h"

namespace platform {
namespace {

constexpr char16_t kPlatformName[] = u"CoreDll.dll";

enum class ModuleKind { kProgram, kPlatform, kRegistered, kLibrary };

struct ModuleRecord {
  ModuleKind kind;
  std::u16string path;
  void* library = nullptr;          // dlopen handle
  struct link_map* map = nullptr;   // the object whose own symbols are the exports
  PlatformSymbolResolver resolver = nullptr;  // null once a registration is removed
  void* context = nullptr;
  long references = 0;
};

struct Registry {
  std::recursive_mutex mutex;
  std::vector<ModuleRecord*> modules;  // live records; library records leave at their last release
  ModuleRecord* program = nullptr;
  ModuleRecord* platform = nullptr;
  std::set<std::string> hidden_exports;
};

const char kPlatformAnchor = 0;

struct link_map* MapOf(void* library) {
  struct link_map* map = nullptr;
  if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

Registry& TheRegistry() {
  static Registry* registry = [] {
    auto* r = new Registry;
    r->program = new ModuleRecord{ModuleKind::kProgram, u""};
    r->program->library = dlopen(nullptr, RTLD_NOW);
    r->program->map = MapOf(r->program->library);
    r->platform = new ModuleRecord{ModuleKind::kPlatform, kPlatformName};
    // The address of an object of this library finds its file; an exported
    // function's address might be the program's stub for it instead.
    Dl_info info{};
    if (dladdr(&kPlatformAnchor, &info) && info.dli_fname)
      r->platform->library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    r->platform->map = MapOf(r->platform->library);
    r->modules.push_back(r->program);
    r->modules.push_back(r->platform);
    return r;
  }();
  return *registry;
}

ModuleRecord* Live(Registry& r, HMODULE module) {
  auto* record = reinterpret_cast<ModuleRecord*>(module);
  return std::find(r.modules.begin(), r.modules.end(), record) != r.modules.end() ? record : nullptr;
}

HMODULE HandleOf(ModuleRecord* record) { return reinterpret_cast<HMODULE>(record); }

// A symbol of the record's own object: dlsym on a handle also searches the
// object's dependencies, which are not its exports.
void* OwnSymbol(const ModuleRecord* record, const char* name) {
  if (!record->library || !record->map) return nullptr;
  void* symbol = dlsym(record->library, name);
  if (!symbol) return nullptr;
  Dl_info info{};
  struct link_map* map = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || map != record->map)
    return nullptr;
  return symbol;
}

// A loaded module found by the file name part of a name, letter case
// ignored. Registered modules come first, so a test may stand in for any name.
ModuleRecord* FindByName(Registry& r, std::u16string_view name) {
  std::u16string_view file = FileNamePart(name);
  if (file.empty()) return nullptr;
  for (ModuleRecord* record : r.modules)
    if (record->kind == ModuleKind::kRegistered && record->resolver && EqualIgnoringCase(FileNamePart(record->path), file))
      return record;
  if (EqualIgnoringCase(file, kPlatformName)) return r.platform;
  for (ModuleRecord* record : r.modules)
    if (record->kind == ModuleKind::kLibrary && EqualIgnoringCase(FileNamePart(record->path), file)) return record;
  return nullptr;
}

BOOL CallDllMain(ModuleRecord* record, DWORD reason) {
  auto entry = reinterpret_cast<DllMainProc>(OwnSymbol(record, "DllMain"));
  return entry ? entry(HandleOf(record), reason, nullptr) : TRUE;
}

void Remove(Registry& r, ModuleRecord* record) {
  r.modules.erase(std::remove(r.modules.begin(), r.modules.end(), record), r.modules.end());
}

}  // namespace

bool ModulePathOf(HMODULE module, std::u16string& path) {
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  ModuleRecord* record = Live(r, module);
  if (!record) return false;
  path = record->kind == ModuleKind::kProgram ? ProgramPath() : record->path;
  return true;
}

}  // namespace platform

using namespace platform;

PLATFORM_API HMODULE LoadLibraryW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(name ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string_view text(name, TextLength(name));
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  if (ModuleRecord* known = FindByName(r, text); known && known->kind != ModuleKind::kLibrary) {
    ++known->references;
    return HandleOf(known);
  }
  void* library = dlopen(UTF16ToUTF8(text).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  for (ModuleRecord* record : r.modules) {
    if (record->library == library) {
      // Already open (perhaps under another spelling of its path): the
      // record holds one dlopen reference for all its loads.
      dlclose(library);
      ++record->references;
      return HandleOf(record);
    }
  }
  auto* record = new ModuleRecord{ModuleKind::kLibrary, std::u16string(text)};
  record->library = library;
  record->map = MapOf(library);
  record->references = 1;
  r.modules.push_back(record);
  if (!CallDllMain(record, DLL_PROCESS_ATTACH)) {
    Remove(r, record);
    dlclose(library);
    delete record;
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return HandleOf(record);
}

PLATFORM_API BOOL FreeLibrary(HMODULE module) {
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  ModuleRecord* record = Live(r, module);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (record->references > 0) --record->references;
  // The program, the platform and registered modules stay for the process.
  if (record->kind != ModuleKind::kLibrary || record->references > 0) return TRUE;
  CallDllMain(record, DLL_PROCESS_DETACH);
  Remove(r, record);
  dlclose(record->library);  // runs the library's static destructors
  delete record;
  return TRUE;
}

PLATFORM_API FARPROC GetProcAddressA(HMODULE module, LPCSTR name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  ModuleRecord* record = module ? Live(r, module) : r.program;
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = nullptr;
  // Names below 0x10000 are export ordinals, which no module here has.
  if (name && reinterpret_cast<uintptr_t>(name) >= 0x10000 && *name) {
    if (record->kind == ModuleKind::kRegistered) {
      symbol = record->resolver ? record->resolver(name, record->context) : nullptr;
    } else if (record->kind != ModuleKind::kPlatform || !r.hidden_exports.count(name)) {
      symbol = OwnSymbol(record, name);
    }
  }
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

PLATFORM_API FARPROC GetProcAddressW(HMODULE module, LPCWSTR name) {
  if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return GetProcAddressA(module, nullptr);
  return GetProcAddressA(module, UTF16ToUTF8(std::u16string_view(name, TextLength(name))).c_str());
}

PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  if (!name) return HandleOf(r.program);
  ModuleRecord* record = FindByName(r, std::u16string_view(name, TextLength(name)));
  if (!record) SetLastError(ERROR_MOD_NOT_FOUND);
  return HandleOf(record);
}

PLATFORM_API HMODULE PlatformRegisterModule(LPCWSTR name, PlatformSymbolResolver resolver, void* context) {
  if (!name || FileNamePart(std::u16string_view(name, TextLength(name))).empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string_view text(name, TextLength(name));
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  ModuleRecord* record = nullptr;
  for (ModuleRecord* candidate : r.modules)
    if (candidate->kind == ModuleKind::kRegistered && EqualIgnoringCase(FileNamePart(candidate->path), FileNamePart(text)))
      record = candidate;
  // A removed registration keeps its record, so a handle still held by a
  // caller stays valid and simply finds no exports.
  if (!record) {
    if (!resolver) return nullptr;
    record = new ModuleRecord{ModuleKind::kRegistered, std::u16string(text)};
    r.modules.push_back(record);
  }
  record->path = std::u16string(text);
  record->resolver = resolver;
  record->context = resolver ? context : nullptr;
  return resolver ? HandleOf(record) : nullptr;
}

PLATFORM_API void PlatformHidePlatformExport(LPCSTR name, BOOL hidden) {
  if (!name) return;
  Registry& r = TheRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  if (hidden) r.hidden_exports.insert(name);
  else r.hidden_exports.erase(name);
}
