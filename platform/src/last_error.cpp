// The per-thread last error of the platform.
#include "platform/core.h"

namespace {
// The platform library is loaded with the program, never opened later, so
// its thread-local data can sit in the static block: every call reads it
// without a lookup.
[[gnu::tls_model("initial-exec")]] thread_local DWORD t_last_error = ERROR_SUCCESS;
}

PLATFORM_API DWORD GetLastError(void) { return t_last_error; }

PLATFORM_API void SetLastError(DWORD error) { t_last_error = error; }
