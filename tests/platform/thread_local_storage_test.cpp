/*
 * Checks thread-local storage slots: values are private to a thread, bad or freed indexes are
 * refused, and a slot handed out again starts empty. A null from TlsGetValue can be a stored value
 * or a failure, so the last error is checked with it. The final test keeps a second thread alive
 * across a free and a new allocation, and a step counter under a critical section fixes the order
 * of events.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core.h"

TEST(PlatformTls, ValuesArePerThreadAndGetClearsTheLastError) {
  DWORD index = TlsAlloc();
  ASSERT_NE(index, TLS_OUT_OF_INDEXES);
  int here = 1, there = 2;
  ASSERT_TRUE(TlsSetValue(index, &here));
  // Both start as the opposite of what is expected, so a thread that read nothing could not pass.
  LPVOID seen_before = &there, seen_after = nullptr;
  std::thread t([&] {
    seen_before = TlsGetValue(index);
    TlsSetValue(index, &there);
    seen_after = TlsGetValue(index);
  });
  t.join();
  EXPECT_EQ(seen_before, nullptr);
  EXPECT_EQ(seen_after, &there);
  // A successful read has to clear this leftover error, or callers could not tell a stored null
  // from a failure.
  SetLastError(99);
  EXPECT_EQ(TlsGetValue(index), &here);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_TRUE(TlsFree(index));
}

TEST(PlatformTls, BadOrFreedIndexFailsWithInvalidParameter) {
  for (DWORD bad : {DWORD{TLS_MINIMUM_AVAILABLE * 100}, TLS_OUT_OF_INDEXES}) {
    SetLastError(0);
    EXPECT_EQ(TlsGetValue(bad), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_FALSE(TlsSetValue(bad, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(TlsFree(bad));
  }
  DWORD index = TlsAlloc();
  ASSERT_TRUE(TlsFree(index));
  SetLastError(0);
  EXPECT_EQ(TlsGetValue(index), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(TlsFree(index));
}

TEST(PlatformTls, ReallocatedIndexReadsNullOnEveryThread) {
  std::vector<DWORD> indexes;
  for (int i = 0; i < TLS_MINIMUM_AVAILABLE; ++i) {
    DWORD index = TlsAlloc();
    ASSERT_NE(index, TLS_OUT_OF_INDEXES) << "only " << i << " slots";
    indexes.push_back(index);
  }
  DWORD index = indexes.back();
  int mine = 1, theirs = 2;
  TlsSetValue(index, &mine);
  // A thread that stays alive across the free and the new allocation.
  DWORD step = 0;
  LPVOID seen = &theirs;
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  auto wait_for = [&](DWORD wanted) {
    for (;;) {
      EnterCriticalSection(&cs);
      DWORD now = step;
      LeaveCriticalSection(&cs);
      if (now == wanted) return;
      std::this_thread::yield();
    }
  };
  auto set_step = [&](DWORD value) {
    EnterCriticalSection(&cs);
    step = value;
    LeaveCriticalSection(&cs);
  };
  std::thread t([&] {
    TlsSetValue(index, &theirs);
    set_step(1);
    wait_for(2);
    seen = TlsGetValue(index);
    set_step(3);
  });
  wait_for(1);
  ASSERT_TRUE(TlsFree(index));
  ASSERT_EQ(TlsAlloc(), index);  // the only free slot among the first ones
  set_step(2);
  wait_for(3);
  t.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(TlsGetValue(index), nullptr);
  DeleteCriticalSection(&cs);
  // The reallocated index equals the one already in the vector, so this loop frees it too.
  for (DWORD i : indexes) TlsFree(i);
}
