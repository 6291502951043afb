// The per-thread last error of the platform.
#include "platform/core.h"

namespace {
// The platform library is loaded with the program, never opened later, so
// its thread-local data can sit in the static block: every call reads it
// without a lookup.
[[gnu::tls_model("initial-exec")]] thread_local DWORD gLastError = ERROR_SUCCESS;
}

PLATFORM_API DWORD GetLastError(void) { return gLastError; }

PLATFORM_API void SetLastError(DWORD error) { gLastError = error; }
