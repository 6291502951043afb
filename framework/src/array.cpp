// CXArray: storage grows by a fixed step and is allocated with malloc/realloc.
#include "framework/array.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/memory.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

// The storage of an array never exceeds what a signed 32-bit size can hold,
// as on the handheld; larger requests fail before anything is allocated.
bool StorageBytes(int64_t count, int element_size, size_t* bytes) {
  // A count of 0 is accepted and gives 0 bytes; callers must treat that as having no block at all.
  if (count < 0 || element_size < 1) return false;
  // Dividing the limit avoids forming a product that could overflow: 8-byte elements are accepted
  // up to a count of 268435455.
  if (count > INT_MAX / element_size) return false;
  *bytes = static_cast<size_t>(count) * static_cast<size_t>(element_size);
  return true;
}

}  // namespace

CXArray::CXArray(int element_size, int grow_step, int unused_word)
    : m_elementSize(element_size),
      m_count(0),
      m_capacity(0),
      m_growStep(grow_step),
      m_unusedWord(unused_word),
      m_data(nullptr) {
#if UINTPTR_MAX == 0xFFFFFFFF
  // On a 32-bit target the build stops if a field leaves these offsets, so fields cannot be
  // reordered or inserted freely.
  static_assert(offsetof(CXArray, m_elementSize) == 4);
  static_assert(offsetof(CXArray, m_count) == 8);
  static_assert(offsetof(CXArray, m_capacity) == 12);
  static_assert(offsetof(CXArray, m_growStep) == 16);
  static_assert(offsetof(CXArray, m_unusedWord) == 20);
  static_assert(offsetof(CXArray, m_data) == 24);
#endif
}

CXArray::~CXArray() {
  ReleaseMemory(m_data);
  m_data = nullptr;
}

// Sets the capacity exactly, upwards or downwards, and leaves m_count alone, so callers must not
// ask for less than m_count. Capacity 0 frees the block and counts as success.
int CXArray::Reserve(int64_t capacity) {
  size_t bytes = 0;
  if (!StorageBytes(capacity, m_elementSize, &bytes)) return 0;
  if (bytes == 0) {
    ReleaseMemory(m_data);
    m_data = nullptr;
  } else {
    // The result goes to a local first, so that a failed resize does not overwrite m_data with
    // null.
    void* data = ResizeMemory(m_data, bytes);
    if (!data) return 0;
    m_data = data;
  }
  m_capacity = static_cast<int>(capacity);
  return 1;
}

int CXArray::Grow() { return GrowBy(m_growStep); }

// Answers the step on success and 0 on failure. A step below 1 is refused, so an array built with
// such a grow step cannot take a new element once it is full. The sum is made in 64 bits, so a
// large capacity cannot wrap before StorageBytes checks it.
int CXArray::GrowBy(int step) {
  if (step < 1) return 0;
  if (!Reserve(static_cast<int64_t>(m_capacity) + step)) return 0;
  return step;
}

void CXArray::DeletingDestructor(unsigned flags) {
  this->~CXArray();
  if (flags & 1) ::operator delete(this);
}

// Replaces the whole content with n copies of one element. Everything that can fail comes before
// the old block is released, so a 0 answer leaves the array unchanged. With n = 0 the array is
// emptied, but element must still not be null.
int CXArray::Fill(const void* element, int n) {
  size_t bytes = 0;
  if (!element || !StorageBytes(n, m_elementSize, &bytes)) return 0;
  size_t size = static_cast<size_t>(m_elementSize);
  void* data = nullptr;
  if (n > 0) {
    data = AllocateMemory(bytes);
    if (!data) return 0;
    // The element may lie in the old storage: fill before freeing it.
    for (int i = 0; i < n; ++i) std::memcpy(static_cast<char*>(data) + i * size, element, size);
  }
  ReleaseMemory(m_data);
  m_data = data;
  m_count = n;
  m_capacity = n;
  return 1;
}

void CXArray::FreeExtra() {
  if (m_capacity != m_count) Reserve(m_count);
}

int CXArray::Add(const void* element) { return InsertAt(element, m_count); }

// Answers the new count, which is at least 1, so 0 can only mean failure. An index equal to
// m_count appends.
int CXArray::InsertAt(const void* element, int index) {
  if (!element || index < 0 || index > m_count) return 0;
  size_t size = static_cast<size_t>(m_elementSize);
  // An element that lies in the storage moves when the storage does: keep
  // a copy of it first.
  char local[64];
  void* copy = nullptr;
  const char* base = static_cast<const char*>(m_data);
  const char* at = static_cast<const char*>(element);
  if (base && at >= base && at < base + static_cast<size_t>(m_capacity) * size) {
    // Elements of up to 64 bytes are saved on the stack; larger ones need a temporary block, which
    // is released at the end whether or not the insertion worked.
    copy = size <= sizeof(local) ? local : AllocateMemory(size);
    if (!copy) return 0;
    std::memcpy(copy, element, size);
    element = copy;
  }
  int result = 0;
  if (m_count < m_capacity || Grow()) {
    char* data = static_cast<char*>(m_data);
    // The ranges overlap, hence memmove: with 5 elements and index 2, elements 2 to 4 move to 3 to
    // 5.
    std::memmove(data + (index + 1) * size, data + index * size,
                 static_cast<size_t>(m_count - index) * size);
    std::memcpy(data + index * size, element, size);
    result = ++m_count;
  }
  if (copy && copy != local) ReleaseMemory(copy);
  return result;
}

// Answers the new count, so 0 means the last element went and failure needs -1. The capacity stays
// as it was.
int CXArray::RemoveAt(int index) {
  if (index < 0 || index >= m_count) return -1;
  size_t size = static_cast<size_t>(m_elementSize);
  char* data = static_cast<char*>(m_data);
  std::memmove(data + index * size, data + (index + 1) * size,
               static_cast<size_t>(m_count - index - 1) * size);
  return --m_count;
}

int CXArray::SetAt(const void* element, int index) {
  if (!element || index < 0 || index >= m_count) return 0;
  size_t size = static_cast<size_t>(m_elementSize);
  std::memmove(static_cast<char*>(m_data) + index * size, element, size);
  return 1;
}

void CXArray::RemoveAll() {
  ReleaseMemory(m_data);
  m_data = nullptr;
  m_count = 0;
  m_capacity = 0;
}

void* CXArray::ElementAt(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return static_cast<char*>(m_data) + static_cast<size_t>(index) * static_cast<size_t>(m_elementSize);
}
