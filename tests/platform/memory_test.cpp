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

// Each resize, in place or moved, records the new size and keeps the bytes
// both sizes share; growth is zeroed on request.
TEST(PlatformMemory, ResizingKeepsContentsAndRecordsTheNewSize) {
  const size_t sizes[] = {10, 12, 9, 30, 1000, 990, 10, 11, 2};
  auto* p = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), 0, 4));
  ASSERT_NE(p, nullptr);
  std::memset(p, 0x5A, 4);
  size_t size = 4;
  for (size_t next : sizes) {
    p = static_cast<unsigned char*>(HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, p, next));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, p), next);
    for (size_t i = 0; i < next; ++i) {
      ASSERT_EQ(p[i], i < size ? 0x5A : 0) << "at " << i << " of " << next;
    }
    std::memset(p, 0x5A, next);
    size = next;
  }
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
