#include "text/icu_library.h"

#include <dlfcn.h>

#include <unicode/uversion.h>

namespace platform {
namespace {

#define QUILL_ICU_TEXT(x) #x
#define QUILL_ICU_EXPANDED_TEXT(x) QUILL_ICU_TEXT(x)

// The libraries of the ICU the platform was built against.
constexpr const char* kLibraryNames[] = {
    "libicuuc.so." QUILL_ICU_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM),
    "libicui18n.so." QUILL_ICU_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM),
};
enum Library { uc, i18n };

const IcuFunctions* Load() {
  void* libraries[2] = {};
  for (int i = 0; i < 2; ++i) {
    // Kept for the process's life, as a linked library would be.
    libraries[i] = dlopen(kLibraryNames[i], RTLD_NOW | RTLD_LOCAL);
    if (libraries[i] == nullptr) return nullptr;
  }
  static IcuFunctions functions;
  bool complete = true;
  // The headers rename each function to its versioned name; the text of the
  // expanded name is the symbol.
#define QUILL_ICU_FIND(library, function)                                                    \
  functions.function = reinterpret_cast<decltype(functions.function)>(                       \
      dlsym(libraries[library], QUILL_ICU_EXPANDED_TEXT(function)));                         \
  complete = complete && functions.function != nullptr;
  QUILL_ICU_FUNCTIONS(QUILL_ICU_FIND)
#undef QUILL_ICU_FIND
  return complete ? &functions : nullptr;
}

}  // namespace

const IcuFunctions* Icu() {
  static const IcuFunctions* const loaded = Load();
  return loaded;
}

}  // namespace platform
