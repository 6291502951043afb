/*
 * Slots given up by Free form a linked list through their link fields, headed by m_freeHead, and
 * Add takes from that list before it uses a fresh slot or grows the array. At and Free both go
 * through InUse, which checks the index against m_usedSlots and the link against kInUse, so a
 * stale number is turned away. No cursor is deleted here: the caller fetches it with At before it
 * calls Free or Clear.
 */
#include "document/saved_position_table.h"

#include <cstdlib>
#include <cstring>

void CXMLPositionTable::DeletingDestructor(unsigned flags) {
  this->~CXMLPositionTable();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

CXMLPositionTable::~CXMLPositionTable() { std::free(m_slots); }

int32_t CXMLPositionTable::Add(CXMLCursor* cursor) {
  if (m_freeHead != kEnd) {
    int32_t index = m_freeHead;
    Slot& slot = m_slots[index];
    m_freeHead = slot.link;
    slot.cursor = cursor;
    slot.link = kInUse;
    ++m_liveCount;
    return index;
  }
  if (m_usedSlots == m_capacity) {
    if (m_growthStep == 0 || m_capacity > INT32_MAX - m_growthStep) return -1;
    uint32_t capacity = m_capacity + m_growthStep;
    // On failure the old array stays in place with every slot intact.
    auto* slots = static_cast<Slot*>(std::realloc(m_slots, capacity * sizeof(Slot)));
    if (slots == nullptr) return -1;
    std::memset(slots + m_capacity, 0xFF, (capacity - m_capacity) * sizeof(Slot));
    m_slots = slots;
    m_capacity = capacity;
  }
  int32_t index = static_cast<int32_t>(m_usedSlots);
  m_slots[index].cursor = cursor;
  m_slots[index].link = kInUse;
  ++m_usedSlots;
  ++m_liveCount;
  return index;
}

bool CXMLPositionTable::InUse(int32_t index) const {
  return index >= 0 && static_cast<uint32_t>(index) < m_usedSlots && m_slots[index].link == kInUse;
}

CXMLCursor* CXMLPositionTable::At(int32_t index) const {
  return InUse(index) ? m_slots[index].cursor : nullptr;
}

void CXMLPositionTable::Free(int32_t index) {
  if (!InUse(index)) return;
  // The slot goes to the head of the list: after Free(2) and Free(5), the next Add answers 5 and
  // the one after it 2.
  m_slots[index].link = m_freeHead;
  m_freeHead = index;
  if (m_liveCount > 0) --m_liveCount;
}

// Puts the fields back to their starting values apart from the growth step, so the table can be
// used again and numbers from 0.
void CXMLPositionTable::Clear() {
  if (m_slots == nullptr) return;
  m_liveCount = 0;
  m_freeHead = kEnd;
  m_usedSlots = 0;
  m_capacity = 0;
  std::free(m_slots);
  m_slots = nullptr;
}
