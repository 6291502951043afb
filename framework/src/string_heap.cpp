// The string heap, its size classes and free lists, and the library's
// allocation settings that the host gives at binding.
#include "framework/string_heap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "framework/allocation_failures.h"
#include "platform/core.h"
#include "string_heap_holds.h"
#include "thread_exit_key.h"

namespace {

// The host's settings.
bool gHostOwned = false;
DWORD gTlsIndex = 0;
bool gTlsIndexGiven = false;
const LONG* gSwitchWord = nullptr;

// Every heap of the library, for LiveStringBlocks.
std::mutex gHeapsLock;
CXStringHeap* gFirstHeap = nullptr;
std::atomic<uint64_t> gNextSerial{1};

// The platform's process heap never changes; asked once (on first use, as a
// library's attach may make blocks before this file's globals are set up),
// so that making and freeing a block directly costs one platform call, not two.
HANDLE PlatformHeap() {
  static const HANDLE heap = GetProcessHeap();
  return heap;
}

StringBlockHeader* HeaderAt(void* data) { return StringBlockOf(data); }

void ClearTerminator(void* data, uint32_t offset) {
  std::memset(static_cast<char*>(data) + offset, 0, 2);
}

// Which list of a pair holds blocks of this capacity; -1 for none.
[[gnu::always_inline]] inline int ListIndex(uint32_t capacity) {
  return capacity == kSmallBlockCapacity ? 0 : capacity == kMediumBlockCapacity ? 1 : -1;
}

[[gnu::always_inline]] inline void* PopBlock(BlockLists& lists, int which) {
  void* data = lists.heads[which];
  if (!data) return nullptr;
  lists.heads[which] = HeaderAt(data)->nextFree;
  --lists.counts[which];
  return data;
}

[[gnu::always_inline]] inline bool PushBlock(BlockLists& lists, int which, void* data) {
  if (lists.counts[which] >= kFreeListLimit) return false;
  HeaderAt(data)->nextFree = lists.heads[which];
  lists.heads[which] = data;
  ++lists.counts[which];
  return true;
}

// Frees every block of the lists through its maker (a block listed here may
// have been made by another heap); the lists are empty afterwards.
void FreeListed(BlockLists lists) {
  for (void* data : lists.heads) {
    while (data) {
      StringBlockHeader* header = HeaderAt(data);
      void* next = header->nextFree;
      header->allocator->FreeBlock(data);
      data = next;
    }
  }
}

// One thread's lists and the heap they serve. Plain thread-local data: the
// thread that owns it is the only one to touch it, so it needs no lock. The
// heap is only compared, never followed: the lists keep their blocks, and
// each block keeps its maker alive.
struct ThreadBlockLists {
  BlockLists lists;
  const CXStringHeap* heap = nullptr;
  uint64_t serial = 0;
  bool exitHookSet = false;
};
// In the static thread-local block (initial-exec) rather than the dynamic
// one: a component library is opened and closed at run time, and the
// dynamic block of a closed library leaves stale entries behind that a
// thread's later reads (and the leak checker's scan) trip over. The lists
// are small enough for the room the loader keeps for such libraries, and
// each access is then a plain read.
[[gnu::tls_model("initial-exec")]] thread_local ThreadBlockLists gThreadLists;

bool IsEmpty(const BlockLists& lists) { return lists.counts[0] == 0 && lists.counts[1] == 0; }

// Gives a thread's blocks back to their makers; the lists then serve no heap.
void FlushThreadLists(ThreadBlockLists& own) {
  BlockLists blocks = own.lists;
  own.lists = BlockLists{};
  own.heap = nullptr;
  FreeListed(blocks);
}

// Runs when a thread that used its lists ends. The key lives as long as the
// library: a thread that ends after the library is gone runs nothing of it.
void FlushEndingThread(void* lists) { FlushThreadLists(*static_cast<ThreadBlockLists*>(lists)); }

ThreadExitKey gThreadExit(&FlushEndingThread);

}  // namespace

uint32_t GrowCapacity(uint32_t needed, uint32_t current) {
  const uint32_t growth = needed - current;
  uint64_t capacity;
  if (growth < current / 10)
    capacity = uint64_t{current} + current / 5;
  else if (growth < current / 5)
    capacity = uint64_t{current} + current / 2;
  else if (growth < current / 2)
    capacity = 2 * uint64_t{current};
  else
    capacity = 2 * uint64_t{needed};
  return static_cast<uint32_t>(std::min<uint64_t>(capacity, UINT32_MAX));
}

CXStringHeap::CXStringHeap(const WCHAR* tag)
    : m_tag(tag), m_serial(gNextSerial.fetch_add(1, std::memory_order_relaxed)) {
  // The slot table, the two free-list heads, their counts and the name, in
  // this order; the fields after them are this implementation's own.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXStringHeap, m_shared) == 4);
  static_assert(offsetof(BlockLists, counts) == 8 && sizeof(BlockLists) == 16);
  static_assert(offsetof(CXStringHeap, m_tag) == 20);
#pragma GCC diagnostic pop
#endif
  std::lock_guard<std::mutex> lock(gHeapsLock);
  m_nextHeap = gFirstHeap;
  if (gFirstHeap) gFirstHeap->m_previousHeap = this;
  gFirstHeap = this;
}

CXStringHeap::~CXStringHeap() {
  // The calling thread's lists may still serve this heap; blocks of other
  // threads' lists keep their own makers.
  if (ThreadListsIfServing()) FlushThreadLists(gThreadLists);
  ForgetThreadCredits();
  std::lock_guard<std::mutex> lock(gHeapsLock);
  if (m_previousHeap) m_previousHeap->m_nextHeap = m_nextHeap; else gFirstHeap = m_nextHeap;
  if (m_nextHeap) m_nextHeap->m_previousHeap = m_previousHeap;
}

uint32_t CXStringHeap::CapacityFor(uint32_t size) {
  if (size <= kSmallBlockCapacity) return kSmallBlockCapacity;
  if (size <= kMediumBlockCapacity) return kMediumBlockCapacity;
  return GrowCapacity(size, 0);
}

[[gnu::always_inline]] inline CXBlockCache* CXStringHeap::ChooseCache() {
  const LONG* word = gSwitchWord;
  if (!word) return nullptr;
  if (__atomic_load_n(word, __ATOMIC_RELAXED) != 0) {
    if (!gTlsIndexGiven) return nullptr;
    // Looking up the cache must not disturb the caller's last error.
    DWORD error = GetLastError();
    auto* cache = static_cast<CXBlockCache*>(TlsGetValue(gTlsIndex));
    if (error != ERROR_SUCCESS) SetLastError(error);
    return cache;
  }
  // A destroyed heap lists nothing more: its blocks go back to the platform.
  return m_destroyed.load(std::memory_order_relaxed) ? nullptr : this;
}

[[gnu::always_inline]] inline const BlockLists* CXStringHeap::ThreadListsIfServing() const {
  const ThreadBlockLists& own = gThreadLists;
  return own.heap == this && own.serial == m_serial ? &own.lists : nullptr;
}

[[gnu::always_inline]] inline BlockLists* CXStringHeap::ThreadLists() {
  ThreadBlockLists& own = gThreadLists;
  if (own.heap == this && own.serial == m_serial) return &own.lists;
  if (!IsEmpty(own.lists)) return nullptr;
  own.heap = this;
  own.serial = m_serial;
  if (!own.exitHookSet) {
    own.exitHookSet = true;
    gThreadExit.Watch(&own);
  }
  return &own.lists;
}

[[gnu::always_inline]] inline void* CXStringHeap::TakeOwn(uint32_t size) {
  const int which = ListIndex(size);
  if (which < 0) return nullptr;
  if (BlockLists* lists = ThreadLists()) return PopBlock(*lists, which);
  std::lock_guard<std::mutex> lock(m_sharedLock);
  return PopBlock(m_shared, which);
}

[[gnu::always_inline]] inline int CXStringHeap::ReturnOwn(void* data) {
  const int which = ListIndex(HeaderAt(data)->capacity);
  if (which < 0) return 0;
  if (BlockLists* lists = ThreadLists()) return PushBlock(*lists, which, data) ? 1 : 0;
  std::lock_guard<std::mutex> lock(m_sharedLock);
  return PushBlock(m_shared, which, data) ? 1 : 0;
}

// Slots 0 and 1, most often called on a heap that is a thread's cache:
// the calling thread's lists serving this heap are the short path, which
// saves no registers; anything else goes the general way.
void* CXStringHeap::TakeBlock(uint32_t size) {
  const int which = ListIndex(size);
  if (which < 0) return nullptr;
  if (const BlockLists* lists = ThreadListsIfServing()) return PopBlock(*const_cast<BlockLists*>(lists), which);
  return TakeOwnAnyWay(size);
}

int CXStringHeap::ReturnBlock(void* data) {
  const int which = ListIndex(HeaderAt(data)->capacity);
  if (which < 0) return 0;
  const BlockLists* lists = ThreadListsIfServing();
  if (lists && PushBlock(*const_cast<BlockLists*>(lists), which, data)) return 1;
  return ReturnOwnAnyWay(data);
}

void* CXStringHeap::TakeOwnAnyWay(uint32_t size) { return TakeOwn(size); }

int CXStringHeap::ReturnOwnAnyWay(void* data) { return ReturnOwn(data); }

int32_t CXStringHeap::ListCount(int which) const {
  int32_t count = 0;
  if (const BlockLists* lists = ThreadListsIfServing()) count = lists->counts[which];
  std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(m_sharedLock));
  return count + m_shared.counts[which];
}

int32_t CXStringHeap::SmallListCount() const { return ListCount(0); }

int32_t CXStringHeap::MediumListCount() const { return ListCount(1); }

void CXStringHeap::Flush() {
  if (ThreadListsIfServing()) FlushThreadLists(gThreadLists);
  BlockLists shared;
  {
    std::lock_guard<std::mutex> lock(m_sharedLock);
    shared = m_shared;
    m_shared = BlockLists{};
  }
  // Freed outside the lock: a block's maker may be this heap.
  FreeListed(shared);
}

void CXStringHeap::DeletingDestructor(unsigned flags) {
  if (m_destroyed.load(std::memory_order_relaxed)) return;
  Flush();
  m_destroyed.store(true, std::memory_order_relaxed);
  m_freeObject = (flags & 1u) != 0;
  GiveBackThreadCredits();
  DropHolds(1);
}

void CXStringHeap::DropHolds(int32_t count) {
  if (m_holds.fetch_sub(count, std::memory_order_acq_rel) != count) return;
  const bool free_object = m_freeObject;
  this->~CXStringHeap();
  if (free_object) ::operator delete(static_cast<void*>(this));
}

bool CXStringHeap::IsReady() { return true; }

// A hold for a new block: one of the calling thread's credits when it keeps
// this heap's (string_heap_holds.h).
[[gnu::always_inline]] inline void CXStringHeap::TakeHold() {
  framework::ThreadHolds& own = framework::gThreadHolds;
  const int32_t credits = own.credits.load(std::memory_order_relaxed);
  if (own.heap == this && own.serial == m_serial && credits > 0) {
    own.credits.store(credits - 1, std::memory_order_relaxed);
    return;
  }
  TakeHoldsForThread();
}

// The hold of a freed block: a credit of the calling thread when it keeps
// this heap's, with a batch going back once it keeps two.
[[gnu::always_inline]] inline void CXStringHeap::GiveHold() {
  framework::ThreadHolds& own = framework::gThreadHolds;
  if (own.heap == this && own.serial == m_serial) {
    int32_t credits = own.credits.load(std::memory_order_relaxed) + 1;
    if (credits > 2 * framework::kHoldBatch) {
      // The thread still keeps credits afterwards, so the count stays above 0.
      m_holds.fetch_sub(framework::kHoldBatch, std::memory_order_release);
      credits -= framework::kHoldBatch;
    }
    own.credits.store(credits, std::memory_order_relaxed);
    return;
  }
  DropHolds(1);
}

[[gnu::always_inline]] inline void* CXStringHeap::AllocateBlock(uint32_t capacity) {
  auto* header = static_cast<StringBlockHeader*>(
      HeapAlloc(PlatformHeap(), 0, size_t{capacity} + kStringBlockOverhead));
  if (!header) {
    NoteAllocationFailure();
    return nullptr;
  }
  TakeHold();
  header->allocator = this;
  header->capacity = capacity;
  return StringBlockData(header);
}

// The common case first: with the host word at 0, a block of a class
// capacity taken from the calling thread's lists when they serve this heap.
// It needs none of the registers the other paths save, so it stays short;
// anything else goes to the general path, which makes the same choice again.
[[gnu::always_inline]] inline BlockLists* CXStringHeap::ServingThreadLists() {
  const LONG* word = gSwitchWord;
  if (!word || __atomic_load_n(word, __ATOMIC_RELAXED) != 0 || m_destroyed.load(std::memory_order_relaxed))
    return nullptr;
  ThreadBlockLists& own = gThreadLists;
  return own.heap == this && own.serial == m_serial ? &own.lists : nullptr;
}

int CXStringHeap::AllocString(void* handle, uint32_t size) {
  const int which = size <= kSmallBlockCapacity ? 0 : size <= kMediumBlockCapacity ? 1 : -1;
  if (!gSwitchWord) return AllocStringDirect(handle, size);
  BlockLists* lists = which >= 0 ? ServingThreadLists() : nullptr;
  void* data = lists ? PopBlock(*lists, which) : nullptr;
  if (!data) return AllocStringAnyWay(handle, size);
  InitNewBlock(handle, data);
  return kStringStatusOk;
}

// Before the host's switch: every block straight from the platform.
int CXStringHeap::AllocStringDirect(void* handle, uint32_t size) {
  void* data = AllocateBlock(CapacityFor(size));
  if (!data) return kStringStatusOutOfMemory;
  InitNewBlock(handle, data);
  return kStringStatusOk;
}

void CXStringHeap::InitNewBlock(void* handle, void* data) {
  StringBlockHeader* header = HeaderAt(data);
  header->nextFree = nullptr;  // the whole link word, then the count in it
  header->refCount = 1;
  header->flags = 0;
  header->length = 0;
  ClearTerminator(data, 0);
  ClearTerminator(data, header->capacity);
  StoreStoredHandle(handle, data);
}

int CXStringHeap::AllocStringAnyWay(void* handle, uint32_t size) {
  const uint32_t capacity = CapacityFor(size);
  void* data = nullptr;
  if (CXBlockCache* cache = ChooseCache()) data = cache == this ? TakeOwn(capacity) : cache->TakeBlock(capacity);
  // A cached block keeps the allocator and capacity of its header.
  if (!data) data = AllocateBlock(capacity);
  if (!data) return kStringStatusOutOfMemory;
  InitNewBlock(handle, data);
  return kStringStatusOk;
}

int CXStringHeap::ReallocString(void* handle, uint32_t size) {
  void* old_data = LoadStoredHandle(handle);
  if (!old_data) return AllocString(handle, size);
  StringBlockHeader* old = HeaderAt(old_data);
  // A block that already holds the size is left as it is (never shrunk
  // below its contents).
  if (size <= old->capacity) return kStringStatusOk;
  uint32_t capacity = size <= kSmallBlockCapacity    ? kSmallBlockCapacity
                      : size <= kMediumBlockCapacity ? kMediumBlockCapacity
                                                     : GrowCapacity(size, old->capacity);
  if (CXBlockCache* cache = ChooseCache()) {
    if (void* data = cache == this ? TakeOwn(capacity) : cache->TakeBlock(capacity)) {
      StringBlockHeader* header = HeaderAt(data);
      header->nextFree = nullptr;
      header->refCount = 1;
      header->flags = old->flags;
      header->length = old->length;
      // The old length counted as characters, bounded by both capacities.
      size_t bytes = std::min<uint64_t>({uint64_t{old->length} * 2, old->capacity, header->capacity});
      std::memcpy(data, old_data, bytes);
      old->nextFree = nullptr;
      old->refCount = 0;
      FreeString(old_data);
      ClearTerminator(data, header->capacity);
      StoreStoredHandle(handle, data);
      return kStringStatusOk;
    }
  }
  auto* header = static_cast<StringBlockHeader*>(
      HeapReAlloc(PlatformHeap(), 0, old, size_t{capacity} + kStringBlockOverhead));
  if (!header) {
    NoteAllocationFailure();
    return kStringStatusOutOfMemory;
  }
  header->capacity = capacity;
  void* data = StringBlockData(header);
  ClearTerminator(data, capacity);
  StoreStoredHandle(handle, data);
  return kStringStatusOk;
}

void CXStringHeap::FreeString(void* data) {
  if (!data) return;
  if (!gSwitchWord) return FreeStringDirect(data);
  const int which = ListIndex(HeaderAt(data)->capacity);
  BlockLists* lists = which >= 0 ? ServingThreadLists() : nullptr;
  if (!lists || !PushBlock(*lists, which, data)) FreeStringAnyWay(data);
}

void CXStringHeap::FreeStringAnyWay(void* data) {
  if (CXBlockCache* cache = ChooseCache())
    if (cache == this ? ReturnOwn(data) : cache->ReturnBlock(data)) return;
  FreeDirect(data);
}

// Slot 7 before the host's switch.
void CXStringHeap::FreeStringDirect(void* data) { FreeDirect(data); }

void CXStringHeap::FreeBlock(void* data) {
  if (data) FreeDirect(data);
}

[[gnu::always_inline]] inline void CXStringHeap::FreeDirect(void* data) {
  HeapFree(PlatformHeap(), 0, HeaderAt(data));
  GiveHold();
}

// ---- process heap and settings ----

CXStringHeap* gProcessHeap = nullptr;

int CreateStringHeap(const WCHAR* tag) {
  if (gProcessHeap && !gHostOwned) gProcessHeap->DeletingDestructor(1);
  gProcessHeap = NotedIfNull(new (std::nothrow) CXStringHeap(tag));
  gHostOwned = false;
  return gProcessHeap ? 1 : 0;
}

void DestroyStringHeap() {
  if (gProcessHeap && !gHostOwned) gProcessHeap->DeletingDestructor(1);
  gProcessHeap = nullptr;
  gHostOwned = false;
}

bool ProcessStringHeapIsHostOwned() { return gHostOwned; }

void SetBlockCacheTlsIndex(DWORD index) {
  gTlsIndex = index;
  gTlsIndexGiven = true;
}

void SetBlockCacheSwitch(const LONG* word) { gSwitchWord = word; }

void SetHostStringHeap(CXStringHeap* heap) {
  if (gProcessHeap && !gHostOwned) gProcessHeap->DeletingDestructor(1);
  gProcessHeap = heap;
  gHostOwned = true;
}

long LiveStringBlocks() {
  std::lock_guard<std::mutex> lock(gHeapsLock);
  long live = 0;
  for (CXStringHeap* heap = gFirstHeap; heap; heap = heap->m_nextHeap) {
    // Every hold but the one of a heap not yet destroyed is a block.
    const bool destroyed = heap->m_destroyed.load(std::memory_order_relaxed);
    live += heap->m_holds.load(std::memory_order_relaxed) - (destroyed ? 0 : 1);
  }
  return live - framework::ListedCredits();
}
