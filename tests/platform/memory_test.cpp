#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/core.h"
#include "platform/settings.h"

namespace {

// What the C library holds for live blocks, every thread's included.
size_t BytesInUse() { return mallinfo2().uordblks; }

BOOL RefuseAll(size_t, void*) { return FALSE; }

}  // namespace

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

// A small freed block stays with the thread that freed it; blocks move
// freely between threads all the same, and a block is freed once only.
TEST(PlatformMemory, BlocksFreedOnAnotherThreadStayUsable) {
  const HANDLE heap = GetProcessHeap();
  std::vector<void*> made;
  for (int i = 0; i < 8; ++i) {
    made.push_back(HeapAlloc(heap, 0, 100));
    ASSERT_NE(made.back(), nullptr);
  }
  void* remade[8] = {};
  std::thread other([&] {
    for (void* block : made) EXPECT_TRUE(HeapFree(heap, 0, block));
    for (void*& block : remade) {
      block = HeapAlloc(heap, HEAP_ZERO_MEMORY, 90);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(HeapSize(heap, 0, block), 90u);
      const auto* bytes = static_cast<const unsigned char*>(block);
      for (int i = 0; i < 90; ++i) ASSERT_EQ(bytes[i], 0) << "at " << i;
      std::memset(block, 0x33, 90);
    }
  });
  other.join();
  // Made there, grown and freed here.
  for (void*& block : remade) {
    block = HeapReAlloc(heap, 0, block, 3000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(block)[89], 0x33);
    EXPECT_TRUE(HeapFree(heap, 0, block));
  }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // A block kept for reuse is no live block: a second free is refused.
  void* block = HeapAlloc(heap, 0, 40);
  ASSERT_TRUE(HeapFree(heap, 0, block));
  if (PlatformCachedHeapBlocks() > 0) {
    SetLastError(0);
    EXPECT_FALSE(HeapFree(heap, 0, block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
#endif
}

// An ending thread gives the blocks it kept back to the C library.
TEST(PlatformMemory, AnEndingThreadGivesItsBlocksBack) {
  constexpr int kBlocks = 40;
  constexpr size_t kSize = 1000;
  const size_t before = BytesInUse();
  size_t kept = 0;
  std::thread other([&] {
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(HeapAlloc(GetProcessHeap(), 0, kSize));
    for (void* block : blocks) HeapFree(GetProcessHeap(), 0, block);
    kept = PlatformCachedHeapBlocks();
  });
  other.join();
  // What the thread kept amounts to far more than what may be in use now
  // for reasons of the C library's own.
  EXPECT_LT(BytesInUse(), before + kSize * 4);
  if (kept == 0) GTEST_SKIP() << "this build keeps no blocks";
  EXPECT_GE(kept * kSize, kSize * 16);
}

// The test filter is asked even when a kept block could serve the call.
TEST(PlatformMemory, TheFilterRefusesEvenWithKeptBlocks) {
  const HANDLE heap = GetProcessHeap();
  void* spare = HeapAlloc(heap, 0, 64);
  void* grown = HeapAlloc(heap, 0, 16);
  ASSERT_NE(spare, nullptr);
  ASSERT_NE(grown, nullptr);
  ASSERT_TRUE(HeapFree(heap, 0, spare));
  PlatformSetAllocationFilter(&RefuseAll, nullptr);
  SetLastError(0);
  EXPECT_EQ(HeapAlloc(heap, 0, 64), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(LocalAlloc(LMEM_FIXED, 64), nullptr);
  EXPECT_EQ(HeapReAlloc(heap, 0, grown, 64), nullptr);
  PlatformSetAllocationFilter(nullptr, nullptr);
  // The refused resize left the block as it was.
  EXPECT_EQ(HeapSize(heap, 0, grown), 16u);
  EXPECT_TRUE(HeapFree(heap, 0, grown));
}

TEST(PlatformLastError, IsPerThread) {
  SetLastError(5);
  DWORD other = 1;
  std::thread t([&] { other = GetLastError(); SetLastError(7); });
  t.join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), 5u);
}
