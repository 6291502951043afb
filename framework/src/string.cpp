// The text handle CXString.
#include "framework/string.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/string_heap.h"
#include "framework/wide_text.h"
#include "platform/text.h"

void ReleaseStringBlock(const void* data) {
  if (!data) return;
  StringBlockHeader* header = StringBlockOf(data);
  if (header->refCount == 1) {
    header->refCount = 0;
    header->allocator->FreeString(const_cast<void*>(data));
  } else {
    --header->refCount;
  }
}

namespace {

uint32_t ClampLength(size_t length) { return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length); }

void SetOrigin(StringBlockHeader* header, uint32_t origin) {
  header->flags = (header->flags & ~kStringOriginMask) | origin;
}

}  // namespace

CXString::CXString(const WCHAR* text) {
  if (text) {
    uint32_t length = ClampLength(WideLength(text));
    AllocCopy(length, text, length);
  }
}

CXString::CXString(const CXString& other) { Share(other.m_data, -1); }

CXString::~CXString() { ReleaseData(m_data); }

CXString& CXString::operator=(const CXString& other) {
  AssignHandle(other.m_data, -1);
  return *this;
}

void CXString::ReleaseData(const void* data) { ReleaseStringBlock(data); }

void CXString::AssignHandle(const WCHAR* source, int32_t length) {
  if (length == 0) {
    ReleaseData(m_data);
    m_data = nullptr;
    return;
  }
  Share(source, length);
}

void CXString::Share(const WCHAR* source, int32_t length) {
  // The new reference is taken before the old one goes, so that a handle
  // given its own data keeps it.
  WCHAR* old = m_data;
  m_data = const_cast<WCHAR*>(source);
  if (m_data) {
    ++Header()->refCount;
    Truncate(length);
  }
  ReleaseData(old);
}

int CXString::Truncate(int32_t length) {
  if (!m_data || length < 0 || static_cast<uint32_t>(length) >= Header()->length) return kStringStatusOk;
  StringBlockHeader* header = Header();
  if (header->refCount > 1) {
    // Shared: the other holders keep the old block untouched.
    WCHAR* old = m_data;
    m_data = nullptr;
    int status = AllocCopy(length, old, length);
    ReleaseData(old);
    return status;
  }
  header->flags &= ~kStringFlagHost;
  header->length = length;
  m_data[length] = 0;
  return kStringStatusOk;
}

int CXString::Assign(const WCHAR* text, int32_t length) {
  if (!text || length == 0) {
    ReleaseData(m_data);
    m_data = nullptr;
    return kStringStatusOk;
  }
  const uint32_t count = static_cast<uint32_t>(length);
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  if (m_data) {
    StringBlockHeader* header = Header();
    if (header->refCount < 2) {
      const uint64_t bytes = uint64_t{count} * 2;
      if (bytes > header->capacity) {
        if (StringBlockHolds(header, text)) {
          // The text lies in the block that would move: copy it to a new
          // block first.
          return AllocCopy(count, text, count);
        }
        int status = header->allocator->ReallocString(&m_data, static_cast<uint32_t>(bytes));
        if (status != kStringStatusOk) return status;
      }
      CopyChars(text, count, 0);
      return kStringStatusOk;
    }
    ReleaseData(m_data);
    m_data = nullptr;
  }
  return AllocCopy(count, text, count);
}

int CXString::AllocCopy(uint32_t count, const WCHAR* text, uint32_t length) {
  if (count == 0) return kStringStatusOk;
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  CXStringHeap* heap = ProcessStringHeap();
  if (!heap) return kStringStatusOutOfMemory;
  WCHAR* data = nullptr;
  int status = heap->AllocString(&data, count * 2);
  if (status != kStringStatusOk) return status;
  // The text may be the current data: copy before releasing it.
  WCHAR* old = m_data;
  m_data = data;
  if (text) CopyChars(text, length, 0);
  SetOrigin(Header(), kOriginWide);
  ReleaseData(old);
  return kStringStatusOk;
}

int CXString::AssignAnsi(const char* text, int32_t length, UINT codePage, DWORD flags, uint32_t extra) {
  // The handle lets go of its data at once, but the block itself is only
  // released once the text has been read: the text may lie in it.
  WCHAR* old = m_data;
  m_data = nullptr;
  int status = AssignAnsiFrom(text, length, codePage, flags, extra);
  ReleaseData(old);
  return status;
}

int CXString::AssignAnsiFrom(const char* text, int32_t length, UINT codePage, DWORD flags, uint32_t extra) {
  if (length == 0 || !text) return kStringStatusOk;
  if (length == -1) {
    size_t bytes = std::strlen(text);
    if (bytes > INT_MAX) return kStringStatusTooLong;
    length = static_cast<int32_t>(bytes);
  }
  const int count = MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
  const uint64_t wanted = uint64_t{count > 0 ? static_cast<uint32_t>(count) : 0u} + extra;
  int status = AllocCopy(static_cast<uint32_t>(std::min<uint64_t>(wanted, UINT32_MAX)), nullptr, 0);
  if (status != kStringStatusOk) return status;
  if (count <= 0) return kStringStatusConversion;
  const int converted = MultiByteToWideChar(codePage, flags, text, length, m_data, count);
  if (converted <= 0) return kStringStatusConversion;
  StringBlockHeader* header = Header();
  header->length = static_cast<uint32_t>(converted);
  m_data[converted] = 0;
  SetOrigin(header, kOriginAnsi);
  return kStringStatusOk;
}

void CXString::CopyChars(const WCHAR* text, uint32_t count, uint32_t offset) {
  if (!text) return;
  std::memmove(m_data + offset, text, size_t{count} * 2);
  Header()->length = offset + count;
  m_data[offset + count] = 0;
}
