// Thread-local storage slots. Each slot has a generation number that TlsAlloc
// and TlsFree both advance: odd means allocated. A thread's value is only
// valid while the generation it was stored under is the slot's current one,
// so an index freed and allocated again reads null on every thread without
// visiting the other threads' storage.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "last_error.h"
#include "platform/core.h"

namespace {

constexpr DWORD kSlotCount = 128;
static_assert(kSlotCount >= TLS_MINIMUM_AVAILABLE);

std::mutex gAllocMutex;
std::atomic<uint64_t> gGeneration[kSlotCount];

struct ThreadSlots {
  LPVOID value[kSlotCount];
  uint64_t generation[kSlotCount];
};
// In the static thread-local block, as the last error is (last_error.cpp).
[[gnu::tls_model("initial-exec")]] thread_local ThreadSlots gThreadSlots;

bool IsAllocated(uint64_t generation) { return (generation & 1u) != 0; }

}  // namespace

PLATFORM_API DWORD TlsAlloc(void) {
  std::lock_guard<std::mutex> lock(gAllocMutex);
  for (DWORD i = 0; i < kSlotCount; ++i) {
    uint64_t generation = gGeneration[i].load(std::memory_order_relaxed);
    if (!IsAllocated(generation)) {
      gGeneration[i].store(generation + 1, std::memory_order_release);
      return i;
    }
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return TLS_OUT_OF_INDEXES;
}

PLATFORM_API BOOL TlsFree(DWORD index) {
  std::lock_guard<std::mutex> lock(gAllocMutex);
  if (index >= kSlotCount || !IsAllocated(gGeneration[index].load(std::memory_order_relaxed))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  gGeneration[index].fetch_add(1, std::memory_order_release);
  return TRUE;
}

PLATFORM_API LPVOID TlsGetValue(DWORD index) {
  uint64_t generation = index < kSlotCount ? gGeneration[index].load(std::memory_order_acquire) : 0;
  if (!IsAllocated(generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  platform::gLastError = ERROR_SUCCESS;
  return gThreadSlots.generation[index] == generation ? gThreadSlots.value[index] : nullptr;
}

PLATFORM_API BOOL TlsSetValue(DWORD index, LPVOID value) {
  uint64_t generation = index < kSlotCount ? gGeneration[index].load(std::memory_order_acquire) : 0;
  if (!IsAllocated(generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  gThreadSlots.value[index] = value;
  gThreadSlots.generation[index] = generation;
  return TRUE;
}
