// CXMLDocumentTable: the process's directory of named XML documents. It maps
// a name, compared without regard to letter case, to the CXMLDocument that
// carries it, and owns the documents: removing an entry deletes its document.
//
// The key of an entry is the document's own name text and its value the
// document; the table never copies names. Buckets, growth and shrinking are
// CXHashTable's (43 buckets at least).
//
// The table has its own lock, which exists only between EnableLock and
// Shutdown (the first start and the last stop of the component): while it
// exists, Find, Create, FindOrCreate and Remove run under it; before and
// after, they run unguarded. The lock protects the table, not the documents.
#pragma once

#include "document/document.h"
#include "framework/hash_table.h"
#include "platform/core.h"
#include "platform/types.h"

class CXMLDocumentTable : public CXHashTable {
 public:
  // 43 buckets, lock flag clear.
  CXMLDocumentTable();
  // Frees the buckets only: documents still in the table and the lock are
  // left alone (the last stop of the component deletes them).
  ~CXMLDocumentTable();

  // slot 0: destroys the table; bit 0 of flags also frees its memory.
  void DeletingDestructor(unsigned flags) override;
  // slot 1: HashTextNoCase of the name.
  uint32_t HashKey(uintptr_t key) override;
  // slot 2: 1 when the names are equal once every unit is upper-cased (the
  // same folding as the hash, so equal names always share a bucket).
  int KeysEqual(uintptr_t storedKey, uintptr_t key) override;

  // Creates the lock and sets the flag; nothing when the flag is set.
  // Always 1.
  int EnableLock();
  // Deletes the lock and clears the flag when it is set, then deletes every
  // document. No other thread may be inside the component meanwhile.
  void Shutdown();
  // Enter and leave the lock while the flag is set; otherwise nothing.
  void Lock();
  void Unlock();

  // The document named name (letter case ignored), or null.
  CXMLDocument* Find(const WCHAR* name);
  // A new document named name, inserted under its own name. It does not look
  // for an existing document of that name: callers that must not create a
  // second one use FindOrCreate. Null when memory runs out; the table is
  // then unchanged.
  CXMLDocument* Create(const WCHAR* name);
  // In one step under the lock: the document named name when there is one
  // (*created 0), else a new one as Create makes it (*created 1). Null when
  // memory runs out (*created 0; the table is unchanged). created may be null.
  CXMLDocument* FindOrCreate(const WCHAR* name, int* created);
  // Takes the entry of the document named name out of the table, then
  // deletes the document. 1 when there was one, else 0.
  int Remove(const WCHAR* name);
  // Takes the entries out one by one, bucket by bucket from the first,
  // deleting each document. Takes no lock (Shutdown calls it after the lock
  // is gone).
  void DeleteAll();

  bool IsLockEnabled() const { return m_lockEnabled != 0; }

 private:
  CXMLDocument* FindUnguarded(const WCHAR* name);
  CXMLDocument* CreateUnguarded(const WCHAR* name);

  CRITICAL_SECTION m_lock;
  int32_t m_lockEnabled;
};

// The process's document table: constructed when the library is loaded,
// before its attach, and destroyed when it is unloaded, after its detach.
extern CXMLDocumentTable gXMLDocumentTable;
