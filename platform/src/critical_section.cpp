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
// Bias. A section that one thread keeps taking while nobody else asks for it
// (a document walked item by item) pays the compare-and-swap on every entry.
// After a streak of such entries the leave hands the section to its thread:
// the lock word then reads kBiasedOwner, the bias word names the thread's
// record (bias_record.h), and the thread enters by writing the section into
// a slot of its record and reading the bias word again, leaves by clearing
// the slot: plain stores and loads. Another thread that wants the section
// marks the bias word revoking, runs the process-wide barrier and reads the
// owner's slots: the owner wrote its slot and then reads the bias word, the
// revoker wrote the bias word and then reads the slots, and the barrier
// makes one of the two see the other (the same pairing as the leave above).
// So either the revoker sees the owner inside and waits for its leave, or
// the owner sees the revocation and backs out to the lock word. Once the
// owner is out, whoever sees it first (the revoker, or the owner leaving)
// clears the bias and frees the lock word, waking every thread asleep on it;
// from then on the section is taken through the lock word as before, until a
// new streak. Each revocation doubles the streak that biases it again, so
// threads taking turns settle on the lock word. The bias word carries an
// epoch, so that a revoker that comes late never clears a newer bias.
// Without the process-wide barrier no section is ever biased.
//
// The owner field is read without the lock by threads that do not hold it,
// so it is accessed atomically; a thread that reads its own number there is
// the owner, as only the owner stores its number.
#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

#include "bias_record.h"
#include "platform/core.h"
#include "thread_number.h"

namespace {

using platform::BiasRecord;
using platform::gBiasRecord;
using platform::kBiasSlots;

constexpr int kSpins = 100;

// The lock word of a biased section (no thread has this number).
constexpr DWORD kBiasedOwner = 0xFFFFFFFFu;
// The bias word: the record's serial (0: not biased), the revoking mark and
// the epoch, raised each time the section is biased.
constexpr ULONGLONG kSerialBits = 0xFFFFFFFFull;
constexpr ULONGLONG kRevoking = 1ull << 32;
constexpr ULONGLONG kEpochUnit = 1ull << 33;
// Entries in a row by one thread that bias a section, at first and at most.
constexpr LONG kFirstBiasStreak = 16;
constexpr LONG kLastBiasStreak = 1 << 16;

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

// Every running thread of the process passes a full barrier.
void ProcessBarrier() { syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0); }

// The sleeper's half of the barrier pair (see the top of the file).
void SleeperBarrier() {
  if (gHasProcessBarrier) {
    ProcessBarrier();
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

void FutexWait(DWORD* word, DWORD seen) {
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void FutexWake(DWORD* word, int count) {
  syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

DWORD OwnerOf(LPCRITICAL_SECTION cs) { return __atomic_load_n(&cs->owner_thread, __ATOMIC_ACQUIRE); }

bool TryTake(LPCRITICAL_SECTION cs, DWORD me) {
  DWORD free_word = 0;
  return __atomic_compare_exchange_n(&cs->owner_thread, &free_word, me, false, __ATOMIC_ACQUIRE,
                                     __ATOMIC_RELAXED);
}

// Sleeps while the lock word still reads seen (or returns at once).
void WaitWhile(LPCRITICAL_SECTION cs, DWORD seen) { FutexWait(&cs->owner_thread, seen); }

void WakeOne(LPCRITICAL_SECTION cs) { FutexWake(&cs->owner_thread, 1); }

DWORD SerialOf(ULONGLONG bias) { return static_cast<DWORD>(bias & kSerialBits); }
bool IsRevoking(ULONGLONG bias) { return (bias & kRevoking) != 0; }
ULONGLONG EpochOf(ULONGLONG bias) { return bias & ~(kSerialBits | kRevoking); }

// The owner is out of a section whose bias is being revoked: the first to
// get here clears the bias and frees the lock word. Nobody is inside, and
// nobody enters before the lock word changes, so the counts are safe to set.
void FinishRevocation(LPCRITICAL_SECTION cs, ULONGLONG revoking) {
  if (!__atomic_compare_exchange_n(&cs->bias, &revoking, EpochOf(revoking), false, __ATOMIC_ACQ_REL,
                                   __ATOMIC_RELAXED)) {
    return;
  }
  if (cs->bias_after < kLastBiasStreak) cs->bias_after *= 2;
  cs->streak_thread = 0;
  cs->streak = 0;
  __atomic_store_n(&cs->owner_thread, 0, __ATOMIC_RELEASE);
  FutexWake(&cs->owner_thread, INT_MAX);
}

// The owner clears its slot; when a revocation asked for the section
// meanwhile, it wakes the revoker and finishes the revocation itself if the
// revoker has not.
void ClearSlot(LPCRITICAL_SECTION cs, BiasRecord* mine, int slot) {
  __atomic_store_n(&mine->held[slot], nullptr, __ATOMIC_RELEASE);
  // The processor's side of this store-then-load is the revoker's barrier.
  __atomic_signal_fence(__ATOMIC_SEQ_CST);
  ULONGLONG bias = __atomic_load_n(&cs->bias, __ATOMIC_RELAXED);
  if (!IsRevoking(bias) || SerialOf(bias) != mine->serial) return;
  __atomic_store_n(&mine->leaves, mine->leaves + 1, __ATOMIC_RELEASE);
  FutexWake(&mine->leaves, INT_MAX);
  FinishRevocation(cs, bias);
}

// Entry by the thread the section is biased to: true when it entered (again,
// or anew through a free slot of its record).
bool EnterThroughBias(LPCRITICAL_SECTION cs) {
  BiasRecord* mine = gBiasRecord;
  if (mine == nullptr) return false;
  const ULONGLONG bias = __atomic_load_n(&cs->bias, __ATOMIC_RELAXED);
  if (SerialOf(bias) != mine->serial) return false;
  int free_slot = -1;
  for (int i = 0; i < kBiasSlots; ++i) {
    LPCRITICAL_SECTION held = __atomic_load_n(&mine->held[i], __ATOMIC_RELAXED);
    if (held == cs) {
      ++cs->recursion;
      return true;
    }
    if (held == nullptr && free_slot < 0) free_slot = i;
  }
  if (IsRevoking(bias) || free_slot < 0) return false;
  __atomic_store_n(&mine->held[free_slot], cs, __ATOMIC_RELAXED);
  // The processor's side of this store-then-load is the revoker's barrier.
  __atomic_signal_fence(__ATOMIC_SEQ_CST);
  if (__atomic_load_n(&cs->bias, __ATOMIC_RELAXED) == bias) {
    cs->recursion = 1;
    return true;
  }
  ClearSlot(cs, mine, free_slot);
  return false;
}

// True when the calling thread held the section through its bias (and has
// now left it once).
bool LeaveThroughBias(LPCRITICAL_SECTION cs) {
  BiasRecord* mine = gBiasRecord;
  if (mine == nullptr) return false;
  for (int i = 0; i < kBiasSlots; ++i) {
    if (__atomic_load_n(&mine->held[i], __ATOMIC_RELAXED) != cs) continue;
    if (--cs->recursion == 0) ClearSlot(cs, mine, i);
    return true;
  }
  return false;
}

// Asks the biased section's owner to give it up. True when the section is
// no longer biased; false while another thread's revocation runs, or when
// the owner is inside and the caller may not wait for it to leave (its
// leave then finishes the revocation).
bool RevokeBias(LPCRITICAL_SECTION cs, bool may_wait) {
  ULONGLONG bias = __atomic_load_n(&cs->bias, __ATOMIC_ACQUIRE);
  for (;;) {
    if (SerialOf(bias) == 0) return true;
    if (IsRevoking(bias)) return false;
    if (__atomic_compare_exchange_n(&cs->bias, &bias, bias | kRevoking, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE)) {
      break;
    }
  }
  bias |= kRevoking;
  auto* owner = static_cast<BiasRecord*>(__atomic_load_n(&cs->bias_record, __ATOMIC_ACQUIRE));
  ProcessBarrier();
  for (;;) {
    DWORD leaves = __atomic_load_n(&owner->leaves, __ATOMIC_ACQUIRE);
    // Finished by the owner's leave: the section may already be biased
    // again (a new epoch), and the slot seen now is that bias's.
    if (__atomic_load_n(&cs->bias, __ATOMIC_ACQUIRE) != bias) return true;
    if (!platform::HoldsThroughBias(owner, cs)) {
      FinishRevocation(cs, bias);
      return true;
    }
    if (!may_wait) return false;
    FutexWait(&owner->leaves, leaves);
  }
}

// The calling thread took the lock word: it owns the section once, and the
// streak that may bias the section to it grows.
void Took(LPCRITICAL_SECTION cs, DWORD me) {
  cs->recursion = 1;
  if (cs->streak_thread != me) {
    cs->streak_thread = me;
    cs->streak = 0;
  }
  if (cs->streak < kLastBiasStreak) ++cs->streak;
}

// The last leave of a streak long enough, with no thread waiting: the
// section is handed to the leaving thread's record instead of freed.
bool LeaveIntoBias(LPCRITICAL_SECTION cs, DWORD me) {
  if (!gHasProcessBarrier || cs->streak_thread != me || cs->streak < cs->bias_after) return false;
  if (__atomic_load_n(&cs->waiters, __ATOMIC_RELAXED) != 0) return false;
  BiasRecord* mine = platform::AcquireBiasRecord();
  if (mine == nullptr) return false;
  const ULONGLONG bias = __atomic_load_n(&cs->bias, __ATOMIC_RELAXED);
  __atomic_store_n(&cs->bias_record, static_cast<void*>(mine), __ATOMIC_RELAXED);
  __atomic_store_n(&cs->bias, EpochOf(bias) + kEpochUnit + mine->serial, __ATOMIC_RELEASE);
  __atomic_store_n(&cs->owner_thread, kBiasedOwner, __ATOMIC_RELEASE);
  // As any leave: a thread that went to sleep meanwhile is woken, and then
  // revokes the bias.
  __atomic_signal_fence(__ATOMIC_SEQ_CST);
  if (__atomic_load_n(&cs->waiters, __ATOMIC_RELAXED) != 0) WakeOne(cs);
  return true;
}

void TakeContended(LPCRITICAL_SECTION cs, DWORD me) {
  for (int i = 0; i < kSpins; ++i) {
    DWORD owner = OwnerOf(cs);
    if (owner == 0 && TryTake(cs, me)) return;
    if (owner == kBiasedOwner) RevokeBias(cs, true);
    Pause();
  }
  // Announced before each look at the word: a leave that stores 0 after
  // the barrier sees the waiter and wakes it; one before it is seen here.
  __atomic_add_fetch(&cs->waiters, 1, __ATOMIC_SEQ_CST);
  for (;;) {
    if (TryTake(cs, me)) break;
    SleeperBarrier();
    DWORD seen = OwnerOf(cs);
    // A biased section: revoke it, or sleep until another revocation frees
    // the word (it wakes every sleeper).
    if (seen == kBiasedOwner && RevokeBias(cs, true)) continue;
    if (seen != 0) WaitWhile(cs, seen);
  }
  __atomic_sub_fetch(&cs->waiters, 1, __ATOMIC_SEQ_CST);
}

}  // namespace

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  cs->owner_thread = 0;
  cs->recursion = 0;
  cs->waiters = 0;
  cs->streak_thread = 0;
  cs->streak = 0;
  cs->bias_after = kFirstBiasStreak;
  cs->bias = 0;
  cs->bias_record = nullptr;
}

PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs) { InitializeCriticalSection(cs); }

PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (EnterThroughBias(cs)) return;
  DWORD me = platform::CurrentThreadNumber();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return;
  }
  if (!TryTake(cs, me)) TakeContended(cs, me);
  Took(cs, me);
}

PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (EnterThroughBias(cs)) return TRUE;
  DWORD me = platform::CurrentThreadNumber();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return TRUE;
  }
  // A biased section whose owner is out is free: revoked without waiting.
  if (!TryTake(cs, me) &&
      (OwnerOf(cs) != kBiasedOwner || !RevokeBias(cs, false) || !TryTake(cs, me))) {
    return FALSE;
  }
  Took(cs, me);
  return TRUE;
}

// A leave by a thread that does not own the section is ignored: releasing
// another thread's lock would break its exclusion.
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (LeaveThroughBias(cs)) return;
  DWORD me = platform::CurrentThreadNumber();
  if (OwnerOf(cs) != me || cs->recursion <= 0) return;
  if (--cs->recursion == 0) {
    if (LeaveIntoBias(cs, me)) return;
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

PLATFORM_API BOOL IsCriticalSectionHeld(LPCRITICAL_SECTION cs) {
  BiasRecord* mine = gBiasRecord;
  if (mine != nullptr && platform::HoldsThroughBias(mine, cs)) return TRUE;
  return OwnerOf(cs) == platform::CurrentThreadNumber() && cs->recursion > 0;
}
