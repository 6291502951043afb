// Critical sections: the owner's thread number is the lock word itself, so
// that entering a free section is one compare-and-swap and leaving it one
// plain store, with no call below. The owning thread may enter again without
// blocking (a recursion count). A thread that finds the section taken spins
// briefly, then sleeps on the lock word (a futex) until the owner leaves.
//
// A leave must not miss a thread going to sleep: the leaver stores the free
// word and then reads the waiter count, the sleeper raises the count and then
// reads the word, and one of the two must see the other's store. That needs a
// full barrier on both sides. The leaver's side, taken on every call, is made
// free by putting both halves on the sleeper's side: the process-wide barrier
// (membarrier) makes every running thread pass a full barrier, so a leave
// that stored before it is seen and one that stores after it reads the raised
// count. Where the kernel refuses it, the leave pays the barrier itself.
//
// The owner field is read without the lock by threads that do not hold it,
// so it is accessed atomically; a thread that reads its own number there is
// the owner, as only the owner stores its number.
#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/core.h"
#include "thread_number.h"

namespace {

constexpr int kSpins = 100;

// Registers the process for the expedited process-wide barrier; false when
// the kernel does not offer it.
bool RegisterProcessBarrier() {
  long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
  if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return false;
  return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}

// Decided while the library loads, before any thread but the first runs, so
// that leavers and sleepers never disagree on which side pays the barrier.
const bool gHasProcessBarrier = RegisterProcessBarrier();

// The sleeper's half of the barrier pair (see the top of the file).
void SleeperBarrier() {
  if (gHasProcessBarrier) {
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
  } else {
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
  }
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__arm__) || defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

DWORD OwnerOf(LPCRITICAL_SECTION cs) { return __atomic_load_n(&cs->owner_thread, __ATOMIC_ACQUIRE); }

bool TryTake(LPCRITICAL_SECTION cs, DWORD me) {
  DWORD free_word = 0;
  return __atomic_compare_exchange_n(&cs->owner_thread, &free_word, me, false, __ATOMIC_ACQUIRE,
                                     __ATOMIC_RELAXED);
}

// Sleeps while the lock word still reads seen (or returns at once).
void WaitWhile(LPCRITICAL_SECTION cs, DWORD seen) {
  syscall(SYS_futex, &cs->owner_thread, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

__attribute__((noinline)) void WakeOne(LPCRITICAL_SECTION cs) {
  syscall(SYS_futex, &cs->owner_thread, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void TakeContended(LPCRITICAL_SECTION cs, DWORD me) {
  for (int i = 0; i < kSpins; ++i) {
    if (OwnerOf(cs) == 0 && TryTake(cs, me)) return;
    Pause();
  }
  // Announced before each look at the word: a leave that stores 0 after
  // the barrier sees the waiter and wakes it; one before it is seen here.
  __atomic_add_fetch(&cs->waiters, 1, __ATOMIC_SEQ_CST);
  for (;;) {
    if (TryTake(cs, me)) break;
    SleeperBarrier();
    DWORD seen = OwnerOf(cs);
    if (seen != 0) WaitWhile(cs, seen);
  }
  __atomic_sub_fetch(&cs->waiters, 1, __ATOMIC_SEQ_CST);
}

}  // namespace

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  cs->owner_thread = 0;
  cs->recursion = 0;
  cs->waiters = 0;
}

PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  cs->owner_thread = 0;
  cs->recursion = 0;
  cs->waiters = 0;
}

namespace {

// Entry by a thread without its number yet, or into a section taken by
// another thread; out of line, so that the entry into a free section saves
// no registers.
__attribute__((noinline)) void EnterSlowly(LPCRITICAL_SECTION cs) {
  DWORD me = platform::CurrentThreadNumber();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return;
  }
  if (!TryTake(cs, me)) TakeContended(cs, me);
  cs->recursion = 1;
}

}  // namespace

PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  const DWORD me = platform::gThreadNumber;
  if (me != 0) {
    if (OwnerOf(cs) == me) {
      ++cs->recursion;
      return;
    }
    if (TryTake(cs, me)) {
      cs->recursion = 1;
      return;
    }
  }
  EnterSlowly(cs);
}

PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  DWORD me = platform::CurrentThreadNumber();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return TRUE;
  }
  if (!TryTake(cs, me)) return FALSE;
  cs->recursion = 1;
  return TRUE;
}

// A leave by a thread that does not own the section is ignored: releasing
// another thread's lock would break its exclusion.
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  // A thread that has no number yet owns no section.
  const DWORD me = platform::gThreadNumber;
  if (me == 0 || OwnerOf(cs) != me || cs->recursion <= 0) return;
  if (--cs->recursion == 0) {
    if (gHasProcessBarrier) {
      __atomic_store_n(&cs->owner_thread, 0, __ATOMIC_RELEASE);
      // Keeps the compiler from reading the count before the store; the
      // processor's side is the sleeper's barrier.
      __atomic_signal_fence(__ATOMIC_SEQ_CST);
    } else {
      __atomic_store_n(&cs->owner_thread, 0, __ATOMIC_SEQ_CST);
    }
    if (__atomic_load_n(&cs->waiters, __ATOMIC_RELAXED) != 0) WakeOne(cs);
  }
}
