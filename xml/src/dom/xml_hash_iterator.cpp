#include "dom/xml_hash_iterator.h"

#include <new>

void CXMLHashIterator::DeletingDestructor(unsigned flags) {
  this->~CXMLHashIterator();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}
