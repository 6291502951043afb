// CXStringArray (chart component): a CXArray of CXWString addresses that owns
// the strings. Each element is a separately allocated CXWString, freed when it
// is removed or replaced and when the array is destroyed.
#pragma once

#include "framework/array.h"
#include "framework/wide_string.h"
#include "platform/types.h"

class CXStringArray : public CXArray {
 public:
  // Empty, one address per element, grow step 1.
  CXStringArray();
  // Frees every string, then the storage. Not virtual: objects are destroyed
  // through slot 1.
  ~CXStringArray();

  // slots 0, 2 and 3 are CXArray's.
  // slot 1: frees every string and the storage; bit 0 of flags frees the
  // object (made with new).
  void DeletingDestructor(unsigned flags) override;
  // slot 4: the same as slot 2 (CXArray::Fill).
  virtual int FillElements(const void* element, int n);
  // slot 5: appends a new string holding a copy of text (null reads as
  // empty). Answers the new count, 0 when out of memory (nothing added).
  virtual int Add(const WCHAR* text);
  // slot 6: the same at index (0 to the count). Answers the new count, 0
  // when out of memory or for an index out of range (nothing added).
  virtual int InsertAt(const WCHAR* text, int index);
  // slot 7: the element at index becomes a new string holding a copy of
  // text and the string it held is freed. Answers 1, 0 when out of memory
  // or for an index out of range (the element is then unchanged).
  virtual int SetAt(const WCHAR* text, int index);
  // slot 8: frees the string at index and removes the element. Answers the
  // new count, -1 for an index out of range.
  virtual int RemoveAt(int index);
  // slot 9: frees every string; count 0.
  virtual void RemoveAll();
  // slot 10: the string at index, null outside 0 to count - 1.
  virtual CXWString* GetAt(int index);

  // The index of the first element from start on that equals text (null
  // reads as empty): without letter case (CXWString::EqualsNoCase) when
  // exact is 0, exactly otherwise. -1 when none, or when start is negative
  // or not below the count.
  int Find(const WCHAR* text, int exact, int start);

 private:
  void FreeStrings();
  static CXWString* NewString(const WCHAR* text);
};
