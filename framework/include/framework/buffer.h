// CXBuffer: the byte-buffer handle that the host and the components
// exchange; the same block, sharing and copy on write as CXString, counted
// in bytes and with no terminator. Status codes as for CXString.
#pragma once

#include <cstdint>

#include "framework/handle.h"
#include "platform/types.h"

class CXBuffer : public CXHandle {
 public:
  CXBuffer() = default;
  // Shares the other's block.
  CXBuffer(const CXBuffer& other);
  CXBuffer& operator=(const CXBuffer& other);

  // Releases the current data, then, unless length is 0, shares source
  // truncated to length (-1: whole).
  void AssignHandle(const BYTE* source, int32_t length);
  // Takes one reference to source (if not null) in place of the current
  // data, then truncates to length (-1: whole).
  void Share(const BYTE* source, int32_t length);
  // Shortens to length; -1, a length at or above the current one or a null
  // handle change nothing. A shared block is copied into a new one (the
  // handle is null when that fails); an unshared one is cut in place.
  // Shortening clears the host's flag bit 0.
  int Truncate(int32_t length);
  // Replaces the bytes by length bytes of source. Length 0 empties. A null
  // source with a non-zero length gives a buffer of that length whose bytes
  // are left as they are, for the caller to fill.
  int Assign(const BYTE* source, int32_t length);
  // Makes a block of count bytes (nothing for 0), sets the length and copies
  // length bytes of source when it is not null; origin: byte buffer. On
  // success the previous data is released; on failure it stays.
  int AllocCopy(uint32_t count, const BYTE* source, uint32_t length);
  // Copies count bytes of source (when not null) to offset and sets the
  // length to offset + count. The caller guarantees the room.
  void CopyBytes(const BYTE* source, uint32_t count, uint32_t offset);

  BYTE* Data() { return static_cast<BYTE*>(m_data); }
  const BYTE* Data() const { return static_cast<const BYTE*>(m_data); }

 private:
  static constexpr HandleUnits kUnits{1, false, kOriginBytes};
};

static_assert(sizeof(CXBuffer) == sizeof(void*), "a handle is one pointer");
