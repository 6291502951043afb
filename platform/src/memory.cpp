// Process heap and local memory. Every block carries its size in a header so
// that HeapSize and LocalSize can answer it and reallocation can zero-fill.
// Blocks of up to kLargestClassBytes get a capacity rounded up to their
// class and are kept for reuse by the thread that frees them
// (thread_block_cache.h); larger ones are the C library's, of the size asked.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "heap_block.h"
#include "platform/core.h"
#include "platform/settings.h"
#include "thread_block_cache.h"

namespace {

using platform::BlockHeader;
using platform::ClassBytes;
using platform::ClassFor;
using platform::HeaderOf;

int gProcessHeapMarker;
// The least room the C library's reallocation gives back when shrinking a
// block (its smallest block, on 64-bit and 32-bit builds alike).
constexpr size_t kKeptSlack = 32;

// The test filter and its context; read on every allocation.
std::atomic<PlatformAllocationFilter> gAllocationFilter{nullptr};
void* gAllocationFilterContext = nullptr;

bool IsRefused(size_t bytes) {
  PlatformAllocationFilter filter = gAllocationFilter.load(std::memory_order_acquire);
  return filter != nullptr && !filter(bytes, gAllocationFilterContext);
}

bool IsLiveBlock(const BlockHeader* header) {
  return platform::IsLive(header) && platform::ClassOf(header) <= platform::kClassCount;
}

// A block of the class (or of exactly `bytes` for class 0), header
// included, not yet marked: from the thread's cache when it has one, else
// from the C library.
[[gnu::always_inline]] inline BlockHeader* Obtain(size_t bytes, unsigned block_class, bool zero) {
  if (block_class != 0) {
    if (BlockHeader* header = platform::TakeCachedBlock(block_class)) {
      if (zero) std::memset(header + 1, 0, bytes);
      return header;
    }
    bytes = ClassBytes(block_class);
  }
  void* raw = zero ? std::calloc(1, sizeof(BlockHeader) + bytes) : std::malloc(sizeof(BlockHeader) + bytes);
  return static_cast<BlockHeader*>(raw);
}

// Gives up a live block: to the thread's cache when it has room, else to
// the C library.
[[gnu::always_inline]] inline void GiveUp(BlockHeader* header) {
  const unsigned block_class = platform::ClassOf(header);
  if (block_class != 0 && platform::KeepCachedBlock(header, block_class)) return;
  header->magic = 0;
  std::free(header);
}

[[gnu::noinline]] LPVOID Allocate(size_t bytes, bool zero) {
  if (bytes > SIZE_MAX - sizeof(BlockHeader) || IsRefused(bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const unsigned block_class = ClassFor(bytes);
  BlockHeader* header = Obtain(bytes, block_class, zero);
  if (!header) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  platform::MarkLive(header, bytes, block_class);
  return header + 1;
}

LPVOID Reallocate(LPVOID block, size_t bytes, bool zero) {
  if (!block) return Allocate(bytes, zero);
  BlockHeader* header = HeaderOf(block);
  if (!IsLiveBlock(header) || bytes > SIZE_MAX - sizeof(BlockHeader) || IsRefused(bytes)) {
    SetLastError(!IsLiveBlock(header) ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const size_t old_size = header->size;
  const unsigned old_class = platform::ClassOf(header);
  // A size the block already has room for keeps the block where it is when
  // the C library would keep it too (a shrink leaving less than its smallest
  // block behind): only the recorded size changes. Short texts whose length
  // changes by a few characters at a time are resized this way.
  const size_t room = old_class != 0 ? ClassBytes(old_class) : malloc_usable_size(header) - sizeof(BlockHeader);
  if (bytes <= room && room - bytes < kKeptSlack) {
    header->size = bytes;
    if (zero && bytes > old_size) std::memset(reinterpret_cast<char*>(block) + old_size, 0, bytes - old_size);
    return block;
  }
  const unsigned new_class = ClassFor(bytes);
  if (new_class != 0) {
    // Into a class capacity: a block of that class, most often a cached one.
    BlockHeader* moved = Obtain(bytes, new_class, false);
    if (!moved) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    std::memcpy(moved + 1, block, old_size < bytes ? old_size : bytes);
    if (zero && bytes > old_size) std::memset(reinterpret_cast<char*>(moved + 1) + old_size, 0, bytes - old_size);
    platform::MarkLive(moved, bytes, new_class);
    GiveUp(header);
    return moved + 1;
  }
  // Any block, a class one included, is the C library's to resize.
  void* raw = std::realloc(header, sizeof(BlockHeader) + bytes);
  if (!raw) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header = static_cast<BlockHeader*>(raw);
  platform::MarkLive(header, bytes, 0);
  if (zero && bytes > old_size) std::memset(reinterpret_cast<char*>(header + 1) + old_size, 0, bytes - old_size);
  return header + 1;
}

[[gnu::noinline]] BOOL Release(LPVOID block) {
  if (!block) return TRUE;
  BlockHeader* header = HeaderOf(block);
  if (!IsLiveBlock(header)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  GiveUp(header);
  return TRUE;
}

size_t SizeOf(LPCVOID block) {
  if (!block || !IsLiveBlock(HeaderOf(block))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<size_t>(-1);
  }
  return HeaderOf(block)->size;
}

// The common cases of HeapAlloc and HeapFree, which call nothing and so
// save no registers: no filter set and a block the thread kept; a freed
// class block its lists have room for. Anything else goes the general way.
[[gnu::always_inline]] inline LPVOID TakeKept(size_t bytes) {
  if (gAllocationFilter.load(std::memory_order_acquire) != nullptr) return nullptr;
  const unsigned block_class = ClassFor(bytes);
  if (block_class == 0) return nullptr;
  BlockHeader* header = platform::TakeCachedBlock(block_class);
  if (!header) return nullptr;
  platform::MarkLive(header, bytes, block_class);
  return header + 1;
}

[[gnu::always_inline]] inline bool KeepFreed(LPVOID block) {
  if (!block) return false;
  BlockHeader* header = HeaderOf(block);
  if (!IsLiveBlock(header)) return false;
  const unsigned block_class = platform::ClassOf(header);
  return block_class != 0 && platform::KeepCachedBlockNow(header, block_class);
}

}  // namespace

PLATFORM_API HANDLE GetProcessHeap(void) { return &gProcessHeapMarker; }

PLATFORM_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, size_t bytes) {
  if ((flags & HEAP_ZERO_MEMORY) == 0)
    if (LPVOID block = TakeKept(bytes)) return block;
  return Allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0);
}

PLATFORM_API LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, size_t bytes) {
  if (!block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Reallocate(block, bytes, (flags & HEAP_ZERO_MEMORY) != 0);
}

PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block) { return KeepFreed(block) || Release(block); }

PLATFORM_API size_t HeapSize(HANDLE heap, DWORD flags, LPCVOID block) { return SizeOf(block); }

PLATFORM_API HLOCAL LocalAlloc(UINT flags, size_t bytes) {
  if ((flags & LMEM_ZEROINIT) == 0)
    if (HLOCAL block = TakeKept(bytes)) return block;
  return Allocate(bytes, (flags & LMEM_ZEROINIT) != 0);
}

PLATFORM_API HLOCAL LocalReAlloc(HLOCAL block, size_t bytes, UINT flags) {
  if (!block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Reallocate(block, bytes, (flags & LMEM_ZEROINIT) != 0);
}

// Answers null on success and the block when it was not a live block.
PLATFORM_API HLOCAL LocalFree(HLOCAL block) { return KeepFreed(block) || Release(block) ? nullptr : block; }

PLATFORM_API size_t LocalSize(HLOCAL block) {
  size_t size = SizeOf(block);
  return size == static_cast<size_t>(-1) ? 0 : size;
}

PLATFORM_API void PlatformSetAllocationFilter(PlatformAllocationFilter filter, void* context) {
  gAllocationFilterContext = context;
  gAllocationFilter.store(filter, std::memory_order_release);
}

PLATFORM_API size_t PlatformCachedHeapBlocks(void) { return platform::CachedBlockCount(); }
