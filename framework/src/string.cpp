// The text handle CXString.
#include "framework/string.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/string_heap.h"
#include "framework/wide_text.h"
#include "platform/text.h"

namespace {

// Lengths are kept in 32 bits, so a longer text is cut to UINT32_MAX characters instead of
// wrapping to a small number.
uint32_t ClampLength(size_t length) { return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length); }

}  // namespace

CXString::CXString(const WCHAR* text) {
  if (text) {
    uint32_t length = ClampLength(WideLength(text));
    AllocCopy(length, text, length);
  }
}

CXString::CXString(const CXString& other) { ShareUnits(other.m_data, -1, kUnits); }

CXString& CXString::operator=(const CXString& other) {
  AssignHandleUnits(other.m_data, -1, kUnits);
  return *this;
}

void CXString::AssignHandle(const WCHAR* source, int32_t length) { AssignHandleUnits(source, length, kUnits); }

void CXString::Share(const WCHAR* source, int32_t length) { ShareUnits(source, length, kUnits); }

int CXString::Truncate(int32_t length) { return TruncateUnits(length, kUnits); }

// Null text or length 0 empties the handle and counts as success. A negative length is passed on
// as a large unsigned one, -1 as UINT32_MAX.
int CXString::Assign(const WCHAR* text, int32_t length) {
  if (!text || length == 0) {
    Clear();
    return kStringStatusOk;
  }
  return AssignUnits(text, static_cast<uint32_t>(length), kUnits);
}

int CXString::AllocCopy(uint32_t count, const WCHAR* text, uint32_t length) {
  return AllocCopyUnits(count, text, length, kUnits);
}

int CXString::AssignAnsi(const char* text, int32_t length, UINT code_page, DWORD flags, uint32_t extra) {
  // The handle lets go of its data at once, but the block itself is only
  // released once the text has been read: the text may lie in it.
  void* old = m_data;
  // From here on the old text is lost to the handle, whatever the status: a failed conversion does
  // not bring it back.
  m_data = nullptr;
  int status = AssignAnsiFrom(text, length, code_page, flags, extra);
  ReleaseData(old);
  return status;
}

int CXString::AssignAnsiFrom(const char* text, int32_t length, UINT code_page, DWORD flags, uint32_t extra) {
  if (length == 0 || !text) return kStringStatusOk;
  if (length == -1) {
    size_t bytes = std::strlen(text);
    // MultiByteToWideChar takes the length as an int, so a longer text is refused before the cast.
    if (bytes > INT_MAX) return kStringStatusTooLong;
    length = static_cast<int32_t>(bytes);
  }
  // With no output buffer this call only counts the characters needed.
  const int count = MultiByteToWideChar(code_page, flags, text, length, nullptr, 0);
  // Added in 64 bits so that a large extra cannot wrap. A count of 5 with extra 3 asks for room
  // for 8, while the length set below is 5.
  const uint64_t wanted = uint64_t{count > 0 ? static_cast<uint32_t>(count) : 0u} + extra;
  int status = AllocCopy(static_cast<uint32_t>(std::min<uint64_t>(wanted, UINT32_MAX)), nullptr, 0);
  if (status != kStringStatusOk) return status;
  if (count <= 0) return kStringStatusConversion;
  const int converted = MultiByteToWideChar(code_page, flags, text, length, Data(), count);
  if (converted <= 0) return kStringStatusConversion;
  // AllocCopy was given no text and length 0, so the length has to be set once the characters are
  // in place.
  SetLength(static_cast<uint32_t>(converted), kUnits);
  SetOrigin(kOriginAnsi);
  return kStringStatusOk;
}

void CXString::CopyChars(const WCHAR* text, uint32_t count, uint32_t offset) {
  CopyUnits(text, count, offset, kUnits);
}
