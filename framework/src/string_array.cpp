// CXStringArray: strings are made with new and freed with delete; the array
// itself stores their addresses by bytes.
#include "framework/string_array.h"

#include <new>

#include "framework/allocation_failures.h"
#include "framework/wide_text.h"

CXStringArray::CXStringArray() : CXArray(sizeof(CXWString*), 1, 30) {}

CXStringArray::~CXStringArray() { FreeStrings(); }

// The strings go first, because the base array knows only pointer bytes and would drop the
// addresses without deleting what they point to.
void CXStringArray::FreeStrings() {
  for (int i = 0; i < m_count; ++i) delete GetAt(i);
  CXArray::RemoveAll();
}

// Null and empty text both give an empty string; a null result means that an allocation failed.
// The caller owns the string.
CXWString* CXStringArray::NewString(const WCHAR* text) {
  auto* s = NotedIfNull(new (std::nothrow) CXWString());
  if (!s) return nullptr;
  if (text && *text) {
    s->Assign(text);
    if (s->IsEmpty()) {  // the copy could not be allocated
      delete s;
      return nullptr;
    }
  }
  return s;
}

void CXStringArray::DeletingDestructor(unsigned flags) {
  this->~CXStringArray();
  if (flags & 1) ::operator delete(this);
}

int CXStringArray::FillElements(const void* element, int n) { return Fill(element, n); }

int CXStringArray::Add(const WCHAR* text) { return InsertAt(text, m_count); }

int CXStringArray::InsertAt(const WCHAR* text, int index) {
  if (index < 0 || index > m_count) return 0;
  CXWString* s = NewString(text);
  if (!s) return 0;
  int count = CXArray::InsertAt(&s, index);
  // A count of 0 means the array did not take the pointer, so the string still belongs to this
  // method.
  if (count == 0) delete s;
  return count;
}

int CXStringArray::SetAt(const WCHAR* text, int index) {
  if (index < 0 || index >= m_count) return 0;
  CXWString* s = NewString(text);  // text may be the string being replaced
  if (!s) return 0;
  CXWString* old = GetAt(index);
  CXArray::SetAt(&s, index);
  // Deleted last, once the slot holds the new string; if NewString fails, the slot keeps the old
  // one.
  delete old;
  return 1;
}

int CXStringArray::RemoveAt(int index) {
  if (index < 0 || index >= m_count) return -1;
  delete GetAt(index);
  return CXArray::RemoveAt(index);
}

void CXStringArray::RemoveAll() { FreeStrings(); }

CXWString* CXStringArray::GetAt(int index) {
  auto* slot = static_cast<CXWString**>(ElementAt(index));
  return slot ? *slot : nullptr;
}

// Returns the index of the first match from start on, or -1. Since start must be an existing
// index, an empty array gives -1 even for start 0. Null text is searched for as an empty string.
int CXStringArray::Find(const WCHAR* text, int exact, int start) {
  if (start < 0 || start >= m_count) return -1;
  if (!text) text = u"";
  for (int i = start; i < m_count; ++i) {
    CXWString* s = GetAt(i);
    if (!s) continue;
    if (exact ? WideEqual(s->GetText(), text) : s->EqualsNoCase(text) != 0) return i;
  }
  return -1;
}
