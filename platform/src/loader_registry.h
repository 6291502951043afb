// The loader's registry of modules, shared by the loader functions and the
// module path answers.
#pragma once

#include <string>

#include "platform/core.h"

namespace platform {

// The path a module answers: as given to LoadLibraryW, the registered name,
// "CoreDll.dll" for the platform, or the program path for the program's own
// module. False for a handle that is not a live module.
bool ModulePathOf(HMODULE module, std::u16string& path);

// The program path setting (GetModuleFileNameW(null, ...)).
std::u16string ProgramPath();

}  // namespace platform
