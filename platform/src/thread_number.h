// The calling thread's number (GetCurrentThreadId) for the platform's own
// code: read straight from thread-local storage, without the exported
// call, because the critical sections ask for it on every entry and leave.
#pragma once

#include "platform/types.h"

namespace platform {

// 0 until the thread first asks for its number.
extern __thread DWORD gThreadNumber __attribute__((tls_model("initial-exec")));

// Gives the thread its number on first use.
DWORD AssignThreadNumber();

inline DWORD CurrentThreadNumber() {
  DWORD number = gThreadNumber;
  return number != 0 ? number : AssignThreadNumber();
}

}  // namespace platform
