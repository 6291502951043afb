// CXMLDocument: one named XML document of the host language. The document
// table (document_table.h) creates, finds and deletes documents by name; a
// document lives from its creation in the table to its removal from it.
//
// This is the part of the document that the table relies on: its name, which
// is also the key of its table entry, its lock and its deleting destructor.
// The tree, the current position, the search state and the saved positions
// join the object after the lock, in that order, as further fields; slot 0
// stays the deleting destructor and the object keeps no other virtual slot.
#pragma once

#include "framework/wide_string.h"
#include "platform/core.h"
#include "platform/types.h"

class CXMLDocument {
 public:
  // A document named name (null reads as the empty name), with its lock
  // initialised. When the name could not be copied, IsValid answers false
  // and the object is only fit to be deleted.
  explicit CXMLDocument(const WCHAR* name);

  CXMLDocument(const CXMLDocument&) = delete;
  CXMLDocument& operator=(const CXMLDocument&) = delete;

  // slot 0: destroys the document; bit 0 of flags also frees its memory.
  virtual void DeletingDestructor(unsigned flags);

  // The document's name; the table stores this text as the entry's key, so
  // it never changes while the document is in the table.
  const WCHAR* GetName() const { return m_name.GetText(); }
  // False when the name given to the constructor was lost for want of
  // memory.
  bool IsValid() const { return m_valid; }

  // Enters and leaves the document's own lock (a recursive lock). The
  // document table's lock does not protect the document.
  void Lock();
  void Unlock();

 protected:
  // Not virtual: destruction goes through slot 0.
  ~CXMLDocument();

  CXWString m_name;
  CRITICAL_SECTION m_lock;

 private:
  bool m_valid;
};
