#include "out_of_memory/allocation_failures.h"

#include <dlfcn.h>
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
std::atomic<bool> gArmed{false};
std::thread::id gArmedThread;
FailureMode gMode = FailureMode::kOnlyNth;
int gNth = 0;
int gSeen = 0;
std::atomic<bool> gFailNothrowNew{false};
// The load address of the library whose throwing new is counted, or null.
std::atomic<const void*> gThrowingLibrary{nullptr};

const void* LibraryOf(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

// A throwing new called from the counted library, while the driver is armed
// on this thread, that must fail.
bool ShouldFailThrowingNew(const void* caller, size_t bytes) {
  const void* library = gThrowingLibrary.load(std::memory_order_relaxed);
  if (library == nullptr || !gArmed.load(std::memory_order_acquire)) return false;
  return LibraryOf(caller) == library && ShouldFailAllocation(bytes);
}

BOOL PlatformFilter(size_t bytes, void*) { return ShouldFailAllocation(bytes) ? FALSE : TRUE; }

void Arm(FailureMode mode, int nth) {
  gMode = mode;
  gNth = nth;
  gSeen = 0;
  gArmedThread = std::this_thread::get_id();
  gArmed.store(true, std::memory_order_release);
}

int Disarm() {
  gArmed.store(false, std::memory_order_release);
  return gSeen;
}

}  // namespace

bool ShouldFailAllocation(size_t) {
  if (!gArmed.load(std::memory_order_acquire) || std::this_thread::get_id() != gArmedThread) return false;
  const int index = ++gSeen;
  return gMode == FailureMode::kOnlyNth ? index == gNth : index >= gNth;
}

UncountedAllocations::UncountedAllocations() : m_wasArmed(gArmed.exchange(false)) {}

UncountedAllocations::~UncountedAllocations() { gArmed.store(m_wasArmed); }

FailingNothrowNew::FailingNothrowNew() { gFailNothrowNew = true; }

FailingNothrowNew::~FailingNothrowNew() { gFailNothrowNew = false; }

FailingThrowingNewIn::FailingThrowingNewIn(const void* code_address) { gThrowingLibrary = LibraryOf(code_address); }

FailingThrowingNewIn::~FailingThrowingNewIn() { gThrowingLibrary = nullptr; }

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

// Every new and delete of the binary is replaced, so that they pair up on
// malloc and free. The throwing new fails only for the library that
// FailingThrowingNewIn names, seen from the address it is called from.
namespace {

void* ThrowingNew(std::size_t size, const void* caller) {
  if (!ShouldFailThrowingNew(caller, size)) {
    if (void* block = std::malloc(size ? size : 1)) return block;
  }
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return ThrowingNew(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return ThrowingNew(size, __builtin_return_address(0)); }
// The non-throwing operator new is the one whose failure the framework and
// the components handle; it goes through the hook.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gFailNothrowNew.load(std::memory_order_relaxed) || ShouldFailAllocation(size)) return nullptr;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
