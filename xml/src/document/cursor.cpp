// CXMLCursor: the current position of a document and the search state kept
// with it.
#include "document/cursor.h"

#include "framework/ref_counted.h"

namespace {

void AddRefNode(IXMLNode* node) {
  if (node) node->AddRef();
}

void ReleaseNode(IXMLNode*& node) {
  if (node) {
    IXMLNode* old = node;
    node = nullptr;
    old->Release();
  }
}

}  // namespace

void CXMLCursor::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

CXMLCursor::~CXMLCursor() {
  Clear();
  m_search.Reset();
}

void CXMLCursor::Set(IXMLNode* node, IXMLNode* item) {
  AddRefNode(node);
  AddRefNode(item);
  IXMLNode* oldNode = m_node;
  IXMLNode* oldItem = m_item;
  m_node = node;
  m_item = item;
  ReleaseNode(oldNode);
  ReleaseNode(oldItem);
}

void CXMLCursor::Clear() {
  ReleaseNode(m_node);
  ReleaseNode(m_item);
}

void CXMLCursor::CopyFrom(const CXMLCursor& other, int flags) {
  Set(other.m_node, other.m_item);
  if (flags & kCopySearch) m_search.CopyFrom(other.m_search);
}
