// CXMLDocument: construction, destruction, loading and the queries and
// changes of the current item.
#include "document/document.h"

#include <libxml/tree.h>

#include "framework/ref_counted.h"
#include "xml_errors.h"

namespace {

// XMLFind bits used by XMLData's attribute lookup.
constexpr int kWhereAttribute = 2;
constexpr int kWhereChildItem = 16;

// Error identifiers.
using xml::kErrorNoAttribute;

void ReleaseNode(IXMLNode* node) {
  if (node) node->Release();
}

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
  if (m_document) m_document->Destroy();
  m_document = nullptr;
  DeleteCriticalSection(&m_lock);
}

bool CXMLDocument::SameNode(IXMLNode* a, IXMLNode* b) {
  if (!a || !b) return false;
  return a->GetRawNode() == b->GetRawNode();
}

void CXMLDocument::AssignFromUTF8(const unsigned char* text, CXWString& out) {
  if (!text || !*text || !m_document) return;
  WCHAR* wide = nullptr;
  int length = 0;
  m_document->FromUTF8(text, &wide, &length);
  if (wide) {
    out.AssignN(wide, length);
    m_document->FreeText(wide);
  }
}

// ---- loading ----

int CXMLDocument::Load(const WCHAR* text, int length, int options) {
  DocumentLock lock(*this);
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

int CXMLDocument::HasPosition() {
  DocumentLock lock(*this);
  return m_cursor.Node() != nullptr;
}

int CXMLDocument::IsEmpty() {
  DocumentLock lock(*this);
  IXMLNode* root = GetRoot();
  ReleaseNode(root);
  return root == nullptr;
}

void CXMLDocument::GetElementName(CXWString& out) {
  DocumentLock lock(*this);
  if (IXMLNode* current = m_cursor.Current()) AssignFromUTF8(current->GetName(), out);
}

void CXMLDocument::GetNamespacePrefix(CXWString& out) {
  DocumentLock lock(*this);
  if (IXMLNode* current = m_cursor.Current()) AssignFromUTF8(current->GetNamespacePrefix(), out);
}

void CXMLDocument::GetNamespaceURI(CXWString& out) {
  DocumentLock lock(*this);
  if (IXMLNode* current = m_cursor.Current()) AssignFromUTF8(current->GetNamespaceURI(), out);
}

int CXMLDocument::GetElementType() {
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current) return -1;
  return current->GetType() == kXMLNodeAttribute ? kTypeAttribute : kTypeTag;
}

void CXMLDocument::GetParentName(CXWString& out) {
  DocumentLock lock(*this);
  if (m_cursor.Item()) {
    AssignFromUTF8(m_cursor.Node()->GetName(), out);
  } else if (IXMLNode* node = m_cursor.Node()) {
    IXMLNode* parent = node->GetParent();
    if (parent) {
      AssignFromUTF8(parent->GetName(), out);
      parent->Release();
    }
  }
}

const unsigned char* CXMLDocument::GetItemValue() {
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current) return nullptr;
  if (current->GetType() == kXMLNodeCData) return current->GetContent();
  IXMLNode* child = current->GetFirstChild();
  while (child) {
    if (child->GetType() == kXMLNodeText) {
      const unsigned char* value = child->GetContent();
      child->Release();
      return value;
    }
    child = child->MoveNext();
  }
  return nullptr;
}

const unsigned char* CXMLDocument::GetData(const WCHAR* attribute, int options, CXError& err) {
  DocumentLock lock(*this);
  if (!attribute || !*attribute) return GetItemValue();
  IXMLNode* current = m_cursor.Current();
  if (current && current->GetType() == kXMLNodeDtd) {
    err.SetError(kErrorNoAttribute, attribute);
    return nullptr;
  }
  // The element whose attribute is asked for: the current item, or the
  // element of an attribute item.
  IXMLNode* elementNode = nullptr;
  if (current) {
    if (current->GetType() == kXMLNodeAttribute) {
      elementNode = current->GetParent();
    } else {
      elementNode = current;
      elementNode->AddRef();
    }
  }
  _xmlNode* element = elementNode ? elementNode->GetRawNode() : nullptr;

  // Keep the position and the XMLFind criteria; set an XPath result aside so
  // that the search below cannot free it.
  CXMLCursor saved;
  saved.CopyFrom(m_cursor, CXMLCursor::kCopySearch);
  CXMLSearch& search = m_cursor.Search();
  int xpathActive = search.m_xpathActive;
  xmlXPathContextPtr xpathContext = search.m_xpathContext;
  xmlXPathObjectPtr xpathResult = search.m_xpathResult;
  int resultIndex = search.m_resultIndex;
  search.m_xpathActive = 0;
  search.m_xpathContext = nullptr;
  search.m_xpathResult = nullptr;
  search.m_resultIndex = -1;

  // On an attribute item the lookup starts from its element, so that every
  // attribute of the element is reached, the item's own one included (a
  // search never tests where it starts).
  if (elementNode && elementNode != current) m_cursor.Set(elementNode, nullptr);
  ReleaseNode(elementNode);

  const unsigned char* value = nullptr;
  bool owned = false;
  if (element && Find(attribute, kWhereAttribute + kWhereChildItem, options)) {
    IXMLNode* found = m_cursor.Current();
    if (found && found->GetType() == kXMLNodeAttribute) {
      IXMLNode* parent = found->GetParent();
      owned = parent && parent->GetRawNode() == element;
      ReleaseNode(parent);
      if (owned) value = GetItemValue();
    }
  }
  if (!owned) err.SetError(kErrorNoAttribute, attribute);

  CancelSearch();
  m_cursor.CopyFrom(saved, CXMLCursor::kCopySearch);
  search.m_xpathActive = xpathActive;
  search.m_xpathContext = xpathContext;
  search.m_xpathResult = xpathResult;
  search.m_resultIndex = resultIndex;
  return value;
}

void CXMLDocument::GetItemValueW(CXWString& out) {
  DocumentLock lock(*this);
  AssignFromUTF8(GetItemValue(), out);
}

void CXMLDocument::GetDataW(const WCHAR* attribute, int options, CXError& err, CXWString& out) {
  DocumentLock lock(*this);
  AssignFromUTF8(GetData(attribute, options, err), out);
}

int CXMLDocument::Modify(const CXString& value) {
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current || !m_document) return 0;
  static const WCHAR kEmpty[] = {0};
  const WCHAR* text = value.IsNull() ? kEmpty : value.Data();
  unsigned char* utf8 = nullptr;
  int length = 0;
  if (!m_document->ToUTF8(text, &utf8, &length, nullptr, nullptr, nullptr) || !utf8) {
    m_document->FreeText(utf8);
    return 0;
  }
  int result = m_document->SetNodeText(current, utf8, length);
  m_document->FreeText(utf8);
  return result;
}

int CXMLDocument::Rename(const WCHAR* name) {
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (!current || !m_document) return 0;
  unsigned char* utf8 = nullptr;
  m_document->ToUTF8(name, &utf8, nullptr, nullptr, nullptr, nullptr);
  if (utf8) xmlNodeSetName(current->GetRawNode(), utf8);
  m_document->FreeText(utf8);
  return 1;
}

// ---- cursor ----

IXMLNode* CXMLDocument::GetCurrentItem() {
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (current) current->AddRef();
  return current;
}

void CXMLDocument::SetCursor(IXMLNode* node, IXMLNode* item) {
  DocumentLock lock(*this);
  m_cursor.Set(node, item);
}

void CXMLDocument::ClearCursor() {
  DocumentLock lock(*this);
  m_cursor.Clear();
}
