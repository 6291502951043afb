#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "platform/core.h"

namespace {

// Whether another thread may enter cs now (it leaves again at once).
BOOL TryEnterOnOtherThread(CRITICAL_SECTION& cs) {
  BOOL entered = FALSE;
  std::thread t([&] {
    entered = TryEnterCriticalSection(&cs);
    if (entered) LeaveCriticalSection(&cs);
  });
  t.join();
  return entered;
}

}  // namespace

TEST(PlatformThreadId, IsNonZeroStableAndDistinctPerThread) {
  DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  std::vector<DWORD> ids(4);
  std::vector<std::thread> threads;
  for (auto& id : ids) threads.emplace_back([&id] { id = GetCurrentThreadId(); });
  for (auto& t : threads) t.join();
  std::set<DWORD> distinct(ids.begin(), ids.end());
  distinct.insert(mine);
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(distinct.count(0u), 0u);
}

TEST(PlatformCriticalSection, OwnerReentersAndOthersWaitUntilTheLastLeave) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));  // the owner may always enter again

  auto other_can_enter = [&cs] { return TryEnterOnOtherThread(cs); };
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(other_can_enter());  // still held once
  LeaveCriticalSection(&cs);
  EXPECT_TRUE(other_can_enter());
  DeleteCriticalSection(&cs);
}

TEST(PlatformCriticalSection, LeaveByANonOwnerDoesNotReleaseTheLock) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  BOOL entered = TRUE;
  std::thread t([&] {
    LeaveCriticalSection(&cs);
    entered = TryEnterCriticalSection(&cs);
  });
  t.join();
  EXPECT_FALSE(entered);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(PlatformCriticalSection, ExcludesOtherThreadsWhileCounting) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  int counter = 0;  // deliberately not atomic: only the lock protects it
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < 20000; ++k) {
        EnterCriticalSection(&cs);
        EnterCriticalSection(&cs);
        ++counter;
        LeaveCriticalSection(&cs);
        LeaveCriticalSection(&cs);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
  DeleteCriticalSection(&cs);
}

// Holders keep the section long enough that the others give up spinning and
// sleep: every leave must wake a sleeper, or the threads never finish.
TEST(PlatformCriticalSection, WakesThreadsThatWentToSleep) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  int counter = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < 2000; ++k) {
        EnterCriticalSection(&cs);
        int held = counter;
        for (volatile int spin = 0; spin < 2000; spin = spin + 1) {
        }
        counter = held + 1;
        LeaveCriticalSection(&cs);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8000);
  DeleteCriticalSection(&cs);
}

// ---- a section biased to the thread that keeps taking it ----

namespace {

constexpr DWORD kBiasedLockWord = 0xFFFFFFFFu;

// Takes and leaves the section often enough, alone, that it is biased to
// the calling thread.
void TakeUntilBiased(CRITICAL_SECTION& cs) {
  for (int i = 0; i < 100000 && __atomic_load_n(&cs.owner_thread, __ATOMIC_ACQUIRE) != kBiasedLockWord; ++i) {
    EnterCriticalSection(&cs);
    LeaveCriticalSection(&cs);
  }
}

bool IsBiased(CRITICAL_SECTION& cs) {
  return __atomic_load_n(&cs.owner_thread, __ATOMIC_ACQUIRE) == kBiasedLockWord;
}

}  // namespace

TEST(PlatformCriticalSectionBias, BiasedOwnerReentersAndOthersStillWait) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  TakeUntilBiased(cs);
  ASSERT_TRUE(IsBiased(cs));  // the kernel offers the process-wide barrier here

  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  EXPECT_TRUE(IsCriticalSectionHeld(&cs));
  std::thread stranger([&] { LeaveCriticalSection(&cs); });  // ignored: not its lock
  stranger.join();
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(TryEnterOnOtherThread(cs));  // held once, through the bias
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(IsCriticalSectionHeld(&cs));
  EXPECT_TRUE(TryEnterOnOtherThread(cs));  // free: the bias is revoked
  EXPECT_FALSE(IsBiased(cs));
  EnterCriticalSection(&cs);  // the former owner now takes the word
  EXPECT_TRUE(IsCriticalSectionHeld(&cs));
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);

  InitializeCriticalSection(&cs);  // a deleted section starts afresh
  EXPECT_FALSE(IsBiased(cs));
  EXPECT_TRUE(TryEnterOnOtherThread(cs));
  DeleteCriticalSection(&cs);
}

// The owner sleeps inside its biased section while another thread asks for
// it: the other must wait for the leave, then get the section.
TEST(PlatformCriticalSectionBias, RevokerWaitsForASleepingOwner) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  TakeUntilBiased(cs);
  ASSERT_TRUE(IsBiased(cs));
  std::atomic<bool> owner_left{false};
  bool saw_owner_leave = false;
  EnterCriticalSection(&cs);
  std::thread other([&] {
    EnterCriticalSection(&cs);
    saw_owner_leave = owner_left.load();
    LeaveCriticalSection(&cs);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  owner_left = true;
  LeaveCriticalSection(&cs);
  other.join();
  EXPECT_TRUE(saw_owner_leave);
  DeleteCriticalSection(&cs);
}

// Threads take turns in long runs, so the bias forms, is revoked and forms
// again on another thread, while short runs contend with it; the count
// guarded by the section alone must add up.
TEST(PlatformCriticalSectionBias, CountsAddUpWhileTheBiasMovesBetweenThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  int counter = 0;  // deliberately not atomic: only the lock protects it
  std::atomic<int> biased_runs{0};
  constexpr int kThreads = 4, kRuns = 40, kRunLength = 3000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int run = 0; run < kRuns; ++run) {
        // Odd threads keep their runs short: they revoke the others' bias.
        const int length = (t % 2 == 0) ? kRunLength : 1 + run % 5;
        for (int k = 0; k < length; ++k) {
          EnterCriticalSection(&cs);
          if (k % 7 == 0) EnterCriticalSection(&cs);
          ++counter;
          if (k % 7 == 0) LeaveCriticalSection(&cs);
          if (k == length - 1 && IsBiased(cs)) biased_runs.fetch_add(1);
          LeaveCriticalSection(&cs);
        }
        if (t % 2 == 1) std::this_thread::yield();
      }
    });
  }
  for (auto& t : threads) t.join();
  int expected = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (int run = 0; run < kRuns; ++run) expected += (t % 2 == 0) ? kRunLength : 1 + run % 5;
  }
  EXPECT_EQ(counter, expected);
  EXPECT_GT(biased_runs.load(), 0);
  DeleteCriticalSection(&cs);
}

// Sections biased to threads that have ended (their records passed on to
// new threads) still exclude: each generation of threads counts under them.
TEST(PlatformCriticalSectionBias, SectionsOfEndedThreadsStillExclude) {
  CRITICAL_SECTION sections[3];
  for (auto& cs : sections) InitializeCriticalSection(&cs);
  int counters[3] = {0, 0, 0};
  for (int generation = 0; generation < 6; ++generation) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
      threads.emplace_back([&, t] {
        for (int k = 0; k < 2000; ++k) {
          CRITICAL_SECTION& cs = sections[(t + k / 500) % 3];
          EnterCriticalSection(&cs);
          ++counters[&cs - sections];
          LeaveCriticalSection(&cs);
        }
      });
    }
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(counters[0] + counters[1] + counters[2], 6 * 3 * 2000);
  for (auto& cs : sections) {
    EXPECT_TRUE(TryEnterOnOtherThread(cs));
    DeleteCriticalSection(&cs);
  }
}
