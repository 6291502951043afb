// Freed heap blocks kept by the thread that freed them, for its next
// allocations of the same capacity: a block of a capacity class goes on the
// thread's list of that class instead of back to the C library, and the
// next allocation of that class takes it without a call. Each list is
// bounded, and so are the bytes a thread keeps; a thread's lists go back to
// the C library when it ends.
//
// Under the address and thread sanitizers nothing is cached and no size is
// rounded to a class: every block is the C library's own, of exactly the
// size asked, so the sanitizer sees every overrun, use after free and leak.
#pragma once

#include <cstddef>
#include <cstdint>

#include "heap_block.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILL_PLATFORM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILL_PLATFORM_SANITIZED 1
#endif
#endif

namespace platform {

#ifdef QUILL_PLATFORM_SANITIZED
constexpr bool kBlockCacheEnabled = false;
#else
constexpr bool kBlockCacheEnabled = true;
#endif

// Classes 1 to kClassCount hold capacities of 8, 24, 40, ... 2040 bytes (on
// 64-bit builds): with the block's header, each fills a block of the C
// library exactly, whose sizes are multiples of 16 less the word it keeps
// for itself, so a class costs no more memory than the exact size would.
constexpr size_t kClassStep = 16;
constexpr size_t kLibraryWord = sizeof(size_t);
constexpr unsigned kClassCount = 128;
constexpr size_t kLargestClassBytes = kClassStep * kClassCount - kLibraryWord;
static_assert(kClassCount <= kClassMask);
static_assert(sizeof(BlockHeader) % kClassStep == 0);
// At most this many blocks per list, and at most this many bytes of
// capacity over all of a thread's lists.
constexpr unsigned kClassBlockLimit = 32;
constexpr size_t kThreadCachedBytesLimit = 64 * 1024;

// The class of a block that must hold `bytes`; 0 for none (a block of
// exactly that size from the C library).
inline unsigned ClassFor(size_t bytes) {
  if (!kBlockCacheEnabled || bytes > kLargestClassBytes) return 0;
  return static_cast<unsigned>((bytes + kLibraryWord + kClassStep - 1) / kClassStep);
}

inline size_t ClassBytes(unsigned block_class) { return block_class * kClassStep - kLibraryWord; }

// One thread's lists, linked through the headers' size word. Touched only
// by its own thread, so it needs no lock.
struct ThreadBlockCache {
  BlockHeader* heads[kClassCount + 1];  // by class; 0 is unused
  uint8_t counts[kClassCount + 1];
  size_t bytes;
  // The thread's end is watched, so the lists may take blocks; cleared for
  // good once the thread's end has given them back.
  bool isKeeping;
  bool hasEnded;
};

// In the static thread-local block: the platform is loaded with the
// program, so each access is a plain read.
extern __thread ThreadBlockCache gThreadBlockCache __attribute__((tls_model("initial-exec")));

// Sets up the thread's end to give its lists back; false when the thread is
// ending (or its end cannot be watched): the block is then freed.
bool StartKeeping(ThreadBlockCache& cache);

// A cached block of the class, marked not live, or null.
inline BlockHeader* TakeCachedBlock(unsigned block_class) {
  ThreadBlockCache& cache = gThreadBlockCache;
  BlockHeader* header = cache.heads[block_class];
  if (!header) return nullptr;
  cache.heads[block_class] = reinterpret_cast<BlockHeader*>(header->size);
  --cache.counts[block_class];
  cache.bytes -= ClassBytes(block_class);
  return header;
}

// Keeps a freed block of the class while the thread's lists take blocks
// and have room for it; false otherwise (nothing is called).
inline bool KeepCachedBlockNow(BlockHeader* header, unsigned block_class) {
  ThreadBlockCache& cache = gThreadBlockCache;
  if (!cache.isKeeping || cache.counts[block_class] >= kClassBlockLimit ||
      cache.bytes + ClassBytes(block_class) > kThreadCachedBytesLimit)
    return false;
  header->magic = 0;  // no longer live: a second free of it is refused
  header->size = reinterpret_cast<size_t>(cache.heads[block_class]);
  cache.heads[block_class] = header;
  ++cache.counts[block_class];
  cache.bytes += ClassBytes(block_class);
  return true;
}

// As KeepCachedBlockNow, first setting up the thread's end when it is not
// watched yet; false when the block is to be freed.
inline bool KeepCachedBlock(BlockHeader* header, unsigned block_class) {
  if (KeepCachedBlockNow(header, block_class)) return true;
  ThreadBlockCache& cache = gThreadBlockCache;
  return !cache.isKeeping && StartKeeping(cache) && KeepCachedBlockNow(header, block_class);
}

// Blocks the calling thread keeps now (for tests).
size_t CachedBlockCount();

}  // namespace platform
