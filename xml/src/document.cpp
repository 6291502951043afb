#include "document.h"

#include <new>

CXMLDocument::CXMLDocument(const WCHAR* name) : m_name(name) {
  // CXWString drops its text when memory runs out; only a non-empty name can
  // be lost that way.
  m_valid = name == nullptr || name[0] == 0 || !m_name.IsEmpty();
  InitializeCriticalSection(&m_lock);
}

CXMLDocument::~CXMLDocument() { DeleteCriticalSection(&m_lock); }

void CXMLDocument::DeletingDestructor(unsigned flags) {
  this->~CXMLDocument();
  if (flags & 1) ::operator delete(this);
}

void CXMLDocument::Lock() { EnterCriticalSection(&m_lock); }

void CXMLDocument::Unlock() { LeaveCriticalSection(&m_lock); }
