// Thread and process numbers. Each thread gets a small number, counted from 1
// in the order threads first ask for it, that stays the same for its life.
#include <unistd.h>

#include <atomic>

#include "platform/core.h"

namespace {
std::atomic<DWORD> gNextThreadId{1};
thread_local DWORD gThreadId = 0;
}  // namespace

PLATFORM_API DWORD GetCurrentThreadId(void) {
  if (gThreadId == 0) gThreadId = gNextThreadId.fetch_add(1, std::memory_order_relaxed);
  return gThreadId;
}

PLATFORM_API DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
