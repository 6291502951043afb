// The header in front of every heap and local memory block: the size the
// caller asked for (HeapSize, LocalSize) and a mark telling a live block of
// the platform from anything else. A block of one of the cached capacities
// (thread_block_cache.h) carries its capacity class in the mark, so that
// freeing it needs no size lookup.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Keeps the block after it aligned as malloc aligns its own.
struct alignas(alignof(std::max_align_t)) BlockHeader {
  size_t size;     // the caller's size; the next cached block while cached
  uint64_t magic;  // 64 bits on every build, so the mark keeps all its bytes
};

// The mark of a live block; its low byte is the capacity class (0: a block
// of the C library's own, freed with free()).
constexpr uint64_t kMagicBase = 0x51554C4C424C4B00ull;
constexpr uint64_t kClassMask = 0xFF;

inline bool IsLive(const BlockHeader* header) { return (header->magic & ~kClassMask) == kMagicBase; }

inline unsigned ClassOf(const BlockHeader* header) { return static_cast<unsigned>(header->magic & kClassMask); }

inline void MarkLive(BlockHeader* header, size_t size, unsigned block_class) {
  header->size = size;
  header->magic = kMagicBase | block_class;
}

inline BlockHeader* HeaderOf(const void* block) {
  return reinterpret_cast<BlockHeader*>(const_cast<void*>(block)) - 1;
}

}  // namespace platform
