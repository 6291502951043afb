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
#include "xml_errors.h"

namespace {

using xml::kErrorNoPosition;
using xml::kErrorAlreadyAtRoot;

bool IsText(IXMLNode* node) { return node->GetType() == kXMLNodeText; }
bool IsAttribute(IXMLNode* node) { return node->GetType() == kXMLNodeAttribute; }

IXMLNode* Referenced(IXMLNode* node) {
  if (node) node->AddRef();
  return node;
}

}  // namespace

// ---- sibling walks ----

IXMLNode* CXMLDocument::NextNonTextSibling(IXMLNode* x, int release) {
  AssertLocked();
  IXMLNode* next = x->GetNextSibling();
  if (release) x->Release();
  while (next && IsText(next)) next = next->MoveNext();
  return next;
}

IXMLNode* CXMLDocument::PreviousNonTextSibling(IXMLNode* x, int release) {
  AssertLocked();
  IXMLNode* previous = x->GetPreviousSibling();
  if (release) x->Release();
  while (previous && IsText(previous)) {
    IXMLNode* before = previous->GetPreviousSibling();
    previous->Release();
    previous = before;
  }
  return previous;
}

IXMLNode* CXMLDocument::FirstNonTextSibling(IXMLNode* x) {
  AssertLocked();
  IXMLNode* first = Referenced(x);
  while (IXMLNode* before = PreviousNonTextSibling(first, 0)) {
    first->Release();
    first = before;
  }
  return first;
}

IXMLNode* CXMLDocument::LastNonTextSibling(IXMLNode* x) {
  AssertLocked();
  IXMLNode* last = Referenced(x);
  while (IXMLNode* after = NextNonTextSibling(last, 0)) {
    last->Release();
    last = after;
  }
  return last;
}

IXMLNode* CXMLDocument::FirstChildOf(IXMLNode* x) {
  AssertLocked();
  IXMLNode* child = x->GetFirstChild();
  if (child && IsText(child)) child = NextNonTextSibling(child, 1);
  return child;
}

IXMLNode* CXMLDocument::LastChildOf(IXMLNode* x) {
  AssertLocked();
  IXMLNode* child = x->GetLastChild();
  if (child && IsText(child)) child = PreviousNonTextSibling(child, 1);
  return child;
}

IXMLNode* CXMLDocument::FirstAttributeOf(IXMLNode* x) { return x->GetFirstAttribute(); }

IXMLNode* CXMLDocument::LastAttributeOf(IXMLNode* x) {
  AssertLocked();
  IXMLNode* first = x->GetFirstAttribute();
  if (!first) return nullptr;
  IXMLNode* last = LastNonTextSibling(first);
  first->Release();
  return last;
}

IXMLNode* CXMLDocument::GetRootLocked() {
  AssertLocked();
  if (!m_document) return nullptr;
  IXMLNode* root = m_document->GetRootElement();
  if (root && IsText(root)) root = NextNonTextSibling(root, 1);
  return root;
}

// ---- ending a move ----

int CXMLDocument::FinishMove(IXMLNode* node, IXMLNode* item) {
  AssertLocked();
  if (!node) {
    if (item) item->Release();
    SetOut(1);
    return 0;
  }
  m_cursor.Set(node, item);
  node->Release();
  if (item) item->Release();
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
    return FinishMove(nullptr, nullptr);
  }
  xmlNodePtr raw = result->nodesetval->nodeTab[index];
  // A namespace entry is not a node of the tree: it never becomes the cursor.
  if (!raw || raw->type == XML_NAMESPACE_DECL) return FinishMove(nullptr, nullptr);
  return FinishMove(CXMLNode::Create(raw), nullptr);
}

// ---- the moves ----

int CXMLDocument::MoveFirst() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), nullptr);
  if (!item) return FinishMove(FirstNonTextSibling(node), nullptr);
  IXMLNode* target = FirstAttributeOf(node);
  if (!target) target = FirstChildOf(node);
  return target ? FinishMove(Referenced(node), target) : FinishMove(nullptr, nullptr);
}

int CXMLDocument::MoveLast() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), nullptr);
  if (!item) return FinishMove(LastNonTextSibling(node), nullptr);
  IXMLNode* target = LastChildOf(node);
  if (!target) target = LastAttributeOf(node);
  return target ? FinishMove(Referenced(node), target) : FinishMove(nullptr, nullptr);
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
  if (search.m_active) {
    IXMLNode* match = SearchForwardLocked(item ? item : node, 0);
    if (match && IsAttribute(match)) return FinishMove(match->GetParent(), match);
    return FinishMove(match, nullptr);
  }
  if (!item) return FinishMove(NextNonTextSibling(node, 0), nullptr);
  IXMLNode* target = NextNonTextSibling(item, 0);
  if (!target && IsAttribute(item)) target = FirstChildOf(node);
  return target ? FinishMove(Referenced(node), target) : FinishMove(nullptr, nullptr);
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
  if (search.m_active) {
    IXMLNode* match = SearchBackwardLocked(item ? item : node, 0);
    if (match && IsAttribute(match)) return FinishMove(match->GetParent(), match);
    return FinishMove(match, nullptr);
  }
  if (!item) return FinishMove(PreviousNonTextSibling(node, 0), nullptr);
  IXMLNode* target = PreviousNonTextSibling(item, 0);
  if (!target && !IsAttribute(item)) target = LastAttributeOf(node);
  return target ? FinishMove(Referenced(node), target) : FinishMove(nullptr, nullptr);
}

int CXMLDocument::MoveChild() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) return FinishMove(GetRootLocked(), nullptr);
  IXMLNode* parent = node;
  if (item) {
    if (IsAttribute(item)) return FinishMove(nullptr, nullptr);
    parent = item;
  }
  IXMLNode* target = FirstAttributeOf(parent);
  if (!target) target = FirstChildOf(parent);
  return target ? FinishMove(Referenced(parent), target) : FinishMove(nullptr, nullptr);
}

int CXMLDocument::MoveParent(CXError& err) {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  IXMLNode* node = m_cursor.Node();
  if (!node) return FinishMove(GetRootLocked(), nullptr);
  if (m_cursor.Item()) return FinishMove(Referenced(node), nullptr);
  IXMLNode* root = GetRootLocked();
  bool atRoot = SameNode(node, root);
  if (root) root->Release();
  if (atRoot) {
    err.SetError(kErrorAlreadyAtRoot);
    return FinishMove(nullptr, nullptr);
  }
  return FinishMove(node->GetParent(), nullptr);
}

int CXMLDocument::MoveRoot() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  return FinishMove(GetRootLocked(), nullptr);
}
