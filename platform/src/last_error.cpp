// The per-thread last error of the platform.
#include "last_error.h"

#include "platform/core.h"

namespace platform {
__thread DWORD gLastError __attribute__((tls_model("initial-exec"))) = ERROR_SUCCESS;
}

PLATFORM_API DWORD GetLastError(void) { return platform::gLastError; }

PLATFORM_API void SetLastError(DWORD error) { platform::gLastError = error; }
