// CXMLHashIterator: walks one of a DTD's library hash tables (entities,
// element or attribute declarations). Its table has one slot, the deleting
// destructor; the hash table is borrowed from the DTD.
#pragma once

#include <libxml/hash.h>

class CXMLHashIterator {
 public:
  explicit CXMLHashIterator(xmlHashTablePtr table) : m_table(table) {}
  CXMLHashIterator(const CXMLHashIterator&) = delete;
  CXMLHashIterator& operator=(const CXMLHashIterator&) = delete;

  // slot 0
  virtual void DeletingDestructor(unsigned flags);

  xmlHashTablePtr Table() const { return m_table; }

 protected:
  ~CXMLHashIterator() = default;

  xmlHashTablePtr m_table;
};
