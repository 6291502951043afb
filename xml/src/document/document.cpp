// CXMLDocument: construction, destruction, loading and the queries and
// changes of the current item.
#include "document/document.h"

#include <libxml/tree.h>

#include <cstdlib>

#include "document/cursor_scope.h"
#include "framework/ref_counted.h"
#include "framework/ref_holder.h"
#include "core/xml_errors.h"
#include "text/utf16_text.h"

namespace {

// Error identifiers.
using xml::kErrorNoAttribute;

}  // namespace

// ---- construction and destruction ----

CXMLDocument::CXMLDocument(const WCHAR* name) : m_name(name), m_document(CXMLDocumentProxy::Create()) {
  // CXWString drops its text when memory runs out; only a non-empty name can
  // be lost that way.
  m_valid = (name == nullptr || name[0] == 0 || !m_name.IsEmpty());
  InitializeCriticalSection(&m_lock);
}

void CXMLDocument::DeletingDestructor(unsigned flags) {
  this->~CXMLDocument();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

CXMLDocument::~CXMLDocument() {
  // Every node reference goes before the tree that it points into.
  m_cursor.Clear();
  m_cursor.Search().Reset();
  ReleaseSavedPositions();
  if (m_xpathContext) xmlXPathFreeContext(m_xpathContext);
  m_xpathContext = nullptr;
  if (m_document) m_document->Destroy();
  m_document = nullptr;
  DeleteCriticalSection(&m_lock);
}

bool CXMLDocument::SameNode(IXMLNode* a, IXMLNode* b) {
  if (!a || !b) return false;
  return a->GetRawNode() == b->GetRawNode();
}

void CXMLDocument::AssignFromUTF8(const unsigned char* text, CXWString& out) {
  AssertLocked();
  if (!text || !*text) return;
  // Straight into out; text that does not convert leaves out as it was.
  xml::AssignUTF8(text, out);
}

// ---- loading ----

int CXMLDocument::Load(const WCHAR* text, int length, int options) {
  xml::DocumentLock lock(*this);
  // The cursor and a search may hold nodes of the tree about to be freed.
  m_cursor.Clear();
  m_cursor.Search().Reset();
  if (!m_document) return 0;
  static const WCHAR kNothing[] = {0};
  if (!text || length < 0) {
    text = kNothing;
    length = 0;
  }
  // Validation asked for; a document that is not well-formed is not kept.
  return m_document->DocNode()->LoadEx(nullptr, 1, 0, text, length, options) ? 1 : 0;
}

// ---- the current item ----

bool CXMLDocument::HasPosition() {
  xml::DocumentLock lock(*this);
  return m_cursor.Node() != nullptr;
}

bool CXMLDocument::IsEmpty() {
  xml::DocumentLock lock(*this);
  return RootRawLocked() == nullptr;
}

void CXMLDocument::GetElementName(CXWString& out) {
  xml::DocumentLock lock(*this);
  if (xmlNodePtr current = m_cursor.CurrentRaw()) AssignFromUTF8(current->name, out);
}

void CXMLDocument::GetNamespacePrefix(CXWString& out) {
  xml::DocumentLock lock(*this);
  if (IXMLNode* current = m_cursor.Current()) AssignFromUTF8(current->GetNamespacePrefix(), out);
}

void CXMLDocument::GetNamespaceURI(CXWString& out) {
  xml::DocumentLock lock(*this);
  if (IXMLNode* current = m_cursor.Current()) AssignFromUTF8(current->GetNamespaceURI(), out);
}

int CXMLDocument::GetElementType() {
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current) return -1;
  return current->GetType() == kXMLNodeAttribute ? kTypeAttribute : kTypeTag;
}

void CXMLDocument::GetParentName(CXWString& out) {
  xml::DocumentLock lock(*this);
  if (m_cursor.Item()) {
    AssignFromUTF8(m_cursor.Node()->GetName(), out);
  } else if (IXMLNode* node = m_cursor.Node()) {
    RefHolder<IXMLNode> parent = RefHolder<IXMLNode>::Adopt(node->GetParent());
    if (parent) AssignFromUTF8(parent->GetName(), out);
  }
}

const unsigned char* CXMLDocument::GetItemValueLocked() {
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current) return nullptr;
  if (current->GetType() == kXMLNodeCData) return current->GetContent();
  for (RefHolder<IXMLNode> child = RefHolder<IXMLNode>::Adopt(current->GetFirstChild()); child;
       child = RefHolder<IXMLNode>::Adopt(child->GetNextSibling())) {
    if (child->GetType() == kXMLNodeText) return child->GetContent();
  }
  return nullptr;
}

const unsigned char* CXMLDocument::GetData(const WCHAR* attribute, int options, CXError& err) {
  AssertLocked();
  if (!attribute || !*attribute) return GetItemValueLocked();
  IXMLNode* current = m_cursor.Current();
  if (current && current->GetType() == kXMLNodeDtd) {
    err.SetError(kErrorNoAttribute, attribute);
    return nullptr;
  }
  // The element whose attribute is asked for: the current item, or the
  // element of an attribute item.
  RefHolder<IXMLNode> element_node;
  if (current) {
    element_node = current->GetType() == kXMLNodeAttribute
                       ? RefHolder<IXMLNode>::Adopt(current->GetParent())
                       : RefHolder<IXMLNode>::Share(current);
  }
  _xmlNode* element = element_node ? element_node->GetRawNode() : nullptr;

  // The lookup below moves the cursor and runs a search of its own; the
  // scope puts the position, the XMLFind criteria and an XPath result back.
  xml::CXMLCursorScope kept(m_cursor);

  // On an attribute item the lookup starts from its element, so that every
  // attribute of the element is reached, the item's own one included (a
  // search never tests where it starts).
  if (element_node && element_node.Get() != current) m_cursor.Set(element_node.Get(), nullptr);

  const unsigned char* value = nullptr;
  bool owned = false;
  if (element && Find(attribute, xml::kSearchAttribute + xml::kSearchChildItem, options)) {
    IXMLNode* found = m_cursor.Current();
    if (found && found->GetType() == kXMLNodeAttribute) {
      RefHolder<IXMLNode> parent = RefHolder<IXMLNode>::Adopt(found->GetParent());
      owned = parent && parent->GetRawNode() == element;
      if (owned) value = GetItemValueLocked();
    }
  }
  if (!owned) err.SetError(kErrorNoAttribute, attribute);
  return value;
}

void CXMLDocument::GetItemValueW(CXWString& out) {
  xml::DocumentLock lock(*this);
  AssignFromUTF8(GetItemValueLocked(), out);
}

void CXMLDocument::GetDataW(const WCHAR* attribute, int options, CXError& err, CXWString& out) {
  xml::DocumentLock lock(*this);
  AssignFromUTF8(GetData(attribute, options, err), out);
}

int CXMLDocument::Modify(const CXString& value) {
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current || !m_document) return 0;
  static const WCHAR kEmpty[] = {0};
  const WCHAR* text = value.IsNull() ? kEmpty : value.Data();
  size_t length = 0;
  unsigned char* utf8 = xml::HostTextToUTF8(text, xml::UTF16Length(text), xml::kMaxTreeTextBytes, &length);
  if (!utf8) return 0;
  int result = m_document->SetNodeText(current, utf8, static_cast<int>(length));
  std::free(utf8);
  return result;
}

int CXMLDocument::Rename(const WCHAR* name) {
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current || !m_document) return 0;
  unsigned char* utf8 = xml::HostTextToUTF8(name);
  if (utf8) xmlNodeSetName(current->GetRawNode(), utf8);
  std::free(utf8);
  return 1;
}

// ---- cursor ----

IXMLNode* CXMLDocument::GetCurrentItem() {
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (current) current->AddRef();
  return current;
}

void CXMLDocument::SetCursor(IXMLNode* node, IXMLNode* item) {
  xml::DocumentLock lock(*this);
  m_cursor.Set(node, item);
}

void CXMLDocument::ClearCursor() {
  xml::DocumentLock lock(*this);
  m_cursor.Clear();
}
