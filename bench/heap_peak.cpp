/*
 * Replaces the C allocation functions for the whole process and passes each call on to glibc's own
 * entry points. While gMeasuring is set, the wrappers add and subtract usable block sizes in
 * gLive, and Grow raises gPeak to match. Start zeroes both counts, so the result is relative to
 * that moment; freeing a block made earlier can take gLive below zero.
 */
#include "heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> gMeasuring{false};
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

void Grow(int64_t bytes) {
  // fetch_add answers the old count, so bytes is added again to get the new one.
  int64_t live = gLive.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  int64_t peak = gPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this thread has stored its count or
  // another has stored one at least as high.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void Allocated(void* block) {
  if (block != nullptr && gMeasuring.load(std::memory_order_relaxed))
    Grow(static_cast<int64_t>(malloc_usable_size(block)));
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  void* block = __libc_malloc(size);
  Allocated(block);
  return block;
}

void* calloc(size_t count, size_t size) {
  void* block = __libc_calloc(count, size);
  Allocated(block);
  return block;
}

void free(void* block) {
  // The size has to be read before the block is given back.
  if (block != nullptr && gMeasuring.load(std::memory_order_relaxed))
    gLive.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  __libc_free(block);
}

void* realloc(void* block, size_t size) {
  if (!gMeasuring.load(std::memory_order_relaxed)) return __libc_realloc(block, size);
  // Taken first, because the old block may be gone after the call. Only the difference is counted:
  // growing from 100 to 160 usable bytes adds 60.
  int64_t before = block != nullptr ? static_cast<int64_t>(malloc_usable_size(block)) : 0;
  void* moved = __libc_realloc(block, size);
  if (moved != nullptr) {
    Grow(static_cast<int64_t>(malloc_usable_size(moved)) - before);
  } else if (block != nullptr && size == 0) {
    gLive.fetch_sub(before, std::memory_order_relaxed);  // freed
  }
  return moved;
}

void* memalign(size_t alignment, size_t size) {
  void* block = __libc_memalign(alignment, size);
  Allocated(block);
  return block;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"

void HeapPeakStart() {
  gLive.store(0, std::memory_order_relaxed);
  gPeak.store(0, std::memory_order_relaxed);
  gMeasuring.store(true, std::memory_order_seq_cst);
}

int64_t HeapPeakStop() {
  gMeasuring.store(false, std::memory_order_seq_cst);
  return gPeak.load(std::memory_order_relaxed);
}

void* UncountedMalloc(size_t size) { return __libc_malloc(size); }

void UncountedFree(void* block) { __libc_free(block); }
