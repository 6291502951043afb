// Thread and process numbers. Each thread gets a small number, counted from 1
// in the order threads first ask for it, that stays the same for its life.
#include <unistd.h>

#include <atomic>

#include "platform/core.h"
#include "thread_number.h"

namespace platform {

namespace {
std::atomic<DWORD> gNextThreadNumber{1};
}  // namespace

__thread DWORD gThreadNumber __attribute__((tls_model("initial-exec"))) = 0;

DWORD AssignThreadNumber() {
  gThreadNumber = gNextThreadNumber.fetch_add(1, std::memory_order_relaxed);
  return gThreadNumber;
}

}  // namespace platform

PLATFORM_API DWORD GetCurrentThreadId(void) { return platform::CurrentThreadNumber(); }

PLATFORM_API DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
