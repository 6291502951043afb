// CXHandle: what CXString and CXBuffer share. A handle is one pointer to the
// data of a block whose header sits in front of it (string_block.h); null is
// the empty text or buffer. Copies share the block by reference count, and
// every write first makes the data private (copy on write). New blocks come
// from the process string heap; a block is grown and freed by the heap named
// in its header.
//
// The two kinds differ only in what a HandleUnits describes: the width of a
// unit (a character or a byte), whether a terminator follows the last unit,
// and the origin bits a new block gets. Every operation that replaces the
// data builds the new block completely before the old reference goes, so a
// source that lies in the handle's own block is always read intact.
#pragma once

#include <cstdint>

#include "framework/string_block.h"
#include "framework/string_heap.h"

struct HandleUnits {
  uint32_t unitBytes;  // 2 for a text, 1 for a byte buffer
  bool terminated;     // a zero unit follows the last one
  uint32_t origin;     // origin bits of a block filled by AllocCopy
};

class CXHandle {
 public:
  // Drops one reference to a block: a count of 1 gives the block back to its
  // heap's FreeString, a larger one is decremented; null does nothing.
  static void ReleaseData(const void* data) {
    if (!data) return;
    StringBlockHeader* header = StringBlockOf(data);
    if (header->refCount == 1) {
      header->refCount = 0;
      header->allocator->FreeString(const_cast<void*>(data));
    } else {
      --header->refCount;
    }
  }

  bool IsNull() const { return m_data == nullptr; }
  // Units (characters or bytes); 0 for the null handle.
  uint32_t Length() const { return m_data ? Header()->length : 0; }
  // Bytes of the data area; 0 for the null handle.
  uint32_t Capacity() const { return m_data ? Header()->capacity : 0; }
  uint32_t Flags() const { return m_data ? Header()->flags : 0; }
  int32_t RefCount() const { return m_data ? Header()->refCount : 0; }
  StringBlockHeader* Header() const { return StringBlockOf(m_data); }

 protected:
  CXHandle() = default;
  ~CXHandle() { ReleaseData(m_data); }
  CXHandle(const CXHandle&) = delete;
  CXHandle& operator=(const CXHandle&) = delete;

  // Releases the current data, then, unless length is 0, shares source
  // truncated to length (-1: whole).
  void AssignHandleUnits(const void* source, int32_t length, const HandleUnits& units);
  // Takes one reference to source (if not null) in place of the current
  // data, then truncates to length (-1: whole). The new reference is taken
  // before the old one goes, so a handle given its own data keeps it.
  void ShareUnits(const void* source, int32_t length, const HandleUnits& units);
  // Shortens to length; -1, a length at or above the current one or a null
  // handle change nothing. A shared block is copied into a new one (the
  // handle is null when that fails); an unshared one is cut in place.
  // Shortening clears the host's flag bit 0.
  int TruncateUnits(int32_t length, const HandleUnits& units);
  // Replaces the data by count units of source (the caller has dealt with
  // an empty source). An unshared block is reused, or grown through its own
  // heap when too small unless source lies in it (on failure the old data
  // stays); a shared block is released and a new one made.
  int AssignUnits(const void* source, uint32_t count, const HandleUnits& units);
  // Makes a block for count units (nothing for 0) holding length units of
  // source (none when source is null), then puts it in place of the current
  // data. On failure the current data stays.
  int AllocCopyUnits(uint32_t count, const void* source, uint32_t length, const HandleUnits& units);
  // Makes room for count units and keeps the data: an unshared block grows
  // through its own heap (by the heap's growth rule, so that repeated
  // appends cost few moves), a null or shared one is copied into a new
  // block. On failure the current data stays.
  int ReserveUnits(uint32_t count, const HandleUnits& units);
  // Copies count units of source (when not null) to offset, sets the length
  // to offset + count and terminates when the kind has a terminator.
  void CopyUnits(const void* source, uint32_t count, uint32_t offset, const HandleUnits& units);

  // Replaces the origin bits of the flag word.
  void SetOrigin(uint32_t origin);
  // Sets the length and, for a text, the terminator after it.
  void SetLength(uint32_t length, const HandleUnits& units);
  // Lets go of the current data (the handle is null afterwards).
  void Clear();

  void* m_data = nullptr;
};
