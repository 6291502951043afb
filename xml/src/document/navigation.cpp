// CXMLDocument: the moves of the cursor (XMLFirst, XMLPrevious, XMLNext,
// XMLLast, XMLChild, XMLParent, XMLRoot) and the sibling walks they share.
//
// The items of a node are its attributes in order followed by its children
// that are not text nodes. With an item, the sibling moves walk that
// sequence; without one they walk the node's siblings. Text nodes are never
// stops. A move that finds nothing leaves the cursor as it was and sets the
// out flag; one that finds something clears it.
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "document/document.h"
#include "dom/xml_node_object.h"
#include "framework/ref_holder.h"
#include "core/xml_errors.h"

namespace {

using xml::kErrorNoPosition;
using xml::kErrorAlreadyAtRoot;

bool IsText(IXMLNode* node) { return node->GetType() == kXMLNodeText; }
bool IsAttribute(IXMLNode* node) { return node->GetType() == kXMLNodeAttribute; }

}  // namespace

// ---- sibling walks ----

NodeRef CXMLDocument::NextNonTextSibling(IXMLNode* x) {
  AssertLocked();
  NodeRef next = AdoptRef(x->GetNextSibling());
  while (next && IsText(next.Get())) next = AdoptRef(next->GetNextSibling());
  return next;
}

NodeRef CXMLDocument::PreviousNonTextSibling(IXMLNode* x) {
  AssertLocked();
  NodeRef previous = AdoptRef(x->GetPreviousSibling());
  while (previous && IsText(previous.Get())) previous = AdoptRef(previous->GetPreviousSibling());
  return previous;
}

NodeRef CXMLDocument::FirstNonTextSibling(IXMLNode* x) {
  AssertLocked();
  NodeRef first = ShareRef(x);
  while (NodeRef before = PreviousNonTextSibling(first.Get())) first = std::move(before);
  return first;
}

NodeRef CXMLDocument::LastNonTextSibling(IXMLNode* x) {
  AssertLocked();
  NodeRef last = ShareRef(x);
  while (NodeRef after = NextNonTextSibling(last.Get())) last = std::move(after);
  return last;
}

NodeRef CXMLDocument::FirstChildOf(IXMLNode* x) {
  AssertLocked();
  NodeRef child = AdoptRef(x->GetFirstChild());
  if (child && IsText(child.Get())) child = NextNonTextSibling(child.Get());
  return child;
}

NodeRef CXMLDocument::LastChildOf(IXMLNode* x) {
  AssertLocked();
  NodeRef child = AdoptRef(x->GetLastChild());
  if (child && IsText(child.Get())) child = PreviousNonTextSibling(child.Get());
  return child;
}

NodeRef CXMLDocument::FirstAttributeOf(IXMLNode* x) {
  return NodeRef::Adopt(x->GetFirstAttribute());
}

NodeRef CXMLDocument::LastAttributeOf(IXMLNode* x) {
  AssertLocked();
  NodeRef first = FirstAttributeOf(x);
  return first ? LastNonTextSibling(first.Get()) : NodeRef();
}

NodeRef CXMLDocument::GetRootLocked() {
  AssertLocked();
  if (!m_document) return NodeRef();
  NodeRef root = AdoptRef(m_document->GetRootElement());
  if (root && IsText(root.Get())) root = NextNonTextSibling(root.Get());
  return root;
}

// ---- ending a move ----

int CXMLDocument::FinishMove(NodeRef node, NodeRef item) {
  AssertLocked();
  if (!node) {
    SetOut(1);
    return 0;
  }
  m_cursor.Set(node.Get(), item.Get());
  SetOut(0);
  return 1;
}

int CXMLDocument::StepXPath(int delta) {
  AssertLocked();
  CXMLSearch& search = m_cursor.Search();
  search.m_resultIndex += delta;
  xmlXPathObjectPtr result = search.m_xpathResult;
  int index = search.m_resultIndex;
  if (!result || result->type != XPATH_NODESET || !result->nodesetval ||
      !result->nodesetval->nodeTab || index < 0 || index >= result->nodesetval->nodeNr) {
    return FinishMove(NodeRef(), NodeRef());
  }
  xmlNodePtr raw = result->nodesetval->nodeTab[index];
  // A namespace entry is not a node of the tree: it never becomes the cursor.
  if (!raw || raw->type == XML_NAMESPACE_DECL) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(NodeRef::Adopt(CXMLNode::Create(raw)), NodeRef());
}

// A match of a running search becomes the cursor: an attribute as the item
// of its element.
int CXMLDocument::FinishSearchMove(NodeRef match) {
  AssertLocked();
  if (match && IsAttribute(match.Get())) {
    NodeRef element = AdoptRef(match->GetParent());
    return FinishMove(std::move(element), std::move(match));
  }
  return FinishMove(std::move(match), NodeRef());
}

// ---- the moves ----

int CXMLDocument::MoveFirst() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), NodeRef());
  if (!item) return FinishMove(FirstNonTextSibling(node), NodeRef());
  NodeRef target = FirstAttributeOf(node);
  if (!target) target = FirstChildOf(node);
  if (!target) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(ShareRef(node), std::move(target));
}

int CXMLDocument::MoveLast() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), NodeRef());
  if (!item) return FinishMove(LastNonTextSibling(node), NodeRef());
  NodeRef target = LastChildOf(node);
  if (!target) target = LastAttributeOf(node);
  if (!target) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(ShareRef(node), std::move(target));
}

int CXMLDocument::MoveNext(CXError& err) {
  DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  if (search.m_xpathActive) return StepXPath(+1);
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) {
    err.SetError(kErrorNoPosition, GetName());
    return 0;
  }
  if (search.m_active) return FinishSearchMove(SearchForwardLocked(item ? item : node));
  if (!item) return FinishMove(NextNonTextSibling(node), NodeRef());
  NodeRef target = NextNonTextSibling(item);
  if (!target && IsAttribute(item)) target = FirstChildOf(node);
  if (!target) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(ShareRef(node), std::move(target));
}

int CXMLDocument::MovePrevious(CXError& err) {
  DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  if (search.m_xpathActive) return StepXPath(-1);
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) {
    err.SetError(kErrorNoPosition, GetName());
    return 0;
  }
  if (search.m_active) return FinishSearchMove(SearchBackwardLocked(item ? item : node));
  if (!item) return FinishMove(PreviousNonTextSibling(node), NodeRef());
  NodeRef target = PreviousNonTextSibling(item);
  if (!target && !IsAttribute(item)) target = LastAttributeOf(node);
  if (!target) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(ShareRef(node), std::move(target));
}

int CXMLDocument::MoveChild() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), NodeRef());
  IXMLNode* parent = node;
  if (item) {
    if (IsAttribute(item)) return FinishMove(NodeRef(), NodeRef());
    parent = item;
  }
  NodeRef target = FirstAttributeOf(parent);
  if (!target) target = FirstChildOf(parent);
  if (!target) return FinishMove(NodeRef(), NodeRef());
  return FinishMove(ShareRef(parent), std::move(target));
}

int CXMLDocument::MoveParent(CXError& err) {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  if (!node) return FinishMove(GetRootLocked(), NodeRef());
  if (m_cursor.Item()) return FinishMove(ShareRef(node), NodeRef());
  if (SameNode(node, GetRootLocked().Get())) {
    err.SetError(kErrorAlreadyAtRoot);
    return FinishMove(NodeRef(), NodeRef());
  }
  return FinishMove(AdoptRef(node->GetParent()), NodeRef());
}

int CXMLDocument::MoveRoot() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  return FinishMove(GetRootLocked(), NodeRef());
}
