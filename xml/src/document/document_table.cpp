#include "document/document_table.h"
#include "framework/allocation_failures.h"

#include <new>

#include "platform/text.h"

namespace {

constexpr int kBucketCount = 43;

// A null name is the empty name.
const WCHAR* NameOrEmpty(const WCHAR* name) { return name != nullptr ? name : u""; }

WCHAR UpperUnit(WCHAR c) {
  // CharUpperW upper-cases one unit passed in the low word of the pointer.
  uintptr_t upper =
      reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c))));
  return static_cast<WCHAR>(upper & 0xFFFF);
}

}  // namespace

CXMLDocumentTable gXMLDocumentTable;

CXMLDocumentTable::CXMLDocumentTable() : CXHashTable(kBucketCount), m_lock{}, m_lockEnabled(0) {}

CXMLDocumentTable::~CXMLDocumentTable() = default;

void CXMLDocumentTable::DeletingDestructor(unsigned flags) {
  this->~CXMLDocumentTable();
  if (flags & 1) ::operator delete(this);
}

uint32_t CXMLDocumentTable::HashKey(uintptr_t key) {
  return HashTextNoCase(reinterpret_cast<const WCHAR*>(key));
}

int CXMLDocumentTable::KeysEqual(uintptr_t storedKey, uintptr_t key) {
  const WCHAR* a = NameOrEmpty(reinterpret_cast<const WCHAR*>(storedKey));
  const WCHAR* b = NameOrEmpty(reinterpret_cast<const WCHAR*>(key));
  for (;; ++a, ++b) {
    WCHAR ua = UpperUnit(*a);
    if (ua != UpperUnit(*b)) return 0;
    if (ua == 0) return 1;
  }
}

int CXMLDocumentTable::EnableLock() {
  if (m_lockEnabled == 0) {
    InitializeCriticalSection(&m_lock);
    m_lockEnabled = 1;
  }
  return 1;
}

void CXMLDocumentTable::Shutdown() {
  if (m_lockEnabled != 0) {
    DeleteCriticalSection(&m_lock);
    m_lockEnabled = 0;
  }
  DeleteAll();
}

void CXMLDocumentTable::Lock() {
  if (m_lockEnabled != 0) EnterCriticalSection(&m_lock);
}

void CXMLDocumentTable::Unlock() {
  if (m_lockEnabled != 0) LeaveCriticalSection(&m_lock);
}

CXMLDocument* CXMLDocumentTable::FindUnguarded(const WCHAR* name) {
  uintptr_t value = 0;
  if (!Lookup(reinterpret_cast<uintptr_t>(NameOrEmpty(name)), &value, nullptr)) return nullptr;
  return reinterpret_cast<CXMLDocument*>(value);
}

CXMLDocument* CXMLDocumentTable::CreateUnguarded(const WCHAR* name) {
  auto* document = NotedIfNull(new (std::nothrow) CXMLDocument(name));
  if (document == nullptr) return nullptr;
  if (!document->IsValid() ||
      !Insert(reinterpret_cast<uintptr_t>(document->GetName()),
              reinterpret_cast<uintptr_t>(document))) {
    document->DeletingDestructor(1);
    return nullptr;
  }
  return document;
}

CXMLDocument* CXMLDocumentTable::Find(const WCHAR* name) {
  Lock();
  CXMLDocument* document = FindUnguarded(name);
  Unlock();
  return document;
}

CXMLDocument* CXMLDocumentTable::Create(const WCHAR* name) {
  Lock();
  CXMLDocument* document = CreateUnguarded(name);
  Unlock();
  return document;
}

CXMLDocument* CXMLDocumentTable::FindOrCreate(const WCHAR* name, int* created) {
  if (created != nullptr) *created = 0;
  Lock();
  CXMLDocument* document = FindUnguarded(name);
  if (document == nullptr) {
    document = CreateUnguarded(name);
    if (document != nullptr && created != nullptr) *created = 1;
  }
  Unlock();
  return document;
}

int CXMLDocumentTable::Remove(const WCHAR* name) {
  Lock();
  CXMLDocument* document = FindUnguarded(name);
  if (document != nullptr) {
    // The key text belongs to the document: the entry goes first. The removal
    // meets the same entry as the lookup, both walking the bucket from its
    // first node.
    CXHashTable::Remove(reinterpret_cast<uintptr_t>(NameOrEmpty(name)));
    document->DeletingDestructor(1);
  }
  Unlock();
  return document != nullptr ? 1 : 0;
}

void CXMLDocumentTable::DeleteAll() {
  int bucket = 0;
  while (GetCount() > 0) {
    uintptr_t value = 0;
    int before = GetCount();
    TakeNext(&bucket, &value, nullptr);
    if (GetCount() == before) {
      // Nothing from this bucket on: start again from the first.
      bucket = 0;
      continue;
    }
    auto* document = reinterpret_cast<CXMLDocument*>(value);
    if (document != nullptr) document->DeletingDestructor(1);
  }
}
