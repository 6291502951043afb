/*
 * Checks thread ids and the recursive lock of the platform layer with real threads. Ownership is
 * probed from a second thread, because the owner's own attempt to enter succeeds whether or not
 * the lock works. The counting tests share a plain int between threads, so a lock that lets two in
 * at once shows up as a total that is too low.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/core.h"

TEST(PlatformThreadId, IsNonZeroStableAndDistinctPerThread) {
  DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  std::vector<DWORD> ids(4);
  std::vector<std::thread> threads;
  // ids has its full size before the threads start, so the references stay valid and each thread
  // writes its own element.
  for (auto& id : ids) threads.emplace_back([&id] { id = GetCurrentThreadId(); });
  for (auto& t : threads) t.join();
  std::set<DWORD> distinct(ids.begin(), ids.end());
  distinct.insert(mine);
  // Four threads and this one. A thread may end before the next starts, so its id must not be
  // reused at once.
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(distinct.count(0u), 0u);
}

TEST(PlatformCriticalSection, OwnerReentersAndOthersWaitUntilTheLastLeave) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));  // the owner may always enter again

  // Leaves again when it got in, so a probe does not change the state it reports.
  auto other_can_enter = [&cs] {
    BOOL entered = FALSE;
    std::thread t([&] {
      entered = TryEnterCriticalSection(&cs);
      if (entered) LeaveCriticalSection(&cs);
    });
    t.join();
    return entered;
  };
  // Three entries were made, the successful try included, so two leaves still keep the others out.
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
  // Starts as TRUE, so only a refused try can make the check below pass.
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
        // This inner leave must keep the lock: the section is still entered once.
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
        // The read and the write are far apart on purpose: a second thread entering between them
        // would lose an increment.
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
