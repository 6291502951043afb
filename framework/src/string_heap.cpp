// The string heap, its size classes and free lists, and the library's
// allocation settings that the host gives at binding.
#include "framework/string_heap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/core.h"

namespace {

// The library's process heap and the host's settings.
CXStringHeap* g_processHeap = nullptr;
bool g_hostOwned = false;
DWORD g_tlsIndex = 0;
bool g_tlsIndexGiven = false;
const LONG* g_switchWord = nullptr;

std::atomic<long> g_liveBlocks{0};

StringBlockHeader* HeaderAt(void* data) { return StringBlockOf(data); }

void ClearTerminator(void* data, uint32_t offset) {
  std::memset(static_cast<char*>(data) + offset, 0, 2);
}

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

CXStringHeap::CXStringHeap(const WCHAR* tag) : m_tag(tag) {
  // The slot table, the two free-list heads, their counts and the name, in
  // this order; the fields after them are this implementation's own.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXStringHeap, m_smallHead) == 4);
  static_assert(offsetof(CXStringHeap, m_mediumHead) == 8);
  static_assert(offsetof(CXStringHeap, m_smallCount) == 12);
  static_assert(offsetof(CXStringHeap, m_mediumCount) == 16);
  static_assert(offsetof(CXStringHeap, m_tag) == 20);
#pragma GCC diagnostic pop
#endif
}

CXStringHeap::~CXStringHeap() = default;

uint32_t CXStringHeap::CapacityFor(uint32_t size) {
  if (size <= kSmallBlockCapacity) return kSmallBlockCapacity;
  if (size <= kMediumBlockCapacity) return kMediumBlockCapacity;
  return GrowCapacity(size, 0);
}

CXBlockCache* CXStringHeap::ChooseCache() {
  const LONG* word = g_switchWord;
  if (!word) return nullptr;
  if (__atomic_load_n(word, __ATOMIC_RELAXED) != 0) {
    if (!g_tlsIndexGiven) return nullptr;
    // Looking up the cache must not disturb the caller's last error.
    DWORD error = GetLastError();
    auto* cache = static_cast<CXBlockCache*>(TlsGetValue(g_tlsIndex));
    SetLastError(error);
    return cache;
  }
  // A destroyed heap lists nothing more: its blocks go back to the platform.
  return m_destroyed ? nullptr : this;
}

void* CXStringHeap::TakeBlock(uint32_t size) {
  void** head;
  int32_t* count;
  if (size == kSmallBlockCapacity) {
    head = &m_smallHead;
    count = &m_smallCount;
  } else if (size == kMediumBlockCapacity) {
    head = &m_mediumHead;
    count = &m_mediumCount;
  } else {
    return nullptr;
  }
  void* data = *head;
  if (!data) return nullptr;
  *head = HeaderAt(data)->nextFree;
  --*count;
  return data;
}

int CXStringHeap::ReturnBlock(void* data) {
  StringBlockHeader* header = HeaderAt(data);
  void** head;
  int32_t* count;
  if (header->capacity == kSmallBlockCapacity) {
    head = &m_smallHead;
    count = &m_smallCount;
  } else if (header->capacity == kMediumBlockCapacity) {
    head = &m_mediumHead;
    count = &m_mediumCount;
  } else {
    return 0;
  }
  if (*count >= kFreeListLimit) return 0;
  header->nextFree = *head;
  *head = data;
  ++*count;
  return 1;
}

void CXStringHeap::FlushList(void*& head, int32_t& count) {
  while (head) {
    void* data = head;
    StringBlockHeader* header = HeaderAt(data);
    head = header->nextFree;
    // A block listed here may have been made by another heap: its maker frees it.
    header->allocator->FreeBlock(data);
  }
  count = 0;
}

void CXStringHeap::Flush() {
  FlushList(m_smallHead, m_smallCount);
  FlushList(m_mediumHead, m_mediumCount);
}

void CXStringHeap::DeletingDestructor(unsigned flags) {
  if (m_destroyed) return;
  Flush();
  m_destroyed = true;
  m_freeObject = (flags & 1u) != 0;
  DropHold();
}

void CXStringHeap::DropHold() {
  if (m_holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  const bool freeObject = m_freeObject;
  this->~CXStringHeap();
  if (freeObject) ::operator delete(static_cast<void*>(this));
}

int CXStringHeap::IsReady() { return 1; }

void* CXStringHeap::AllocateBlock(uint32_t capacity) {
  auto* header = static_cast<StringBlockHeader*>(
      HeapAlloc(GetProcessHeap(), 0, size_t{capacity} + kStringBlockOverhead));
  if (!header) return nullptr;
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  m_holds.fetch_add(1, std::memory_order_relaxed);
  header->allocator = this;
  header->capacity = capacity;
  return StringBlockData(header);
}

int CXStringHeap::AllocString(void* handle, uint32_t size) {
  const uint32_t capacity = CapacityFor(size);
  void* data = nullptr;
  if (CXBlockCache* cache = ChooseCache()) data = cache->TakeBlock(capacity);
  // A cached block keeps the allocator and capacity of its header.
  if (!data) data = AllocateBlock(capacity);
  if (!data) return kStringStatusOutOfMemory;
  StringBlockHeader* header = HeaderAt(data);
  header->nextFree = nullptr;
  header->refCount = 1;
  header->flags = 0;
  header->length = 0;
  ClearTerminator(data, 0);
  ClearTerminator(data, header->capacity);
  StoreStoredHandle(handle, data);
  return kStringStatusOk;
}

int CXStringHeap::ReallocString(void* handle, uint32_t size) {
  void* oldData = LoadStoredHandle(handle);
  if (!oldData) return AllocString(handle, size);
  StringBlockHeader* old = HeaderAt(oldData);
  // A block that already holds the size is left as it is (never shrunk
  // below its contents).
  if (size <= old->capacity) return kStringStatusOk;
  uint32_t capacity = size <= kSmallBlockCapacity    ? kSmallBlockCapacity
                      : size <= kMediumBlockCapacity ? kMediumBlockCapacity
                                                     : GrowCapacity(size, old->capacity);
  if (CXBlockCache* cache = ChooseCache()) {
    if (void* data = cache->TakeBlock(capacity)) {
      StringBlockHeader* header = HeaderAt(data);
      header->nextFree = nullptr;
      header->refCount = 1;
      header->flags = old->flags;
      header->length = old->length;
      // The old length counted as characters, bounded by both capacities.
      size_t bytes = std::min<uint64_t>({uint64_t{old->length} * 2, old->capacity, header->capacity});
      std::memcpy(data, oldData, bytes);
      old->nextFree = nullptr;
      old->refCount = 0;
      FreeString(oldData);
      ClearTerminator(data, header->capacity);
      StoreStoredHandle(handle, data);
      return kStringStatusOk;
    }
  }
  auto* header = static_cast<StringBlockHeader*>(
      HeapReAlloc(GetProcessHeap(), 0, old, size_t{capacity} + kStringBlockOverhead));
  if (!header) return kStringStatusOutOfMemory;
  header->capacity = capacity;
  void* data = StringBlockData(header);
  ClearTerminator(data, capacity);
  StoreStoredHandle(handle, data);
  return kStringStatusOk;
}

void CXStringHeap::FreeString(void* data) {
  if (!data) return;
  if (CXBlockCache* cache = ChooseCache())
    if (cache->ReturnBlock(data)) return;
  FreeDirect(data);
}

void CXStringHeap::FreeBlock(void* data) {
  if (data) FreeDirect(data);
}

void CXStringHeap::FreeDirect(void* data) {
  HeapFree(GetProcessHeap(), 0, HeaderAt(data));
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  DropHold();
}

// ---- process heap and settings ----

int CreateStringHeap(const WCHAR* tag) {
  if (g_processHeap && !g_hostOwned) g_processHeap->DeletingDestructor(1);
  g_processHeap = new (std::nothrow) CXStringHeap(tag);
  g_hostOwned = false;
  return g_processHeap ? 1 : 0;
}

void DestroyStringHeap() {
  if (g_processHeap && !g_hostOwned) g_processHeap->DeletingDestructor(1);
  g_processHeap = nullptr;
  g_hostOwned = false;
}

CXStringHeap* ProcessStringHeap() { return g_processHeap; }

bool ProcessStringHeapIsHostOwned() { return g_hostOwned; }

void SetBlockCacheTlsIndex(DWORD index) {
  g_tlsIndex = index;
  g_tlsIndexGiven = true;
}

void SetBlockCacheSwitch(const LONG* word) { g_switchWord = word; }

void SetHostStringHeap(CXStringHeap* heap) {
  if (g_processHeap && !g_hostOwned) g_processHeap->DeletingDestructor(1);
  g_processHeap = heap;
  g_hostOwned = true;
}

long LiveStringBlocks() { return g_liveBlocks.load(std::memory_order_relaxed); }
