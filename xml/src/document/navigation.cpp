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

using xml::FirstAttributeItem;
using xml::FirstChildItem;
using xml::FirstNonText;
using xml::IsAttributeNode;
using xml::LastAttributeItem;
using xml::LastChildItem;
using xml::LastNonText;
using xml::NextNonText;
using xml::PreviousNonText;

xmlNodePtr RawOf(IXMLNode* node) { return node != nullptr ? node->GetRawNode() : nullptr; }
xml::NodeRef Wrap(xmlNodePtr node) { return xml::NodeRef::Adopt(CXMLNode::Create(node)); }

}  // namespace

// ---- sibling walks over node objects (the search) ----

xml::NodeRef CXMLDocument::NextNonTextSibling(IXMLNode* x) { return Wrap(NextNonText(RawOf(x))); }
xml::NodeRef CXMLDocument::PreviousNonTextSibling(IXMLNode* x) {
  return Wrap(PreviousNonText(RawOf(x)));
}
xml::NodeRef CXMLDocument::FirstChildOf(IXMLNode* x) { return Wrap(FirstChildItem(RawOf(x))); }
xml::NodeRef CXMLDocument::LastChildOf(IXMLNode* x) { return Wrap(LastChildItem(RawOf(x))); }
xml::NodeRef CXMLDocument::FirstAttributeOf(IXMLNode* x) { return Wrap(FirstAttributeItem(RawOf(x))); }
xml::NodeRef CXMLDocument::LastAttributeOf(IXMLNode* x) { return Wrap(LastAttributeItem(RawOf(x))); }

xmlNodePtr CXMLDocument::RootRawLocked() {
  AssertLocked();
  xmlDocPtr doc = m_document != nullptr ? m_document->GetXmlDoc() : nullptr;
  xmlNodePtr root = doc != nullptr ? xmlDocGetRootElement(doc) : nullptr;
  return xml::IsTextNode(root) ? NextNonText(root) : root;
}

xml::NodeRef CXMLDocument::GetRootLocked() { return Wrap(RootRawLocked()); }

// ---- ending a move ----

int CXMLDocument::FinishMove(xml::NodeRef node, xml::NodeRef item) {
  AssertLocked();
  if (!node) {
    SetOut(1);
    return 0;
  }
  m_cursor.Set(node.Get(), item.Get());
  SetOut(0);
  return 1;
}

int CXMLDocument::FinishMoveRaw(xmlNodePtr node, xmlNodePtr item) {
  AssertLocked();
  if (node == nullptr || !m_cursor.MoveTo(node, item)) {
    SetOut(1);
    return 0;
  }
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
    return FinishMoveRaw(nullptr, nullptr);
  }
  xmlNodePtr raw = result->nodesetval->nodeTab[index];
  // A namespace entry is not a node of the tree: it never becomes the cursor.
  if (!raw || raw->type == XML_NAMESPACE_DECL) return FinishMoveRaw(nullptr, nullptr);
  return FinishMoveRaw(raw, nullptr);
}

// The cursor's node object lost its node (it was freed): the moves that
// keep to the node itself leave the cursor on the emptied object, as a move
// over node objects would.
int CXMLDocument::StayOnEmptiedNode() {
  AssertLocked();
  return FinishMove(ShareRef(m_cursor.Node()), xml::NodeRef());
}

// A match of a running search becomes the cursor: an attribute as the item
// of its element.
int CXMLDocument::FinishSearchMove(xml::NodeRef match) {
  AssertLocked();
  if (match && IsAttributeNode(match->GetRawNode())) {
    xml::NodeRef element = AdoptRef(match->GetParent());
    return FinishMove(std::move(element), std::move(match));
  }
  return FinishMove(std::move(match), xml::NodeRef());
}

// ---- the moves ----
//
// Each runs on the library's nodes and ends in FinishMoveRaw, which points
// the cursor's own objects at the result. A cursor object that no longer
// holds a node (its node was freed) moves nowhere.

int CXMLDocument::MoveFirst() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  if (!m_cursor.Node()) return FinishMoveRaw(RootRawLocked(), nullptr);
  xmlNodePtr node = m_cursor.NodeRaw();
  if (!node) return StayOnEmptiedNode();
  if (!m_cursor.Item()) return FinishMoveRaw(FirstNonText(node), nullptr);
  xmlNodePtr target = FirstAttributeItem(node);
  if (!target) target = FirstChildItem(node);
  return FinishMoveRaw(target ? node : nullptr, target);
}

int CXMLDocument::MoveLast() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  if (!m_cursor.Node()) return FinishMoveRaw(RootRawLocked(), nullptr);
  xmlNodePtr node = m_cursor.NodeRaw();
  if (!node) return StayOnEmptiedNode();
  if (!m_cursor.Item()) return FinishMoveRaw(LastNonText(node), nullptr);
  xmlNodePtr target = LastChildItem(node);
  if (!target) target = LastAttributeItem(node);
  return FinishMoveRaw(target ? node : nullptr, target);
}

int CXMLDocument::MoveNext(CXError& err) {
  xml::DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  if (search.m_xpathActive) return StepXPath(+1);
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) {
    err.SetError(kErrorNoPosition, GetName());
    return 0;
  }
  if (search.m_active) return FinishSearchMove(SearchForwardLocked(item ? item : node));
  xmlNodePtr raw_node = m_cursor.NodeRaw();
  if (!item) return FinishMoveRaw(NextNonText(raw_node), nullptr);
  xmlNodePtr raw_item = m_cursor.ItemRaw();
  xmlNodePtr target = NextNonText(raw_item);
  if (!target && IsAttributeNode(raw_item)) target = FirstChildItem(raw_node);
  return FinishMoveRaw(target ? raw_node : nullptr, target);
}

int CXMLDocument::MovePrevious(CXError& err) {
  xml::DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  if (search.m_xpathActive) return StepXPath(-1);
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  if (!node) {
    err.SetError(kErrorNoPosition, GetName());
    return 0;
  }
  if (search.m_active) return FinishSearchMove(SearchBackwardLocked(item ? item : node));
  xmlNodePtr raw_node = m_cursor.NodeRaw();
  if (!item) return FinishMoveRaw(PreviousNonText(raw_node), nullptr);
  xmlNodePtr raw_item = m_cursor.ItemRaw();
  xmlNodePtr target = PreviousNonText(raw_item);
  if (!target && !IsAttributeNode(raw_item)) target = LastAttributeItem(raw_node);
  return FinishMoveRaw(target ? raw_node : nullptr, target);
}

int CXMLDocument::MoveChild() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  if (!m_cursor.Node()) return FinishMoveRaw(RootRawLocked(), nullptr);
  xmlNodePtr parent = m_cursor.NodeRaw();
  if (m_cursor.Item()) {
    xmlNodePtr item = m_cursor.ItemRaw();
    if (IsAttributeNode(item)) return FinishMoveRaw(nullptr, nullptr);
    parent = item;
  }
  xmlNodePtr target = FirstAttributeItem(parent);
  if (!target) target = FirstChildItem(parent);
  return FinishMoveRaw(target ? parent : nullptr, target);
}

int CXMLDocument::MoveParent(CXError& err) {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  if (!m_cursor.Node()) return FinishMoveRaw(RootRawLocked(), nullptr);
  xmlNodePtr node = m_cursor.NodeRaw();
  if (m_cursor.Item()) return node ? FinishMoveRaw(node, nullptr) : StayOnEmptiedNode();
  if (node != nullptr && node == RootRawLocked()) {
    err.SetError(kErrorAlreadyAtRoot);
    return FinishMoveRaw(nullptr, nullptr);
  }
  return FinishMoveRaw(node != nullptr ? node->parent : nullptr, nullptr);
}

int CXMLDocument::MoveRoot() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  return FinishMoveRaw(RootRawLocked(), nullptr);
}
