#include "document/document_table.h"

#include <new>

#include "framework/allocation_failures.h"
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

CXMLDocumentTable::CXMLDocumentTable() : CXHashTable(kBucketCount), m_lock{}, m_isLockEnabled(false) {}

CXMLDocumentTable::~CXMLDocumentTable() = default;

void CXMLDocumentTable::DeletingDestructor(unsigned flags) {
  this->~CXMLDocumentTable();
  if (flags & 1) ::operator delete(this);
}

uint32_t CXMLDocumentTable::HashKey(uintptr_t key) {
  return HashTextNoCase(reinterpret_cast<const WCHAR*>(key));
}

int CXMLDocumentTable::KeysEqual(uintptr_t stored_key, uintptr_t key) {
  const WCHAR* a = NameOrEmpty(reinterpret_cast<const WCHAR*>(stored_key));
  const WCHAR* b = NameOrEmpty(reinterpret_cast<const WCHAR*>(key));
  for (;; ++a, ++b) {
    WCHAR ua = UpperUnit(*a);
    if (ua != UpperUnit(*b)) return 0;
    if (ua == 0) return 1;
  }
}

int CXMLDocumentTable::EnableLock() {
  if (!m_isLockEnabled) {
    InitializeCriticalSection(&m_lock);
    m_isLockEnabled = true;
  }
  return 1;
}

void CXMLDocumentTable::Shutdown() {
  if (m_isLockEnabled) {
    DeleteCriticalSection(&m_lock);
    m_isLockEnabled = false;
  }
  DeleteAll();
}

void CXMLDocumentTable::Lock() {
  if (m_isLockEnabled) EnterCriticalSection(&m_lock);
}

void CXMLDocumentTable::Unlock() {
  if (m_isLockEnabled) LeaveCriticalSection(&m_lock);
}

CXMLDocumentTable::Entry* CXMLDocumentTable::FindUnguarded(const WCHAR* name) {
  uintptr_t value = 0;
  if (!Lookup(reinterpret_cast<uintptr_t>(NameOrEmpty(name)), &value, nullptr)) return nullptr;
  return reinterpret_cast<Entry*>(value);
}

CXMLDocument* CXMLDocumentTable::CreateUnguarded(const WCHAR* name, bool open) {
  auto* entry = NotedIfNull(new (std::nothrow) Entry{nullptr, open});
  if (entry == nullptr) return nullptr;
  entry->document = NotedIfNull(new (std::nothrow) CXMLDocument(name));
  CXMLDocument* document = entry->document;
  if (document == nullptr || !document->IsValid() ||
      !Insert(reinterpret_cast<uintptr_t>(document->GetName()),
              reinterpret_cast<uintptr_t>(entry))) {
    if (document != nullptr) document->DeletingDestructor(1);
    delete entry;
    return nullptr;
  }
  return document;
}

void CXMLDocumentTable::TakeOutUnguarded(const WCHAR* name, Entry* entry) {
  // The removal meets the same entry as the lookup that found it: names are
  // unique in the table and both walk the bucket from its first node.
  CXHashTable::Remove(reinterpret_cast<uintptr_t>(NameOrEmpty(name)));
  delete entry;
}

CXMLDocument* CXMLDocumentTable::Find(const WCHAR* name) {
  Lock();
  Entry* entry = FindUnguarded(name);
  CXMLDocument* document = entry != nullptr && entry->open ? entry->document : nullptr;
  Unlock();
  return document;
}

CXMLDocument* CXMLDocumentTable::Create(const WCHAR* name) {
  Lock();
  CXMLDocument* document = CreateUnguarded(name, true);
  Unlock();
  return document;
}

CXMLDocument* CXMLDocumentTable::Reserve(const WCHAR* name, bool* exists) {
  Lock();
  bool taken = FindUnguarded(name) != nullptr;
  CXMLDocument* document = taken ? nullptr : CreateUnguarded(name, false);
  Unlock();
  if (exists != nullptr) *exists = taken;
  return document;
}

void CXMLDocumentTable::Publish(CXMLDocument* document) {
  Lock();
  Entry* entry = FindUnguarded(document->GetName());
  if (entry != nullptr && entry->document == document) entry->open = true;
  Unlock();
}

void CXMLDocumentTable::Discard(CXMLDocument* document) {
  Lock();
  Entry* entry = FindUnguarded(document->GetName());
  bool found = entry != nullptr && entry->document == document && !entry->open;
  if (found) TakeOutUnguarded(document->GetName(), entry);
  Unlock();
  // Outside the table's lock: nothing can reach the document any more.
  if (found) document->DeletingDestructor(1);
}

int CXMLDocumentTable::Remove(const WCHAR* name) {
  Lock();
  Entry* entry = FindUnguarded(name);
  CXMLDocument* document = entry != nullptr && entry->open ? entry->document : nullptr;
  // The key text belongs to the document: the entry goes first.
  if (document != nullptr) TakeOutUnguarded(name, entry);
  Unlock();
  // Deleted after the table's lock is released, so that the table never
  // holds its lock while a document is being torn down.
  if (document != nullptr) document->DeletingDestructor(1);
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
    auto* entry = reinterpret_cast<Entry*>(value);
    if (entry == nullptr) continue;
    CXMLDocument* document = entry->document;
    delete entry;
    if (document != nullptr) document->DeletingDestructor(1);
  }
}
