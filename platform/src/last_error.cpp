// The per-thread last error of the platform.
#include "platform/core.h"

namespace {
thread_local DWORD gLastError = ERROR_SUCCESS;
}

PLATFORM_API DWORD GetLastError(void) { return gLastError; }

PLATFORM_API void SetLastError(DWORD error) { gLastError = error; }
