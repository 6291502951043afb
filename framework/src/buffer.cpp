// The byte-buffer handle CXBuffer.
#include "framework/buffer.h"

// Like the other wrappers here, this only fixes the unit argument of the shared routine to kUnits.
CXBuffer::CXBuffer(const CXBuffer& other) { ShareUnits(other.m_data, -1, kUnits); }

CXBuffer& CXBuffer::operator=(const CXBuffer& other) {
  AssignHandleUnits(other.m_data, -1, kUnits);
  return *this;
}

void CXBuffer::AssignHandle(const BYTE* source, int32_t length) { AssignHandleUnits(source, length, kUnits); }

void CXBuffer::Share(const BYTE* source, int32_t length) { ShareUnits(source, length, kUnits); }

int CXBuffer::Truncate(int32_t length) { return TruncateUnits(length, kUnits); }

// Length 0 clears the buffer and succeeds without looking at source, which may then be null. Other
// lengths are passed on as unsigned, so a negative one arrives as a very large count.
int CXBuffer::Assign(const BYTE* source, int32_t length) {
  if (length == 0) {
    Clear();
    return kStringStatusOk;
  }
  return AssignUnits(source, static_cast<uint32_t>(length), kUnits);
}

int CXBuffer::AllocCopy(uint32_t count, const BYTE* source, uint32_t length) {
  return AllocCopyUnits(count, source, length, kUnits);
}

void CXBuffer::CopyBytes(const BYTE* source, uint32_t count, uint32_t offset) {
  CopyUnits(source, count, offset, kUnits);
}
