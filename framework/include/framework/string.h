// CXString: the text handle that the host and the components exchange
// (handle.h): UTF-16 characters with one zero character after the last one.
//
// Operations that answer a status answer 0, 100 (out of memory), 105
// (conversion impossible) or 108 (length from kMaxHandleLength up). Text
// arguments may point into the handle's own data.
#pragma once

#include <cstdint>

#include "framework/handle.h"
#include "platform/types.h"

class CXString : public CXHandle {
 public:
  CXString() = default;
  // A copy of the whole text; null and "" give the null handle.
  CXString(const WCHAR* text);  // NOLINT: texts convert implicitly
  // Shares the other's block.
  CXString(const CXString& other);
  // Shares the other's block (AssignHandle with length -1).
  CXString& operator=(const CXString& other);

  // Releases the current data, then, unless length is 0, shares source
  // (Share) truncated to length (-1: whole).
  void AssignHandle(const WCHAR* source, int32_t length);
  // Takes one reference to source (if not null) in place of the current
  // data, then truncates to length (-1: whole).
  void Share(const WCHAR* source, int32_t length);
  // Shortens to length; -1, a length at or above the current one or a null
  // handle change nothing. A shared text is copied into a new block (the
  // handle is null when that fails); an unshared one is cut in place.
  // Shortening clears the host's flag bit 0.
  int Truncate(int32_t length);
  // Replaces the text by length characters of text. Null text or length 0
  // empties. An unshared block is reused, grown through its own heap when
  // too small (on failure the old text stays); a shared block is released
  // and a new one made.
  int Assign(const WCHAR* text, int32_t length);
  // Makes a block for count characters (nothing for 0) and copies length
  // characters of text into it when text is not null; origin: wide text.
  // On success the previous data is released; on failure it stays.
  int AllocCopy(uint32_t count, const WCHAR* text, uint32_t length);
  // Replaces the text by an 8-bit text converted from a code page (length in
  // bytes, -1: up to the terminator), reserving extra characters beyond
  // it; origin: 8-bit text. Length 0 leaves the handle null. Bytes the code
  // page cannot convert (with MB_ERR_INVALID_CHARS) answer 105.
  int AssignAnsi(const char* text, int32_t length, UINT code_page, DWORD flags, uint32_t extra);
  // Makes room for count characters, keeping the text (see ReserveUnits).
  int Reserve(uint32_t count) { return ReserveUnits(count, kUnits); }
  // Copies count characters of text (when not null) to offset, sets the
  // length to offset + count and terminates. The caller guarantees the room.
  void CopyChars(const WCHAR* text, uint32_t count, uint32_t offset);

  WCHAR* Data() { return static_cast<WCHAR*>(m_data); }
  const WCHAR* Data() const { return static_cast<const WCHAR*>(m_data); }

 private:
  static constexpr HandleUnits kUnits{2, true, kOriginWide};

  // AssignAnsi's work on a handle already null.
  int AssignAnsiFrom(const char* text, int32_t length, UINT code_page, DWORD flags, uint32_t extra);
};

static_assert(sizeof(CXString) == sizeof(void*), "a handle is one pointer");
