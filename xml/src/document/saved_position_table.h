// CXMLPositionTable: the saved positions of one document. A growable array
// of slots with a free list; each slot in use holds a cursor that the table
// owns. A slot's index is the number the script is given for the position:
// 0 for the first position saved, then 1, 2, ...; freed numbers are handed
// out again, the most recently freed first.
//
// Fields: table, free head, used slots, capacity, slots, growth step, live
// count. A slot entry is a link and a cursor pointer; the link is kInUse
// while the slot is taken, else the index of the next free slot (-1 at the
// end of the free list). New entries are filled with 0xFF bytes (link -1).
#pragma once

#include <cstddef>
#include <cstdint>

class CXMLCursor;

class CXMLPositionTable {
 public:
  struct Slot {
    int32_t link;
    CXMLCursor* cursor;
  };
  static constexpr int32_t kInUse = -2;
  static constexpr int32_t kEnd = -1;

  explicit CXMLPositionTable(uint32_t growth_step) : m_growthStep(growth_step) {}
  CXMLPositionTable(const CXMLPositionTable&) = delete;
  CXMLPositionTable& operator=(const CXMLPositionTable&) = delete;

  // slot 0: frees the array (not the cursors: the owner deletes them
  // first); bit 0 frees the object.
  virtual void DeletingDestructor(unsigned flags);
  ~CXMLPositionTable();

  // Stores cursor in a free slot and answers its index; -1 when the array
  // cannot grow (the slots in use stay as they were and the caller keeps
  // the cursor).
  int32_t Add(CXMLCursor* cursor);
  // Frees the slot when index names one in use; any other index is ignored.
  // The slot's cursor is left to the caller.
  void Free(int32_t index);
  // Forgets every slot and frees the array; the cursors are not deleted.
  void Clear();

  // The cursor of a slot in use, else null.
  CXMLCursor* At(int32_t index) const;
  bool InUse(int32_t index) const;

  uint32_t UsedSlots() const { return m_usedSlots; }
  uint32_t Capacity() const { return m_capacity; }
  uint32_t LiveCount() const { return m_liveCount; }

 private:
  int32_t m_freeHead = kEnd;
  uint32_t m_usedSlots = 0;
  uint32_t m_capacity = 0;
  Slot* m_slots = nullptr;
  uint32_t m_growthStep;
  uint32_t m_liveCount = 0;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLPositionTable::Slot) == 8 && offsetof(CXMLPositionTable::Slot, cursor) == 4,
              "link, cursor");
static_assert(sizeof(CXMLPositionTable) == 28,
              "table, free head, used, capacity, slots, growth step, live count");
#endif
