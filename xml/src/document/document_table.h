// CXMLDocumentTable: the process's directory of named XML documents. It maps
// a name, compared without regard to letter case, to the CXMLDocument that
// carries it, and owns the documents: removing an entry deletes its document.
//
// The key of an entry is the document's own name text and its value a small
// record of the table's naming the document; the table never copies names.
// Buckets, growth and shrinking are CXHashTable's (43 buckets at least).
//
// A document that is being loaded has its name reserved but is not open yet:
// Reserve makes the entry, and until Publish opens it, Find and Remove do
// not see it, while a second Reserve of the name is refused. Discard takes a
// reserved entry out again (a failed load), leaving the table as it was.
// So no other call ever reaches a document that is still loading or that a
// failed load is about to delete.
//
// The table has its own lock, which exists only between EnableLock and
// Shutdown (the first start and the last stop of the component): while it
// exists, every lookup and change runs under it; before and after, they run
// unguarded. The lock protects the table, not the documents, and no document
// lock is ever taken while it is held: documents are deleted after their
// entry is out and the table lock released.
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
  int KeysEqual(uintptr_t stored_key, uintptr_t key) override;

  // Creates the lock and sets the flag; nothing when the flag is set.
  // Always 1.
  int EnableLock();
  // Deletes the lock and clears the flag when it is set, then deletes every
  // document. No other thread may be inside the component meanwhile.
  void Shutdown();
  // Enter and leave the lock while the flag is set; otherwise nothing.
  void Lock();
  void Unlock();

  // The open document named name (letter case ignored), or null: a reserved
  // name is not found.
  CXMLDocument* Find(const WCHAR* name);
  // A new document named name, open at once and inserted under its own name.
  // It does not look for an existing document of that name: callers that
  // must not create a second one use Reserve. Null when memory runs out; the
  // table is then unchanged.
  CXMLDocument* Create(const WCHAR* name);
  // In one step under the lock: when no entry has the name (open or
  // reserved), a new document under a reserved entry; otherwise null with
  // *exists true. Null with *exists false when memory runs out (the table is
  // then unchanged). exists may be null.
  CXMLDocument* Reserve(const WCHAR* name, bool* exists);
  // Opens the reserved entry of document to every call.
  void Publish(CXMLDocument* document);
  // Takes the reserved entry of document out of the table, then deletes the
  // document; the name is free again.
  void Discard(CXMLDocument* document);
  // Takes the entry of the open document named name out of the table, then
  // deletes the document. 1 when there was one, else 0 (a reserved name
  // counts as none).
  int Remove(const WCHAR* name);
  // Takes the entries out one by one, bucket by bucket from the first,
  // deleting each document, reserved ones too. Takes no lock (Shutdown calls it after the lock
  // is gone).
  void DeleteAll();

  bool IsLockEnabled() const { return m_isLockEnabled; }

 private:
  // The value of an entry.
  struct Entry {
    CXMLDocument* document;
    bool open;  // false while the name is only reserved
  };

  Entry* FindUnguarded(const WCHAR* name);
  CXMLDocument* CreateUnguarded(const WCHAR* name, bool open);
  // Takes the entry of name out; the caller deletes its document.
  void TakeOutUnguarded(const WCHAR* name, Entry* entry);

  CRITICAL_SECTION m_lock;
  bool m_isLockEnabled;
};

// The process's document table: constructed when the library is loaded,
// before its attach, and destroyed when it is unloaded, after its detach.
extern CXMLDocumentTable gXMLDocumentTable;
