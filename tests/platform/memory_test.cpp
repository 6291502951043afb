#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/core.h"

TEST(PlatformMemory, HeapBlocksKnowTheirSizeAndZeroOnRequest) {
  auto* p = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 10));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, p), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0);
  std::memset(p, 0xAB, 10);
  p = static_cast<unsigned char*>(HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, p, 20));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[9], 0xAB);
  EXPECT_EQ(p[10], 0);
  EXPECT_EQ(p[19], 0);
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, p));
}

TEST(PlatformMemory, LocalFreeAnswersNullOnSuccess) {
  HLOCAL p = LocalAlloc(LPTR, 8);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(LocalSize(p), 8u);
  EXPECT_EQ(LocalFree(p), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

TEST(PlatformMemory, HugeRequestFailsWithOutOfMemory) {
  SetLastError(0);
  EXPECT_EQ(LocalAlloc(LMEM_FIXED, SIZE_MAX - 4), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(PlatformLastError, IsPerThread) {
  SetLastError(5);
  DWORD other = 1;
  std::thread t([&] { other = GetLastError(); SetLastError(7); });
  t.join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), 5u);
}
