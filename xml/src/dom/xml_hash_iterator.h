// CXMLHashIterator: walks and searches one of a DTD's library hash tables
// (entities, element or attribute declarations). Its table has one slot, the
// deleting destructor. It reads the table the DTD holds at each call (the
// library makes a table with the first declaration of its kind), through
// the address of the DTD's field, so it must not be used once the DTD is
// freed (the DTD object checks first).
//
// Listing order is the library's scan order: buckets by index, each chain
// from its head. The library seeds its hashes at random, so the order
// changes from run to run, not within one. The caller's record keeps only
// the number of entries handed out; each step scans the live table to that
// place, so no pointer into the table is ever kept.
#pragma once

#include <libxml/hash.h>

#include "xml/xml_dtd.h"

class CXMLHashIterator {
 public:
  // table: the address of the DTD's field that holds the table (or null).
  explicit CXMLHashIterator(void** table) : m_table(table) {}
  CXMLHashIterator(const CXMLHashIterator&) = delete;
  CXMLHashIterator& operator=(const CXMLHashIterator&) = delete;

  // slot 0
  virtual void DeletingDestructor(unsigned flags);

  // The table now, or null.
  xmlHashTablePtr Table() const {
    return m_table != nullptr ? static_cast<xmlHashTablePtr>(*m_table) : nullptr;
  }

  // The payload of the first entry (the state starts again), or null.
  void* First(XMLHashState* state);
  // The payload of the entry after the ones handed out, or null at the end.
  void* Next(XMLHashState* state);
  // What the library's lookups find under one, two or three names, in
  // *out; 1 when something was found.
  int Lookup(const xmlChar* name, void** out);
  int Lookup2(const xmlChar* name, const xmlChar* second, void** out);
  int Lookup3(const xmlChar* name, const xmlChar* second, const xmlChar* third, void** out);

 protected:
  ~CXMLHashIterator() = default;

  void** m_table;
};
