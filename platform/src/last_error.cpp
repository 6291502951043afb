// The per-thread last error of the platform.
#include "platform/core.h"

namespace {
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

PLATFORM_API DWORD GetLastError(void) { return t_last_error; }

PLATFORM_API void SetLastError(DWORD error) { t_last_error = error; }
