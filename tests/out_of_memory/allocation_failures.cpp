#include "out_of_memory/allocation_failures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/settings.h"

namespace {

// The armed state: which allocation fails, in which mode, on which thread.
// Only the arming thread counts, so a helper thread of the test framework
// never shifts the numbering.
std::atomic<bool> g_armed{false};
std::thread::id g_armedThread;
FailureMode g_mode = FailureMode::kOnlyNth;
int g_nth = 0;
int g_seen = 0;
std::atomic<bool> g_failNothrowNew{false};

BOOL PlatformFilter(size_t bytes, void*) { return ShouldFailAllocation(bytes) ? FALSE : TRUE; }

void Arm(FailureMode mode, int nth) {
  g_mode = mode;
  g_nth = nth;
  g_seen = 0;
  g_armedThread = std::this_thread::get_id();
  g_armed.store(true, std::memory_order_release);
}

int Disarm() {
  g_armed.store(false, std::memory_order_release);
  return g_seen;
}

}  // namespace

bool ShouldFailAllocation(size_t) {
  if (!g_armed.load(std::memory_order_acquire) || std::this_thread::get_id() != g_armedThread) return false;
  const int index = ++g_seen;
  return g_mode == FailureMode::kOnlyNth ? index == g_nth : index >= g_nth;
}

UncountedAllocations::UncountedAllocations() : m_wasArmed(g_armed.exchange(false)) {}

UncountedAllocations::~UncountedAllocations() { g_armed.store(m_wasArmed); }

FailingNothrowNew::FailingNothrowNew() { g_failNothrowNew = true; }

FailingNothrowNew::~FailingNothrowNew() { g_failNothrowNew = false; }

void InstallAllocationHooks() { PlatformSetAllocationFilter(&PlatformFilter, nullptr); }

int RunWithFailingAllocations(const std::function<bool(FailureMode mode, int nth)>& run,
                              const std::function<void()>& prepare, int limit) {
  InstallAllocationHooks();
  int runs = 0;
  for (FailureMode mode : {FailureMode::kOnlyNth, FailureMode::kFromNthOn}) {
    for (int nth = 1;; ++nth) {
      if (++runs > limit) {
        ADD_FAILURE() << "no run without a failed allocation after " << limit << " runs";
        return runs;
      }
      if (prepare) prepare();
      Arm(mode, nth);
      const bool done = run(mode, nth);
      const int seen = Disarm();
      if (seen < nth) {
        // Nothing failed: that was the full run.
        EXPECT_TRUE(done) << "the run with no failed allocation was not done";
        break;
      }
    }
  }
  return runs;
}

// The non-throwing operator new is the one whose failure the framework and
// the components handle; it goes through the hook. The others are replaced
// only so that every new and delete of the binary pair up on malloc and free.
void* operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNothrowNew.load(std::memory_order_relaxed) || ShouldFailAllocation(size)) return nullptr;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
