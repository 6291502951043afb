// The block behind every CXString and CXBuffer handle. A handle is the
// address of the data; the header sits right in front of it and is read and
// written by the host too, so its field order is fixed:
//
//   allocator   the CXStringHeap that made the block (pointer-width)
//   flags       bits 1-3: origin of the data (kOriginWide, kOriginAnsi,
//               kOriginBytes); bit 0 belongs to the host
//   refCount    signed count of handles sharing the block; while the block
//               lies in a free list the same word links to the next free
//               block (pointer-width here, so it holds an address)
//   capacity    bytes in the data area
//   length      characters (CXString) or bytes (CXBuffer)
//   data        capacity bytes, then two zero bytes and two spare bytes
//
// On a 32-bit build the header is 20 bytes and a block 24 bytes larger than
// its capacity. Lengths from kMaxHandleLength up are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CXStringHeap;

struct StringBlockHeader {
  CXStringHeap* allocator;
  uint32_t flags;
  union {
    int32_t refCount;
    void* nextFree;  // data address of the next block in a free list
  };
  uint32_t capacity;
  uint32_t length;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(StringBlockHeader) == 20, "20-byte header in front of the data");
static_assert(offsetof(StringBlockHeader, flags) == 4 && offsetof(StringBlockHeader, refCount) == 8 &&
                  offsetof(StringBlockHeader, capacity) == 12 && offsetof(StringBlockHeader, length) == 16,
              "header field offsets");
#endif

// Bytes a block takes beyond its capacity: the header in front and four bytes
// behind (two zero bytes and two spare).
constexpr uint32_t kStringBlockTrailer = 4;
constexpr uint32_t kStringBlockOverhead = sizeof(StringBlockHeader) + kStringBlockTrailer;

// Flag word bits.
constexpr uint32_t kStringFlagHost = 0x1;     // the host's bit; cleared when a handle is shortened
constexpr uint32_t kStringOriginMask = 0xE;
constexpr uint32_t kOriginWide = 0x2;         // copied from a wide text
constexpr uint32_t kOriginAnsi = 0x4;         // converted from an 8-bit text
constexpr uint32_t kOriginBytes = 0x8;        // a byte buffer

// Lengths (characters of a text, bytes of a buffer) from this value up are
// refused with kStringStatusTooLong.
constexpr uint32_t kMaxHandleLength = 0x7fffff00u;

// Status codes of the handle and heap operations.
constexpr int kStringStatusOk = 0;
constexpr int kStringStatusOutOfMemory = 100;
constexpr int kStringStatusConversion = 105;
constexpr int kStringStatusTooLong = 108;

inline StringBlockHeader* StringBlockOf(const void* data) {
  return reinterpret_cast<StringBlockHeader*>(static_cast<char*>(const_cast<void*>(data)) -
                                              sizeof(StringBlockHeader));
}
inline void* StringBlockData(StringBlockHeader* header) { return header + 1; }

// A handle kept inside a record may sit at any byte alignment, so stored
// handles are read and written byte by byte.
inline void* LoadStoredHandle(const void* address) {
  void* data;
  std::memcpy(&data, address, sizeof data);
  return data;
}
inline void StoreStoredHandle(void* address, const void* data) { std::memcpy(address, &data, sizeof data); }

// True when address lies inside the block of header (header, data and
// trailer), so that moving the block would move what it points at.
inline bool StringBlockHolds(const StringBlockHeader* header, const void* address) {
  const auto start = reinterpret_cast<uintptr_t>(header);
  const auto at = reinterpret_cast<uintptr_t>(address);
  return at >= start && at - start < kStringBlockOverhead + uintptr_t{header->capacity};
}
