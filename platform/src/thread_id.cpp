// Thread and process numbers. Each thread gets a small number, counted from 1
// in the order threads first ask for it, that stays the same for its life.
#include <unistd.h>

#include <atomic>

#include "platform/core.h"

namespace {
std::atomic<DWORD> g_next_thread_id{1};
thread_local DWORD t_thread_id = 0;
}  // namespace

PLATFORM_API DWORD GetCurrentThreadId(void) {
  if (t_thread_id == 0) t_thread_id = g_next_thread_id.fetch_add(1, std::memory_order_relaxed);
  return t_thread_id;
}

PLATFORM_API DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
