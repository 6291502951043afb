#include "dom/xml_node_object.h"

#include <libxml/globals.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "framework/allocation_failures.h"
#include "framework/text_compare.h"
#include "framework/wide_string.h"
#include "xml/xml_document.h"
#include "xml/xml_namespace.h"
#include "dom/xml_attribute_object.h"
#include "text/xml_content_text.h"
#include "text/utf16_text.h"
#include "dom/xml_inner_nodes.h"
#include "text/xml_name.h"
#include "dom/xml_node_path.h"
#include "dom/namespace_scope.h"
#include "dom/xml_node_registry.h"

namespace {

bool IsDocumentKind(int t) { return t == XML_DOCUMENT_NODE || t == XML_HTML_DOCUMENT_NODE; }

// Kinds that belong to a DTD's own structures (and its hash tables).
bool IsDtdKind(int t) {
  return t == XML_DTD_NODE || t == XML_ELEMENT_DECL || t == XML_ATTRIBUTE_DECL ||
         t == XML_ENTITY_DECL || t == XML_NOTATION_NODE;
}

// Kinds that may be moved into a tree by the linking slots.
bool IsMovableKind(int t) {
  switch (t) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
      return true;
    default:
      return false;
  }
}

// Kinds that may take children through the linking slots.
bool IsParentKind(int t) {
  switch (t) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
      return true;
    default:
      return false;
  }
}

// Kinds that live in a sibling list the linking slots may extend.
bool IsSiblingKind(int t) { return IsMovableKind(t) || t == XML_DTD_NODE; }

bool IsTextNode(xmlNodePtr n) { return n != nullptr && n->type == XML_TEXT_NODE; }

// True when node is ancestor-or-self of other (attributes count as inside
// their element).
bool IsAncestorOrSelf(xmlNodePtr node, xmlNodePtr other) {
  for (xmlNodePtr n = other; n != nullptr; n = n->parent) {
    if (n == node) return true;
    if (IsDocumentKind(n->type)) break;
  }
  return false;
}

// The raw node of another node object, or null (never a namespace entry).
xmlNodePtr RawOf(IXMLNode* other) {
  if (other == nullptr) return nullptr;
  xmlNodePtr raw = other->GetRawNode();
  if (raw == nullptr || raw->type == XML_NAMESPACE_DECL) return nullptr;
  return raw;
}

xmlNsPtr NsOf(IXMLNamespace* ns) { return ns != nullptr ? ns->GetNs() : nullptr; }

// Takes a node out of wherever it is linked, so that the library's linking
// calls (which leave the old links in place) do not leave it in two lists.
void UnlinkIfLinked(xmlNodePtr node) {
  if (node->parent != nullptr || node->prev != nullptr || node->next != nullptr) {
    xmlUnlinkNode(node);
  }
}

// An attribute of element with the same name and namespace as attr, other
// than attr itself: the library frees it when attr joins the element.
xmlAttrPtr SameNamedAttribute(xmlNodePtr element, xmlNodePtr attr) {
  if (element == nullptr || element->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (reinterpret_cast<xmlNodePtr>(a) == attr) continue;
    if (!xmlStrEqual(a->name, attr->name)) continue;
    const xmlChar* h1 = a->ns != nullptr ? a->ns->href : nullptr;
    const xmlChar* h2 = attr->ns != nullptr ? attr->ns->href : nullptr;
    if (xmlStrEqual(h1, h2)) return a;
  }
  return nullptr;
}

// Before node is linked under parent: the library frees a text node that it
// merges into a neighbour (merges), and an attribute of parent that node
// replaces; objects over either are emptied first.
void ForgetNodesFreedByLink(xmlNodePtr parent, xmlNodePtr node, bool merges) {
  if (node->type == XML_TEXT_NODE && merges) {
    CXMLNodeRegistry::ForgetSubtree(node);
  } else if (node->type == XML_ATTRIBUTE_NODE) {
    CXMLNodeRegistry::ForgetSubtree(reinterpret_cast<xmlNodePtr>(SameNamedAttribute(parent, node)));
  }
}

// After a node moved: objects over its subtree are counted under its new
// document, and the namespaces it uses are bound in its new scope (a
// declaration of its old ancestors may be out of scope, or freed with the
// tree it came from).
void NoteMove(xmlNodePtr moved, xmlDocPtr from) {
  if (moved == nullptr) return;
  if (moved->doc != from) CXMLNodeRegistry::Rekey(moved, from);
  KeepNamespacesInPlace(moved);
}

IXMLNode* Wrap(xmlNodePtr node) { return CXMLNode::Create(node); }

// An entity reference links to its declaration as its child. Before a DTD
// is freed, the references to its entities anywhere in the document (the
// tree, attribute values, the other subset's entities) drop that link, so
// that nothing reaches the freed declarations. False when memory runs out
// (nothing may then be freed).
bool DetachEntityReferences(xmlDtdPtr dtd) {
  xmlDocPtr doc = dtd->doc;
  if (doc == nullptr) return true;
  const auto* freed = reinterpret_cast<xmlNodePtr>(dtd);
  try {
    std::vector<xmlNodePtr> pending;
    auto push_list = [&pending](xmlNodePtr first) {
      for (xmlNodePtr n = first; n != nullptr; n = n->next) pending.push_back(n);
    };
    push_list(doc->children);
    if (doc->extSubset != nullptr) pending.push_back(reinterpret_cast<xmlNodePtr>(doc->extSubset));
    if (doc->intSubset != nullptr) pending.push_back(reinterpret_cast<xmlNodePtr>(doc->intSubset));
    while (!pending.empty()) {
      xmlNodePtr n = pending.back();
      pending.pop_back();
      if (n == freed) continue;
      if (n->type == XML_ENTITY_REF_NODE) {
        if (n->children != nullptr && n->children->parent == freed) n->children = n->last = nullptr;
        continue;
      }
      if (n->type == XML_ELEMENT_NODE) {
        for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) push_list(a->children);
      }
      push_list(n->children);
    }
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

// ---- construction ----

CXMLNode::CXMLNode(xmlNodePtr node)
    : m_node(node != nullptr && node->type == XML_NAMESPACE_DECL ? nullptr : node) {
  CXMLNodeRegistry::Add(this, CXMLNode::DocumentOf(m_node));
}

CXMLNode::~CXMLNode() { CXMLNodeRegistry::Remove(this); }

CXMLNode* CXMLNode::Create(xmlNodePtr node) {
  if (node == nullptr || node->type == XML_NAMESPACE_DECL) return nullptr;
  auto* object = NotedIfNull(new (std::nothrow) CXMLNode(node));
  if (object != nullptr) object->AddRef();
  return object;
}

void CXMLNode::SetNode(xmlNodePtr node) {
  if (node != nullptr && node->type == XML_NAMESPACE_DECL) node = nullptr;
  m_node = node;
  CXMLNodeRegistry::Move(this, CXMLNode::DocumentOf(node));
}

void CXMLNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// ---- reading ----

int CXMLNode::GetType() { return m_node != nullptr ? m_node->type : 0; }

const unsigned char* CXMLNode::GetName() { return m_node != nullptr ? m_node->name : nullptr; }

IXMLNode* CXMLNode::GetNextSibling() { return m_node != nullptr ? Wrap(m_node->next) : nullptr; }

IXMLNode* CXMLNode::MoveNext() {
  IXMLNode* next = GetNextSibling();
  Release();
  return next;
}

IXMLNode* CXMLNode::GetPreviousSibling() {
  return m_node != nullptr ? Wrap(m_node->prev) : nullptr;
}

IXMLNode* CXMLNode::GetParent() { return m_node != nullptr ? Wrap(m_node->parent) : nullptr; }

IXMLNode* CXMLNode::GetFirstChild() {
  return m_node != nullptr ? Wrap(m_node->children) : nullptr;
}

IXMLNode* CXMLNode::GetLastChild() { return m_node != nullptr ? Wrap(m_node->last) : nullptr; }

IXMLDocument* CXMLNode::GetOwnerDocument() {
  xmlDocPtr doc = CXMLNode::DocumentOf(m_node);
  return doc != nullptr ? CreateXMLDocumentObjectOver(doc) : nullptr;
}

const unsigned char* CXMLNode::GetContent() {
  if (m_node == nullptr) return nullptr;
  switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return m_node->content;
    case XML_ENTITY_DECL:
      return reinterpret_cast<xmlEntityPtr>(m_node)->content;
    default:
      return nullptr;
  }
}

IXMLNode* CXMLNode::FindSibling(const WCHAR* name) { return Wrap(FindSiblingRaw(name)); }

namespace {

// The first node from start on (walking next or previous links) whose name
// matches the host-text name, case and accents ignored.
xmlNodePtr FindNamed(xmlNodePtr start, const WCHAR* name, bool forward) {
  if (start == nullptr || name == nullptr) return nullptr;
  CXWString candidate;
  for (xmlNodePtr n = start; n != nullptr; n = forward ? n->next : n->prev) {
    if (!xml::AssignUTF8(n->name, candidate)) continue;
    if (CompareText(candidate.GetText(), name, 3) == 0) return n;
  }
  return nullptr;
}

}  // namespace

_xmlNode* CXMLNode::FindSiblingRaw(const WCHAR* name) { return FindNamed(m_node, name, true); }

IXMLNode* CXMLNode::FindPreviousSibling(const WCHAR* name) {
  return Wrap(FindNamed(m_node, name, false));
}

IXMLAttribute* CXMLNode::GetFirstAttribute() {
  if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE) return nullptr;
  return CXMLAttribute::Create(m_node->properties);
}

int CXMLNode::GetAttributeValue(const unsigned char* name, CXWString* value) {
  if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE || name == nullptr) return 0;
  xmlChar* text = xmlGetProp(m_node, name);
  if (text == nullptr) return 0;
  CXWString converted;
  bool ok = xml::AssignUTF8(text, converted);
  xmlFree(text);
  if (!ok) return 0;
  if (value != nullptr) *value = converted;
  return 1;
}

IXMLAttribute* CXMLNode::GetAttribute(const unsigned char* name) {
  if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE || name == nullptr) return nullptr;
  return CXMLAttribute::Create(xmlHasProp(m_node, name));
}

_xmlNode* CXMLNode::GetRawNode() { return m_node; }

IXMLNode* CXMLNode::GetDeclaration() {
  int type = GetType();
  CXMLNode* object = nullptr;
  if (type == XML_ELEMENT_DECL) {
    object = NotedIfNull(new (std::nothrow) CXMLElementDeclNode(reinterpret_cast<xmlElementPtr>(GetRawNode())));
  } else if (type == XML_ATTRIBUTE_DECL) {
    object =
        NotedIfNull(new (std::nothrow) CXMLAttributeDeclNode(reinterpret_cast<xmlAttributePtr>(GetRawNode())));
  }
  if (object != nullptr) object->AddRef();
  return object;
}

int CXMLNode::GetPath(unsigned char** path) { return GetNodePath(path); }

int CXMLNode::GetNodePath(unsigned char** path) {
  if (path == nullptr) return 0;
  *path = xml::BuildNodePath(m_node);
  return *path != nullptr ? 1 : 0;
}

const unsigned char* CXMLNode::GetNamespacePrefix() {
  if (m_node == nullptr) return nullptr;
  if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_ATTRIBUTE_NODE) return nullptr;
  return m_node->ns != nullptr ? m_node->ns->prefix : nullptr;
}

const unsigned char* CXMLNode::GetNamespaceURI() {
  if (m_node == nullptr) return nullptr;
  if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_ATTRIBUTE_NODE) return nullptr;
  return m_node->ns != nullptr ? m_node->ns->href : nullptr;
}

// ---- creating ----

namespace {

// The sanitised UTF-8 form of a host-text name, or null.
xmlChar* SanitizedName(const WCHAR* name) {
  if (name == nullptr) return nullptr;
  CXWString sanitized;
  return xml::HostTextToUTF8(SanitizeXMLName(name, sanitized));
}

}  // namespace

IXMLAttribute* CXMLNode::AddAttribute(const WCHAR* name, const WCHAR* value) {
  if (m_node == nullptr || name == nullptr) return nullptr;
  xmlChar* n = SanitizedName(name);
  xmlChar* v = xml::HostTextToUTF8(value);
  IXMLAttribute* result = nullptr;
  if (n != nullptr && (value == nullptr || v != nullptr)) result = AddAttributeRaw(n, v);
  std::free(n);
  std::free(v);
  return result;
}

IXMLAttribute* CXMLNode::AddAttributeRaw(const unsigned char* name, const unsigned char* value) {
  // Only an element takes attributes; a node object without a node must not
  // make an attribute that nobody holds.
  if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE || name == nullptr) return nullptr;
  return CXMLAttribute::Create(xmlNewProp(m_node, name, value));
}

namespace {

enum class ChildKind { kEscaped, kText };

xmlNodePtr NewChild(xmlNodePtr parent, xmlNsPtr ns, const xmlChar* name, const xmlChar* content,
                    ChildKind kind) {
  if (parent == nullptr || name == nullptr) return nullptr;
  if (parent->type != XML_ELEMENT_NODE && !IsDocumentKind(parent->type)) return nullptr;
  if (kind == ChildKind::kText) return xmlNewTextChild(parent, ns, name, content);
  if (content == nullptr) return xmlNewChild(parent, ns, name, nullptr);
  xmlChar* escaped = EscapeLoneAmpersands(content, -1, nullptr);
  if (escaped == nullptr) return nullptr;
  xmlNodePtr child = xmlNewChild(parent, ns, name, escaped);
  xmlFree(escaped);
  return child;
}

IXMLNode* AddSanitizedChild(xmlNodePtr parent, const WCHAR* name, const WCHAR* content,
                            IXMLNamespace* ns, ChildKind kind) {
  if (parent == nullptr || name == nullptr) return nullptr;
  xmlChar* n = SanitizedName(name);
  xmlChar* c = xml::HostTextToUTF8(content);
  IXMLNode* result = nullptr;
  if (n != nullptr && (content == nullptr || c != nullptr)) {
    result = Wrap(NewChild(parent, NsOf(ns), n, c, kind));
  }
  std::free(n);
  std::free(c);
  return result;
}

}  // namespace

IXMLNode* CXMLNode::AddChildElement(const WCHAR* name, const WCHAR* content, IXMLNamespace* ns) {
  return AddSanitizedChild(m_node, name, content, ns, ChildKind::kEscaped);
}

IXMLNode* CXMLNode::AddTextChild(const WCHAR* name, const WCHAR* text, IXMLNamespace* ns) {
  return AddSanitizedChild(m_node, name, text, ns, ChildKind::kText);
}

IXMLNode* CXMLNode::AddChildElementRaw(const unsigned char* name, const unsigned char* content,
                                       IXMLNamespace* ns) {
  return Wrap(NewChild(m_node, NsOf(ns), name, content, ChildKind::kEscaped));
}

IXMLNode* CXMLNode::AddTextChildRaw(const unsigned char* name, const unsigned char* text,
                                    IXMLNamespace* ns) {
  return Wrap(NewChild(m_node, NsOf(ns), name, text, ChildKind::kText));
}

// ---- linking ----
//
// The library's linking calls assume the node they link is free and of a
// kind that fits; they neither unlink it nor refuse a cycle, and some of
// them free a node on the way (a text merged into its neighbour, an
// attribute replaced by one of the same name), and they leave a moved node's
// namespaces pointing at its old ancestors' declarations. Each slot below
// therefore refuses what would break the tree, unlinks the node it moves,
// empties the node objects over a node that the call is about to free, and
// binds the moved node's namespaces in its new place.

IXMLNode* CXMLNode::AppendChild(IXMLNode* child) {
  xmlNodePtr parent = m_node;
  xmlNodePtr cur = RawOf(child);
  if (parent == nullptr || cur == nullptr || !IsParentKind(parent->type)) return nullptr;
  if (!IsMovableKind(cur->type) || IsAncestorOrSelf(cur, parent)) return nullptr;
  if (cur->type == XML_ATTRIBUTE_NODE && parent->type != XML_ELEMENT_NODE) return nullptr;
  if (parent->type == XML_ATTRIBUTE_NODE && cur->type != XML_TEXT_NODE &&
      cur->type != XML_ENTITY_REF_NODE) {
    return nullptr;
  }
  UnlinkIfLinked(cur);
  // A text merges into a text last child.
  ForgetNodesFreedByLink(parent, cur, IsTextNode(parent->last) && parent->last->name == cur->name);
  xmlDocPtr from = cur->doc;
  xmlNodePtr result = xmlAddChild(parent, cur);
  NoteMove(result, from);
  return Wrap(result);
}

IXMLNode* CXMLNode::AppendChildList(IXMLNode* first) {
  xmlNodePtr parent = m_node;
  xmlNodePtr cur = RawOf(first);
  if (parent == nullptr || cur == nullptr) return nullptr;
  if (parent->type != XML_ELEMENT_NODE && !IsDocumentKind(parent->type) &&
      parent->type != XML_DOCUMENT_FRAG_NODE) {
    return nullptr;
  }
  for (xmlNodePtr n = cur; n != nullptr; n = n->next) {
    if (!IsMovableKind(n->type) || n->type == XML_ATTRIBUTE_NODE) return nullptr;
    if (IsAncestorOrSelf(n, parent)) return nullptr;
  }
  // Detach the run from cur to the end of its list from its old parent.
  xmlNodePtr old_parent = cur->parent;
  xmlNodePtr before = cur->prev;
  if (before != nullptr) {
    before->next = nullptr;
  } else if (old_parent != nullptr) {
    old_parent->children = nullptr;
  }
  if (old_parent != nullptr) old_parent->last = before;
  cur->prev = nullptr;
  for (xmlNodePtr n = cur; n != nullptr; n = n->next) n->parent = nullptr;

  if (cur->type == XML_TEXT_NODE && parent->children != nullptr && IsTextNode(parent->last) &&
      parent->last->name == cur->name) {
    CXMLNodeRegistry::ForgetSubtree(cur);  // merged into the last child and freed
  }
  xmlDocPtr from = cur->doc;
  // The elements of the run (a text of it may merge and be freed).
  std::vector<xmlNodePtr> elements;
  try {
    for (xmlNodePtr n = cur; n != nullptr; n = n->next)
      if (n->type == XML_ELEMENT_NODE) elements.push_back(n);
  } catch (...) {
    return nullptr;  // nothing linked yet
  }
  xmlNodePtr result = xmlAddChildList(parent, cur);
  if (result != nullptr && result->doc != from) {
    for (xmlNodePtr n = parent->children; n != nullptr; n = n->next)
      CXMLNodeRegistry::Rekey(n, from);
  }
  if (result != nullptr) {
    for (xmlNodePtr element : elements) KeepNamespacesInPlace(element);
  }
  return Wrap(result);
}

namespace {

// Checks common to the three sibling slots: whether elem may join the
// sibling list of cur.
bool CanJoinSiblings(xmlNodePtr cur, xmlNodePtr elem) {
  if (cur == nullptr || elem == nullptr || cur == elem) return false;
  if (!IsSiblingKind(cur->type) || !IsMovableKind(elem->type)) return false;
  // Attributes only beside attributes, other nodes only beside other nodes.
  if ((cur->type == XML_ATTRIBUTE_NODE) != (elem->type == XML_ATTRIBUTE_NODE)) return false;
  // elem must not hold cur (it would become a sibling of its own descendant).
  if (IsAncestorOrSelf(elem, cur)) return false;
  // A node of a DTD's list stays among declarations.
  if (cur->parent != nullptr && cur->parent->type == XML_DTD_NODE) return false;
  // An external subset is not in its document's child list: nothing can be
  // linked beside it.
  if (cur->type == XML_DTD_NODE) {
    xmlNodePtr n = cur->parent != nullptr ? cur->parent->children : nullptr;
    while (n != nullptr && n != cur) n = n->next;
    if (n == nullptr) return false;
  }
  return true;
}

}  // namespace

IXMLNode* CXMLNode::AddSibling(IXMLNode* sibling) {
  xmlNodePtr cur = m_node;
  xmlNodePtr elem = RawOf(sibling);
  if (!CanJoinSiblings(cur, elem)) return nullptr;
  // The library links elem after the last node of the list.
  xmlNodePtr last = cur;
  if (cur->type != XML_ATTRIBUTE_NODE && cur->parent != nullptr && cur->parent->children != nullptr) {
    last = cur->parent->children;
  }
  while (last->next != nullptr) last = last->next;
  if (last == elem) return nullptr;
  UnlinkIfLinked(elem);
  // Unlinking elem may have changed which node is last.
  last = cur;
  while (last->next != nullptr) last = last->next;
  ForgetNodesFreedByLink(cur->parent, elem, IsTextNode(last) && last->name == elem->name);
  xmlDocPtr from = elem->doc;
  xmlNodePtr result = xmlAddSibling(cur, elem);
  NoteMove(result, from);
  return Wrap(result);
}

IXMLNode* CXMLNode::AddNextSibling(IXMLNode* sibling) {
  xmlNodePtr cur = m_node;
  xmlNodePtr elem = RawOf(sibling);
  if (!CanJoinSiblings(cur, elem)) return nullptr;
  UnlinkIfLinked(elem);
  ForgetNodesFreedByLink(cur->parent, elem,
                         IsTextNode(cur) || (IsTextNode(cur->next) && cur->name == cur->next->name));
  xmlDocPtr from = elem->doc;
  xmlNodePtr result = xmlAddNextSibling(cur, elem);
  NoteMove(result, from);
  return Wrap(result);
}

IXMLNode* CXMLNode::AddPreviousSibling(IXMLNode* sibling) {
  xmlNodePtr cur = m_node;
  xmlNodePtr elem = RawOf(sibling);
  if (!CanJoinSiblings(cur, elem)) return nullptr;
  UnlinkIfLinked(elem);
  ForgetNodesFreedByLink(cur->parent, elem,
                         IsTextNode(cur) || (IsTextNode(cur->prev) && cur->name == cur->prev->name));
  xmlDocPtr from = elem->doc;
  xmlNodePtr result = xmlAddPrevSibling(cur, elem);
  if (result != nullptr && result->prev == nullptr && result->parent != nullptr) {
    // The inserted node heads its list.
    if (result->type == XML_ATTRIBUTE_NODE) {
      result->parent->properties = reinterpret_cast<xmlAttrPtr>(result);
    } else if (IsDocumentKind(result->parent->type)) {
      result->parent->children = result;
    }
  }
  NoteMove(result, from);
  return Wrap(result);
}

void CXMLNode::Remove() {
  xmlNodePtr node = m_node;
  if (node == nullptr) return;
  int type = node->type;
  // A document belongs to its document object, and declarations to their
  // DTD's tables: neither is freed through a node object.
  if (IsDocumentKind(type) || (IsDtdKind(type) && type != XML_DTD_NODE)) return;
  if (type == XML_DTD_NODE && !DetachEntityReferences(reinterpret_cast<xmlDtdPtr>(node))) return;
  CXMLNodeRegistry::ForgetSubtree(node);
  if (type == XML_ATTRIBUTE_NODE) {
    auto* attr = reinterpret_cast<xmlAttrPtr>(node);
    if (attr->parent == nullptr || xmlRemoveProp(attr) != 0) {
      xmlUnlinkNode(node);
      xmlFreeProp(attr);
    }
  } else if (type == XML_DTD_NODE) {
    xmlUnlinkNode(node);
    xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(node));
  } else {
    xmlUnlinkNode(node);
    xmlFreeNodeList(node);
  }
  SetNode(nullptr);
}

// ---- IXMLNode's reserved slots ----

void IXMLNode::Reserved36() {}
void IXMLNode::Reserved37() {}
void IXMLNode::Reserved38() {}
void IXMLNode::Reserved39() {}
void IXMLNode::Reserved40() {}
void IXMLNode::Reserved41() {}
void IXMLNode::Reserved42() {}
void IXMLNode::Reserved43() {}
void IXMLNode::Reserved44() {}
