// The handle base CXHandle: sharing, truncation and the one assignment path
// of CXString and CXBuffer.
#include "framework/handle.h"

#include <cstring>

#include "framework/string_heap.h"

void CXHandle::Clear() {
  void* old = m_data;
  m_data = nullptr;
  ReleaseData(old);
}

void CXHandle::AssignHandleUnits(const void* source, int32_t length, const HandleUnits& units) {
  if (length == 0) {
    Clear();
    return;
  }
  ShareUnits(source, length, units);
}

void CXHandle::ShareUnits(const void* source, int32_t length, const HandleUnits& units) {
  void* old = m_data;
  m_data = const_cast<void*>(source);
  if (m_data) {
    ++Header()->refCount;
    TruncateUnits(length, units);
  }
  ReleaseData(old);
}

int CXHandle::TruncateUnits(int32_t length, const HandleUnits& units) {
  if (!m_data || length < 0 || static_cast<uint32_t>(length) >= Header()->length) return kStringStatusOk;
  StringBlockHeader* header = Header();
  if (header->refCount > 1) {
    // Shared: the other holders keep the old block untouched. The copy is
    // read from the old block while this handle still holds it; nothing
    // left is the null handle.
    if (length == 0) {
      Clear();
      return kStringStatusOk;
    }
    int status = AllocCopyUnits(length, m_data, length, units);
    if (status != kStringStatusOk) Clear();
    return status;
  }
  header->flags &= ~kStringFlagHost;
  SetLength(length, units);
  return kStringStatusOk;
}

int CXHandle::AssignUnits(const void* source, uint32_t count, const HandleUnits& units) {
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  if (m_data) {
    StringBlockHeader* header = Header();
    if (header->refCount < 2) {
      const uint64_t bytes = uint64_t{count} * units.unitBytes;
      if (bytes > header->capacity) {
        // Growing may move the block: units that lie in it go to a new
        // block first.
        if (source && StringBlockHolds(header, source)) return AllocCopyUnits(count, source, count, units);
        int status = header->allocator->ReallocString(&m_data, static_cast<uint32_t>(bytes));
        if (status != kStringStatusOk) return status;
      }
      CopyUnits(source, count, 0, units);
      return kStringStatusOk;
    }
    // Shared: the other holders keep the block alive, so a source inside it
    // stays readable after this handle lets go.
    Clear();
  }
  return AllocCopyUnits(count, source, count, units);
}

int CXHandle::AllocCopyUnits(uint32_t count, const void* source, uint32_t length, const HandleUnits& units) {
  if (count == 0) return kStringStatusOk;
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  CXStringHeap* heap = ProcessStringHeap();
  if (!heap) return kStringStatusOutOfMemory;
  void* data = nullptr;
  int status = heap->AllocString(&data, count * units.unitBytes);
  if (status != kStringStatusOk) return status;
  // Built in full before the swap: the source may be the current data.
  void* old = m_data;
  m_data = data;
  CopyUnits(source, length, 0, units);
  SetOrigin(units.origin);
  ReleaseData(old);
  return kStringStatusOk;
}

int CXHandle::ReserveUnits(uint32_t count, const HandleUnits& units) {
  if (count >= kMaxHandleLength) return kStringStatusTooLong;
  if (m_data == nullptr || Header()->refCount > 1) return AllocCopyUnits(count, m_data, Length(), units);
  const uint64_t bytes = uint64_t{count} * units.unitBytes;
  if (bytes <= Header()->capacity) return kStringStatusOk;
  return Header()->allocator->ReallocString(&m_data, static_cast<uint32_t>(bytes));
}

void CXHandle::CopyUnits(const void* source, uint32_t count, uint32_t offset, const HandleUnits& units) {
  // A text is only written from a text; a buffer also takes a bare length.
  if (!source && units.terminated) return;
  if (source) {
    std::memmove(static_cast<unsigned char*>(m_data) + size_t{offset} * units.unitBytes, source,
                 size_t{count} * units.unitBytes);
  }
  SetLength(offset + count, units);
}

void CXHandle::SetOrigin(uint32_t origin) {
  StringBlockHeader* header = Header();
  header->flags = (header->flags & ~kStringOriginMask) | origin;
}

void CXHandle::SetLength(uint32_t length, const HandleUnits& units) {
  Header()->length = length;
  // Only texts have a terminator, and a text's unit is one UTF-16 character.
  if (units.terminated) static_cast<char16_t*>(m_data)[length] = 0;
}
