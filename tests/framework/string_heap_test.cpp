#include "framework/string_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/string.h"

#include "platform/core.h"
#include "support/string_heap_support.h"

namespace {

using HeapFixture = StringHeapTest;

TEST(GrowCapacityTest, Table) {
  struct Case {
    uint32_t needed, current, expected;
  };
  const Case cases[] = {
      {1001, 1000, 1200},  {1099, 1000, 1200},  {1100, 1000, 1500}, {1150, 1000, 1500},
      {1400, 1000, 2000},  {1600, 1000, 3200},  {1002, 0, 2004},    {100000, 1000, 200000},
      // Needed below current wraps the growth: twice needed, never below it.
      {500, 1000, 1000},
      // Would wrap past 32 bits: saturates instead of giving a tiny block.
      {0x80000002u, 0, 0xFFFFFFFFu}, {0xFFFFFE00u, 0x90000000u, 0xFFFFFFFFu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GrowCapacity(c.needed, c.current), c.expected) << c.needed << " over " << c.current;
}

TEST_F(HeapFixture, SizeClassesAndFreshHeader) {
  struct Case {
    uint32_t size, capacity;
  };
  const Case cases[] = {{0, 104},   {1, 104},     {104, 104},   {105, 1000},
                        {1000, 1000}, {1001, 2002}, {1002, 2004}, {5000, 10000}};
  CXStringHeap heap(u"TEST");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The handle is stored byte by byte: put it at an odd address.
    unsigned char record[1 + sizeof(void*)] = {};
    long live = LiveStringBlocks();
    ASSERT_EQ(heap.AllocString(record + 1, c.size), kStringStatusOk);
    auto* data = static_cast<unsigned char*>(LoadStoredHandle(record + 1));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(LiveStringBlocks(), live + 1);
    StringBlockHeader* header = StringBlockOf(data);
    EXPECT_EQ(header->allocator, &heap);
    EXPECT_EQ(header->capacity, c.capacity);
    EXPECT_EQ(header->refCount, 1);
    EXPECT_EQ(header->flags, 0u);
    EXPECT_EQ(header->length, 0u);
    EXPECT_EQ(data[0] | data[1], 0);
    EXPECT_EQ(data[c.capacity] | data[c.capacity + 1], 0);
    // The whole block is writable (the sanitizer build checks the bounds).
    std::memset(data, 0xAB, c.capacity);
    header->refCount = 0;
    heap.FreeString(data);
    EXPECT_EQ(LiveStringBlocks(), live);
  }
}

TEST_F(HeapFixture, BlocksGoStraightBackBeforeTheSwitchIsGiven) {
  CXStringHeap heap(u"TEST");
  long live = LiveStringBlocks();
  void* data = nullptr;
  ASSERT_EQ(heap.AllocString(&data, 80), kStringStatusOk);
  heap.FreeString(data);
  EXPECT_EQ(heap.SmallListCount(), 0);
  EXPECT_EQ(LiveStringBlocks(), live);
}

TEST_F(HeapFixture, FreeListsHoldAtMostTwentyBlocks) {
  struct Case {
    uint32_t size;
    bool small;
  };
  const LONG host_word = 0;  // the heap's own lists serve every call
  SetBlockCacheSwitch(&host_word);
  for (const Case c : {Case{80, true}, Case{600, false}}) {
    SCOPED_TRACE(c.size);
    CXStringHeap heap(u"TEST");
    auto listed = [&] { return c.small ? heap.SmallListCount() : heap.MediumListCount(); };
    long live = LiveStringBlocks();
    std::vector<void*> blocks(kFreeListLimit + 1);
    for (void*& data : blocks) ASSERT_EQ(heap.AllocString(&data, c.size), kStringStatusOk);
    for (void* data : blocks) heap.FreeString(data);
    EXPECT_EQ(listed(), kFreeListLimit);
    // The twenty-first went back to the platform.
    EXPECT_EQ(LiveStringBlocks(), live + kFreeListLimit);
    // The next allocation takes the most recently listed block.
    void* again = nullptr;
    ASSERT_EQ(heap.AllocString(&again, c.size), kStringStatusOk);
    EXPECT_EQ(again, blocks[kFreeListLimit - 1]);
    EXPECT_EQ(listed(), kFreeListLimit - 1);
    EXPECT_EQ(StringBlockOf(again)->refCount, 1);
    heap.FreeString(again);
    heap.Flush();
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(LiveStringBlocks(), live);
  }
}

TEST_F(HeapFixture, ThreadsShareTheOwnListsSafely) {
  const LONG host_word = 0;  // the own lists serve every thread
  SetBlockCacheSwitch(&host_word);
  const long live = LiveStringBlocks();
  constexpr int kThreads = 4;
  constexpr int kRounds = 5000;
  // Half the texts are released where they were made, half handed to
  // whichever thread takes them next; each text is one repeated letter, so
  // a block given to two holders at once shows as a changed text.
  std::mutex pool_lock;
  std::vector<std::unique_ptr<CXString>> pool;
  std::atomic<int> damaged{0};
  auto intact = [](const CXString& s, char16_t letter, size_t length) {
    if (s.Length() != length || s.Data()[length] != 0) return false;
    for (size_t i = 0; i < length; ++i)
      if (s.Data()[i] != letter) return false;
    return true;
  };
  auto work = [&](int thread) {
    for (int round = 0; round < kRounds; ++round) {
      const char16_t letter = static_cast<char16_t>(u'a' + (thread * kRounds + round) % 26);
      const size_t length = round % 3 == 0 ? 300 : 10;  // medium and small blocks
      const std::u16string text(length, letter);
      auto s = std::make_unique<CXString>(text.c_str());
      std::unique_ptr<CXString> taken;
      {
        std::lock_guard<std::mutex> lock(pool_lock);
        if (round % 2 == 0) {
          pool.push_back(std::move(s));
        } else if (!pool.empty()) {
          taken = std::move(pool.back());
          pool.pop_back();
        }
      }
      if (s && !intact(*s, letter, length)) ++damaged;
      if (taken && !intact(*taken, taken->Data()[0], taken->Length())) ++damaged;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
  for (std::thread& t : threads) t.join();
  pool.clear();
  EXPECT_EQ(damaged.load(), 0);
  // The ended threads' lists went back to the platform; the texts released
  // here sit in this thread's lists until the flush.
  ProcessStringHeap()->Flush();
  EXPECT_EQ(LiveStringBlocks(), live);
}

TEST_F(HeapFixture, LargeBlocksAreNeverListed) {
  const LONG host_word = 0;
  SetBlockCacheSwitch(&host_word);
  CXStringHeap heap(u"TEST");
  long live = LiveStringBlocks();
  void* data = nullptr;
  ASSERT_EQ(heap.AllocString(&data, 1002), kStringStatusOk);
  EXPECT_EQ(StringBlockOf(data)->capacity, 2004u);
  EXPECT_EQ(heap.ReturnBlock(data), 0);
  heap.FreeString(data);
  EXPECT_EQ(heap.SmallListCount() + heap.MediumListCount(), 0);
  EXPECT_EQ(LiveStringBlocks(), live);
  EXPECT_EQ(heap.TakeBlock(2004), nullptr);
}

TEST_F(HeapFixture, HostThreadCachesWhileTheHostWordIsSet) {
  DWORD index = TlsAlloc();
  ASSERT_NE(index, TLS_OUT_OF_INDEXES);
  FakeThreadCache cache;
  ASSERT_TRUE(TlsSetValue(index, &cache));
  LONG host_word = 1;
  SetBlockCacheTlsIndex(index);
  SetBlockCacheSwitch(&host_word);
  CXStringHeap heap(u"TEST");

  // The thread's cache is asked first, then the block is made directly.
  void* first = nullptr;
  ASSERT_EQ(heap.AllocString(&first, 80), kStringStatusOk);
  EXPECT_EQ(cache.taken, std::vector<uint32_t>{104});
  // Freeing hands it to the cache; the heap's own lists are not touched.
  heap.FreeString(first);
  EXPECT_EQ(cache.blocks, std::vector<void*>{first});
  EXPECT_EQ(heap.SmallListCount(), 0);
  void* again = nullptr;
  ASSERT_EQ(heap.AllocString(&again, 10), kStringStatusOk);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(cache.blocks.empty());

  // A thread with no cache of its own allocates and frees directly.
  std::thread other([&] {
    long live = LiveStringBlocks();
    void* data = nullptr;
    ASSERT_EQ(heap.AllocString(&data, 80), kStringStatusOk);
    EXPECT_EQ(LiveStringBlocks(), live + 1);
    heap.FreeString(data);
    EXPECT_EQ(LiveStringBlocks(), live);
  });
  other.join();
  EXPECT_EQ(cache.taken.size(), 2u);

  // The word is read at every call: at 0 the heap's own lists serve.
  host_word = 0;
  heap.FreeString(again);
  EXPECT_TRUE(cache.blocks.empty());
  EXPECT_EQ(heap.SmallListCount(), 1);
  heap.Flush();
  TlsFree(index);
}

TEST_F(HeapFixture, ReallocGrowsAndKeepsContents) {
  CXStringHeap heap(u"TEST");
  const char16_t text[] = u"keep me";

  // Directly: the platform block is resized; capacity from GrowCapacity.
  void* data = nullptr;
  ASSERT_EQ(heap.AllocString(&data, 1000), kStringStatusOk);
  std::memcpy(data, text, sizeof text);
  StringBlockOf(data)->length = 7;
  StringBlockOf(data)->flags = kOriginWide;
  ASSERT_EQ(heap.ReallocString(&data, 1001), kStringStatusOk);
  EXPECT_EQ(StringBlockOf(data)->capacity, 1200u);
  EXPECT_EQ(std::memcmp(data, text, sizeof text), 0);
  EXPECT_EQ(StringBlockOf(data)->length, 7u);
  auto* bytes = static_cast<unsigned char*>(data);
  EXPECT_EQ(bytes[1200] | bytes[1201], 0);
  StringBlockOf(data)->refCount = 0;
  heap.FreeString(data);

  // Through the own lists: a listed 1000-byte block takes the contents and
  // the old small block is listed in turn.
  const LONG host_word = 0;
  SetBlockCacheSwitch(&host_word);
  void* spare = nullptr;
  ASSERT_EQ(heap.AllocString(&spare, 1000), kStringStatusOk);
  heap.FreeString(spare);
  void* small = nullptr;
  ASSERT_EQ(heap.AllocString(&small, 100), kStringStatusOk);
  std::memcpy(small, text, sizeof text);
  StringBlockOf(small)->length = 7;
  StringBlockOf(small)->flags = kOriginAnsi;
  void* handle = small;
  ASSERT_EQ(heap.ReallocString(&handle, 120), kStringStatusOk);
  EXPECT_EQ(handle, spare);
  EXPECT_EQ(StringBlockOf(handle)->capacity, 1000u);
  EXPECT_EQ(StringBlockOf(handle)->refCount, 1);
  EXPECT_EQ(StringBlockOf(handle)->length, 7u);
  EXPECT_EQ(StringBlockOf(handle)->flags, kOriginAnsi);
  EXPECT_EQ(std::memcmp(handle, text, 14), 0);
  EXPECT_EQ(heap.SmallListCount(), 1);
  EXPECT_EQ(heap.MediumListCount(), 0);
  heap.FreeString(handle);
  heap.Flush();
}

TEST_F(HeapFixture, FlushSendsEachBlockBackToItsMaker) {
  CountingHeap maker;
  CXStringHeap lister(u"TEST");
  void* small = nullptr;
  void* medium = nullptr;
  ASSERT_EQ(maker.AllocString(&small, 50), kStringStatusOk);
  ASSERT_EQ(maker.AllocString(&medium, 500), kStringStatusOk);
  ASSERT_EQ(lister.ReturnBlock(small), 1);
  ASSERT_EQ(lister.ReturnBlock(medium), 1);
  lister.Flush();
  EXPECT_EQ(maker.freeBlocks, 2);
  EXPECT_EQ(lister.SmallListCount() + lister.MediumListCount(), 0);
}

using TakeFn = void* (*)(CXBlockCache*, uint32_t);
using ReturnFn = int (*)(CXBlockCache*, void*);
using FlushFn = void (*)(CXBlockCache*);
using DeletingFn = void (*)(CXBlockCache*, unsigned);
using ReadyFn = int (*)(CXBlockCache*);
using AllocFn = int (*)(CXBlockCache*, void*, uint32_t);
using FreeFn = void (*)(CXBlockCache*, void*);

void** TableOf(CXBlockCache* object) { return *reinterpret_cast<void***>(object); }

TEST_F(HeapFixture, BlockCacheSlotsThroughRawTable) {
  long live = LiveStringBlocks();
  CXBlockCache* cache = new CXStringHeap(u"TEST");
  void** table = TableOf(cache);
  void* data = nullptr;
  ASSERT_EQ(static_cast<CXStringHeap*>(cache)->AllocString(&data, 10), kStringStatusOk);

  EXPECT_EQ(reinterpret_cast<ReturnFn>(table[1])(cache, data), 1);    // slot 1
  EXPECT_EQ(reinterpret_cast<TakeFn>(table[0])(cache, 1000), nullptr);  // slot 0
  EXPECT_EQ(reinterpret_cast<TakeFn>(table[0])(cache, 104), data);
  EXPECT_EQ(reinterpret_cast<ReturnFn>(table[1])(cache, data), 1);
  reinterpret_cast<FlushFn>(table[2])(cache);  // slot 2
  EXPECT_EQ(LiveStringBlocks(), live);
  EXPECT_EQ(reinterpret_cast<TakeFn>(table[0])(cache, 104), nullptr);
  reinterpret_cast<DeletingFn>(table[3])(cache, 1);  // slot 3 frees the object
}

TEST_F(HeapFixture, StringHeapSlotsThroughRawTable) {
  long live = LiveStringBlocks();
  CountingHeap heap;
  CXBlockCache* object = &heap;
  void** table = TableOf(object);

  EXPECT_EQ(reinterpret_cast<ReadyFn>(table[4])(object), 1);  // slot 4
  void* data = nullptr;
  ASSERT_EQ(reinterpret_cast<AllocFn>(table[5])(object, &data, 40), kStringStatusOk);  // slot 5
  EXPECT_EQ(StringBlockOf(data)->capacity, 104u);
  ASSERT_EQ(reinterpret_cast<AllocFn>(table[6])(object, &data, 400), kStringStatusOk);  // slot 6
  EXPECT_EQ(StringBlockOf(data)->capacity, 1000u);
  EXPECT_EQ(heap.reallocs, 1);
  StringBlockOf(data)->refCount = 0;
  reinterpret_cast<FreeFn>(table[7])(object, data);  // slot 7
  EXPECT_EQ(LiveStringBlocks(), live);
  ASSERT_EQ(heap.AllocString(&data, 40), kStringStatusOk);
  reinterpret_cast<FreeFn>(table[8])(object, data);  // slot 8
  EXPECT_EQ(heap.freeBlocks, 1);
  EXPECT_EQ(LiveStringBlocks(), live);
  reinterpret_cast<DeletingFn>(table[3])(object, 0);  // slot 3 (counted, not freed)
  EXPECT_EQ(heap.destroyed, 1);
}

TEST_F(HeapFixture, HostHeapReplacesTheOwnHeapOnce) {
  ResetProcessStringHeap();
  CXStringHeap* own = ProcessStringHeap();
  EXPECT_STREQ(reinterpret_cast<const char*>(own->Tag()), reinterpret_cast<const char*>(u"TEST"));
  EXPECT_FALSE(ProcessStringHeapIsHostOwned());

  // A text made by the own heap before the host's heap arrives.
  void* early = nullptr;
  ASSERT_EQ(own->AllocString(&early, 20), kStringStatusOk);

  CountingHeap first, second;
  SetHostStringHeap(&first);
  EXPECT_EQ(ProcessStringHeap(), &first);
  EXPECT_TRUE(ProcessStringHeapIsHostOwned());
  SetHostStringHeap(&second);
  EXPECT_EQ(first.destroyed, 0);  // host-owned: never destroyed by us
  EXPECT_EQ(ProcessStringHeap(), &second);

  // Detach leaves a host-owned heap alone.
  DestroyStringHeap();
  EXPECT_EQ(ProcessStringHeap(), nullptr);
  EXPECT_EQ(second.destroyed, 0);

  // The destroyed own heap still takes back the text it made.
  StringBlockOf(early)->refCount = 0;
  StringBlockOf(early)->allocator->FreeString(early);
}

// Blocks made on one thread and freed on another, by threads that come and
// go, leave the live count exact: what a thread kept back for its next
// blocks goes back when it ends.
TEST_F(HeapFixture, BlocksCrossThreadsAndTheCountStaysExact) {
  const long live = LiveStringBlocks();
  std::vector<void*> made(50);
  std::thread maker([&] {
    for (void*& data : made) ASSERT_EQ(ProcessStringHeap()->AllocString(&data, 40), kStringStatusOk);
    EXPECT_EQ(LiveStringBlocks(), live + 50);
  });
  maker.join();
  EXPECT_EQ(LiveStringBlocks(), live + 50);
  std::thread freer([&] {
    for (size_t i = 0; i < made.size(); i += 2) ProcessStringHeap()->FreeString(made[i]);
    EXPECT_EQ(LiveStringBlocks(), live + 25);
  });
  freer.join();
  for (size_t i = 1; i < made.size(); i += 2) ProcessStringHeap()->FreeString(made[i]);
  EXPECT_EQ(LiveStringBlocks(), live);
}

// A heap destroyed while another thread still holds one of its blocks (and
// keeps holds of it for its next blocks) stays until that thread is done
// with it; the sanitizer build sees no use after free and no leak.
TEST_F(HeapFixture, ADestroyedHeapOutlivesAnotherThreadsBlocks) {
  const long live = LiveStringBlocks();
  auto* heap = new CXStringHeap(u"TEST");
  std::promise<void> made, destroyed;
  std::thread user([&] {
    void* data = nullptr;
    ASSERT_EQ(heap->AllocString(&data, 500), kStringStatusOk);
    made.set_value();
    destroyed.get_future().wait();
    std::memset(data, 0x11, 500);
    heap->FreeString(data);
  });
  made.get_future().wait();
  EXPECT_EQ(LiveStringBlocks(), live + 1);
  heap->DeletingDestructor(1);
  destroyed.set_value();
  user.join();
  EXPECT_EQ(LiveStringBlocks(), live);
}

}  // namespace
