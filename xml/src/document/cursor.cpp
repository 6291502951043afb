// CXMLCursor: the current position of a document and the search state kept
// with it.
#include "document/cursor.h"

#include "framework/ref_counted.h"

void CXMLCursor::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

CXMLCursor::~CXMLCursor() {
  Clear();
  m_search.Reset();
}

void CXMLCursor::Set(IXMLNode* node, IXMLNode* item) {
  // Both new references are taken before the old ones go: the new item may
  // be the old node and the new node the old item.
  RefHolder<IXMLNode> new_node = ShareRef(node);
  RefHolder<IXMLNode> new_item = ShareRef(item);
  m_node = std::move(new_node);
  m_item = std::move(new_item);
}

void CXMLCursor::Clear() {
  m_node.Reset();
  m_item.Reset();
}

void CXMLCursor::CopyFrom(const CXMLCursor& other, int flags) {
  Set(other.m_node.Get(), other.m_item.Get());
  if (flags & kCopySearch) m_search.CopyFrom(other.m_search);
}
