// The calling thread's last error for the platform's own code: read and
// written straight in thread-local storage, without the exported calls,
// because TLS reads set it on every call.
#pragma once

#include "platform/types.h"

namespace platform {

// The platform library is loaded with the program, never opened later, so
// its thread-local data can sit in the static block: every access is a
// plain read or write.
extern __thread DWORD gLastError __attribute__((tls_model("initial-exec")));

}  // namespace platform
