// The byte-buffer handle CXBuffer.
#include "framework/buffer.h"

#include <cstring>

#include "framework/string_heap.h"

CXBuffer::CXBuffer(const CXBuffer& other) { Share(other.m_data, -1); }

CXBuffer::~CXBuffer() { ReleaseData(m_data); }

CXBuffer& CXBuffer::operator=(const CXBuffer& other) {
  AssignHandle(other.m_data, -1);
  return *this;
}

void CXBuffer::ReleaseData(const void* data) { ReleaseStringBlock(data); }

void CXBuffer::AssignHandle(const BYTE* source, int32_t length) {
  if (length == 0) {
    ReleaseData(m_data);
    m_data = nullptr;
    return;
  }
  Share(source, length);
}

void CXBuffer::Share(const BYTE* source, int32_t length) {
  // The new reference is taken before the old one goes, so that a handle
  // given its own data keeps it.
  BYTE* old = m_data;
  m_data = const_cast<BYTE*>(source);
  if (m_data) {
    ++Header()->refCount;
    Truncate(length);
  }
  ReleaseData(old);
}

int CXBuffer::Truncate(int32_t length) {
  if (!m_data || length < 0 || static_cast<uint32_t>(length) > Header()->length) return kStringStatusOk;
  StringBlockHeader* header = Header();
  if (header->refCount > 1) {
    BYTE* old = m_data;
    m_data = nullptr;
    int status = AllocCopy(length, old, length);
    ReleaseData(old);
    return status;
  }
  header->flags &= ~kStringFlagHost;
  header->length = length;
  return kStringStatusOk;
}

int CXBuffer::Assign(const BYTE* source, int32_t length) {
  if (length == 0) {
    ReleaseData(m_data);
    m_data = nullptr;
    return kStringStatusOk;
  }
  const uint32_t count = static_cast<uint32_t>(length);
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  if (m_data) {
    StringBlockHeader* header = Header();
    if (header->refCount < 2) {
      if (count > header->capacity) {
        // Bytes inside the block that would move go to a new block first.
        if (source && StringBlockHolds(header, source)) return AllocCopy(count, source, count);
        int status = header->allocator->ReallocString(&m_data, count);
        if (status != kStringStatusOk) return status;
      }
      CopyBytes(source, count, 0);
      return kStringStatusOk;
    }
    ReleaseData(m_data);
    m_data = nullptr;
  }
  return AllocCopy(count, source, count);
}

int CXBuffer::AllocCopy(uint32_t count, const BYTE* source, uint32_t length) {
  if (count == 0) return kStringStatusOk;
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  CXStringHeap* heap = ProcessStringHeap();
  if (!heap) return kStringStatusOutOfMemory;
  BYTE* data = nullptr;
  int status = heap->AllocString(&data, count);
  if (status != kStringStatusOk) return status;
  // The source may be the current data: copy before releasing it.
  BYTE* old = m_data;
  m_data = data;
  StringBlockHeader* header = Header();
  header->length = length;
  CopyBytes(source, length, 0);
  header->flags = (header->flags & ~kStringOriginMask) | kOriginBytes;
  ReleaseData(old);
  return kStringStatusOk;
}

void CXBuffer::CopyBytes(const BYTE* source, uint32_t count, uint32_t offset) {
  if (source) std::memmove(m_data + offset, source, count);
  Header()->length = offset + count;
}
