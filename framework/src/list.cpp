// CXList: nodes are allocated with malloc; the links are copied byte by byte
// because a node's address fields need not be aligned.
#include "framework/list.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "framework/memory.h"

// The element size is fixed here for the whole life of the list. A current index of -1 goes with a
// null current node and means there is no element to stand on.
CXList::CXList(int element_size)
    : m_first(nullptr),
      m_last(nullptr),
      m_current(nullptr),
      m_elementSize(element_size),
      m_count(0),
      m_currentIndex(-1) {
  // First, last and current node, then element size, count and current index.
#if UINTPTR_MAX == 0xFFFFFFFF
  static_assert(offsetof(CXList, m_first) == 0);
  static_assert(offsetof(CXList, m_last) == 4);
  static_assert(offsetof(CXList, m_current) == 8);
  static_assert(offsetof(CXList, m_elementSize) == 12);
  static_assert(offsetof(CXList, m_count) == 16);
  static_assert(offsetof(CXList, m_currentIndex) == 20);
#endif
}

CXList::~CXList() { RemoveAll(); }

// A node starts with the next link, followed one pointer later by the previous link; the element's
// bytes begin at kLinkBytes.
unsigned char* CXList::NextOf(const unsigned char* node) {
  unsigned char* next;
  std::memcpy(&next, node, sizeof(next));
  return next;
}

unsigned char* CXList::PreviousOf(const unsigned char* node) {
  unsigned char* previous;
  std::memcpy(&previous, node + sizeof(void*), sizeof(previous));
  return previous;
}

void CXList::SetNext(unsigned char* node, unsigned char* next) {
  std::memcpy(node, &next, sizeof(next));
}

void CXList::SetPrevious(unsigned char* node, unsigned char* previous) {
  std::memcpy(node + sizeof(void*), &previous, sizeof(previous));
}

void* CXList::GetCurrent() const { return ElementOf(m_current); }

// On an empty list this returns null and leaves the index at -1.
void* CXList::MoveFirst() {
  if (!m_first) return nullptr;
  m_current = m_first;
  m_currentIndex = 0;
  return ElementOf(m_current);
}

// At the last node the result is null but the current node and index stay put, so a finished walk
// still stands on the last element.
void* CXList::MoveNext() {
  if (!m_current) return nullptr;
  unsigned char* next = NextOf(m_current);
  if (!next) return nullptr;
  m_current = next;
  ++m_currentIndex;
  return ElementOf(m_current);
}

// Takes over a node whose links are not yet set and makes it current. A null current node is taken
// to mean an empty list. With the current index at 2, inserting before keeps index 2 and pushes
// the old node to 3; inserting after gives the new node index 3.
void CXList::LinkNode(unsigned char* node, int before) {
  if (!m_current) {
    SetNext(node, nullptr);
    SetPrevious(node, nullptr);
    m_first = m_last = m_current = node;
    m_currentIndex = 0;
  } else if (before) {
    // Read the old neighbour before the current node's link is overwritten.
    unsigned char* previous = PreviousOf(m_current);
    SetNext(node, m_current);
    SetPrevious(node, previous);
    SetPrevious(m_current, node);
    if (previous) SetNext(previous, node); else m_first = node;
    m_current = node;  // the index stays: the new node takes the old one's place
  } else {
    unsigned char* next = NextOf(m_current);
    SetNext(node, next);
    SetPrevious(node, m_current);
    SetNext(m_current, node);
    if (next) SetPrevious(next, node); else m_last = node;
    m_current = node;
    ++m_currentIndex;
  }
  ++m_count;
}

// Returns 1 when the element was added; a negative element size or a failed allocation returns 0
// with the list unchanged. A null element adds one filled with zero bytes.
int CXList::Insert(const void* element, int before) {
  if (m_elementSize < 0) return 0;
  auto* node = static_cast<unsigned char*>(AllocateMemory(kLinkBytes + static_cast<size_t>(m_elementSize)));
  if (!node) return 0;
  if (element && m_elementSize > 0) std::memcpy(node + kLinkBytes, element, static_cast<size_t>(m_elementSize));
  else if (m_elementSize > 0) std::memset(node + kLinkBytes, 0, static_cast<size_t>(m_elementSize));
  LinkNode(node, before);
  return 1;
}

// Detaches the current node without releasing it; the caller then owns it. In A B C D, removing C
// at index 2 makes B current at index 1, while removing A makes B current and leaves the index at
// 0.
unsigned char* CXList::UnlinkCurrent() {
  unsigned char* node = m_current;
  if (!node) return nullptr;
  unsigned char* previous = PreviousOf(node);
  unsigned char* next = NextOf(node);
  if (previous) SetNext(previous, next); else m_first = next;
  if (next) SetPrevious(next, previous); else m_last = previous;
  --m_count;
  if (previous) {
    m_current = previous;
    --m_currentIndex;
  } else {
    m_current = m_first;
  }
  // The count has already been lowered, so zero means the last node went, and the index must
  // return to -1.
  if (m_count == 0) {
    m_first = m_last = m_current = nullptr;
    m_currentIndex = -1;
  }
  return node;
}

// Returns the index after the removal, which is -1 once the list is empty. An empty list is
// accepted, because ReleaseMemory ignores the null node.
int CXList::RemoveCurrent() {
  ReleaseMemory(UnlinkCurrent());
  return m_currentIndex;
}

void CXList::RemoveAll() {
  unsigned char* node = m_first;
  while (node) {
    // The link lives inside the node, so it must be read before the node is released.
    unsigned char* next = NextOf(node);
    ReleaseMemory(node);
    node = next;
  }
  m_first = m_last = m_current = nullptr;
  m_count = 0;
  m_currentIndex = -1;
}
