// CXList: a doubly linked list of fixed-size elements with a built-in cursor
// (the current node and its index). A node is one allocation: the next and
// previous node addresses, then the element's bytes. The links may sit at
// any byte alignment and are read and written byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>

class CXList {
 public:
  // Empty, current index -1.
  explicit CXList(int element_size);
  // RemoveAll.
  ~CXList();

  CXList(const CXList&) = delete;
  CXList& operator=(const CXList&) = delete;

  // The current node's element, null when the list is empty.
  void* GetCurrent() const;
  // Makes the first node current (index 0) and answers its element; null
  // when the list is empty.
  void* MoveFirst();
  // When a node follows the current one it becomes current, the index grows
  // by one and its element is answered; otherwise null and the cursor stays.
  void* MoveNext();
  // A new node holding a copy of the element, linked before (before != 0) or
  // after the current node, becomes current; in an empty list it is first,
  // last and current with index 0. Answers 1, or 0 when the node cannot be
  // allocated (list unchanged).
  int Insert(const void* element, int before);
  // Unlinks and frees the current node. The previous node becomes current
  // with the index one less; without a previous node the new first node
  // becomes current and the index stays; an emptied list has index -1.
  // Answers the new index (-1 also when the list was already empty).
  int RemoveCurrent();
  // Frees every node: empty, index -1.
  void RemoveAll();

  int GetCount() const { return m_count; }
  int GetCurrentIndex() const { return m_currentIndex; }
  int GetElementSize() const { return m_elementSize; }

 private:
  friend class CXHashTable;

  static constexpr size_t kLinkBytes = 2 * sizeof(void*);
  static unsigned char* NextOf(const unsigned char* node);
  static unsigned char* PreviousOf(const unsigned char* node);
  static void SetNext(unsigned char* node, unsigned char* next);
  static void SetPrevious(unsigned char* node, unsigned char* previous);
  static void* ElementOf(unsigned char* node) { return node ? node + kLinkBytes : nullptr; }

  // Links an allocated node before or after the current one, as Insert does.
  void LinkNode(unsigned char* node, int before);
  // Unlinks the current node without freeing it, moving the cursor as
  // RemoveCurrent does; answers the node (null when empty).
  unsigned char* UnlinkCurrent();

  unsigned char* m_first;
  unsigned char* m_last;
  unsigned char* m_current;
  int m_elementSize;
  int m_count;
  int m_currentIndex;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXList) == 24, "CXList header: three node addresses and three words");
#endif
