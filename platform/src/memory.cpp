// Process heap and local memory. Every block carries its size in a header so
// that HeapSize and LocalSize can answer it and reallocation can zero-fill.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include "platform/core.h"
#include "platform/settings.h"

namespace {

// The header keeps the block after it aligned as malloc aligns its own.
struct alignas(alignof(std::max_align_t)) BlockHeader {
  size_t size;
  uint64_t magic;  // 64 bits on every build, so the mark keeps all its bytes
};
constexpr uint64_t kMagic = 0x51554C4C424C4B31ull;  // marks a live block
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

BlockHeader* HeaderOf(LPCVOID block) {
  return reinterpret_cast<BlockHeader*>(const_cast<void*>(block)) - 1;
}

LPVOID Allocate(size_t bytes, bool zero) {
  if (bytes > SIZE_MAX - sizeof(BlockHeader) || IsRefused(bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* raw = zero ? std::calloc(1, sizeof(BlockHeader) + bytes) : std::malloc(sizeof(BlockHeader) + bytes);
  if (!raw) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(raw);
  header->size = bytes;
  header->magic = kMagic;
  return header + 1;
}

LPVOID Reallocate(LPVOID block, size_t bytes, bool zero) {
  if (!block) return Allocate(bytes, zero);
  BlockHeader* header = HeaderOf(block);
  if (header->magic != kMagic || bytes > SIZE_MAX - sizeof(BlockHeader) || IsRefused(bytes)) {
    SetLastError(header->magic != kMagic ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  size_t old_size = header->size;
  // A size the block already has room for keeps the block where it is when
  // the C library would keep it too (a shrink leaving less than its smallest
  // block behind): only the recorded size changes. Short texts whose length
  // changes by a few characters at a time are resized this way.
  const size_t room = malloc_usable_size(header);
  if (sizeof(BlockHeader) + bytes <= room && room - (sizeof(BlockHeader) + bytes) < kKeptSlack) {
    header->size = bytes;
    if (zero && bytes > old_size) std::memset(reinterpret_cast<char*>(block) + old_size, 0, bytes - old_size);
    return block;
  }
  void* raw = std::realloc(header, sizeof(BlockHeader) + bytes);
  if (!raw) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header = static_cast<BlockHeader*>(raw);
  header->size = bytes;
  if (zero && bytes > old_size) std::memset(reinterpret_cast<char*>(header + 1) + old_size, 0, bytes - old_size);
  return header + 1;
}

BOOL Release(LPVOID block) {
  if (!block) return TRUE;
  BlockHeader* header = HeaderOf(block);
  if (header->magic != kMagic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  header->magic = 0;
  std::free(header);
  return TRUE;
}

size_t SizeOf(LPCVOID block) {
  if (!block || HeaderOf(block)->magic != kMagic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<size_t>(-1);
  }
  return HeaderOf(block)->size;
}

}  // namespace

PLATFORM_API HANDLE GetProcessHeap(void) { return &gProcessHeapMarker; }

PLATFORM_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, size_t bytes) {
  return Allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0);
}

PLATFORM_API LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, size_t bytes) {
  if (!block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Reallocate(block, bytes, (flags & HEAP_ZERO_MEMORY) != 0);
}

PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block) { return Release(block); }

PLATFORM_API size_t HeapSize(HANDLE heap, DWORD flags, LPCVOID block) { return SizeOf(block); }

PLATFORM_API HLOCAL LocalAlloc(UINT flags, size_t bytes) {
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
PLATFORM_API HLOCAL LocalFree(HLOCAL block) { return Release(block) ? nullptr : block; }

PLATFORM_API size_t LocalSize(HLOCAL block) {
  size_t size = SizeOf(block);
  return size == static_cast<size_t>(-1) ? 0 : size;
}

PLATFORM_API void PlatformSetAllocationFilter(PlatformAllocationFilter filter, void* context) {
  gAllocationFilterContext = context;
  gAllocationFilter.store(filter, std::memory_order_release);
}
