// CXArray: a growable array of fixed-size elements, copied in and out by
// bytes. Its layout (slot table, element size, count, capacity, grow step, a
// word kept for the host, element storage) is shared with the host through
// the error object, so the fields keep this order.
//
// The storage never exceeds 2^31 - 1 bytes (a signed 32-bit size, as on the
// handheld): a growth beyond it fails like out of memory and leaves the array
// unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

class CXArray {
 public:
  // count and capacity 0, no storage. unused_word is kept in the layout only
  // (every caller passes 30).
  CXArray(int element_size, int grow_step, int unused_word);
  // Frees the storage. Not virtual: objects are destroyed through slot 1.
  ~CXArray();

  CXArray(const CXArray&) = delete;
  CXArray& operator=(const CXArray&) = delete;

  // slot 0: capacity += grow step, the storage resized (allocated when
  // none). Answers the grow step, or 0 when nothing grew (out of memory, a
  // grow step below 1, or a size that does not fit); the array is then
  // unchanged.
  virtual int Grow();
  // slot 1: destroys the object; bit 0 of flags frees it (objects made with
  // new).
  virtual void DeletingDestructor(unsigned flags);
  // slot 2: new storage of n elements, each a copy of element; count and
  // capacity n (n 0 frees the storage). Answers 1, or 0 (array unchanged)
  // for a negative n, a null element, a size that does not fit or out of
  // memory.
  virtual int Fill(const void* element, int n);
  // slot 3: capacity = count; the storage is resized to it, freed when the
  // count is 0.
  virtual void FreeExtra();

  // Grows when full and copies the element to the end. Answers the new
  // count, 0 when the element could not be added (out of memory).
  int Add(const void* element);
  // Grows when full, moves the elements from index up by one and copies the
  // element in. index lies between 0 and the count (inclusive). Answers the
  // new count, 0 for an index out of range or out of memory (unchanged).
  int InsertAt(const void* element, int index);
  // Moves the later elements down by one. Answers the new count, -1 for an
  // index out of range (unchanged).
  int RemoveAt(int index);
  // Chart component: one growth by step instead of the stored grow step.
  // Answers step, 0 when nothing grew.
  int GrowBy(int step);
  // Chart component: copies the element over the one at index. Answers 1,
  // 0 for an index out of range.
  int SetAt(const void* element, int index);
  // Count 0 and the storage freed.
  void RemoveAll();

  // Address of the element at index, null outside 0 to count - 1.
  void* ElementAt(int index) const;
  void* GetData() const { return m_data; }
  int GetCount() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  int GetElementSize() const { return m_elementSize; }
  int GetGrowStep() const { return m_growStep; }
  void SetGrowStep(int grow_step) { m_growStep = grow_step; }

 protected:
  // Resizes the storage to capacity elements; 0 (unchanged) when the size
  // does not fit or the memory cannot be had.
  int Reserve(int64_t capacity);

  int m_elementSize;
  int m_count;
  int m_capacity;
  int m_growStep;
  int m_unusedWord;
  void* m_data;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXArray) == 28, "CXArray layout is shared with the host");
#endif
