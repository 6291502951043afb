// CXMLDocument: construction, destruction, loading and the queries and
// changes of the current item.
#include "document.h"

#include <libxml/tree.h>

#include <cstdint>

#include "framework/ref_counted.h"

namespace {

// libxml2 node types the document looks at.
constexpr int kAttributeNode = 2;
constexpr int kTextNode = 3;
constexpr int kCDataNode = 4;
constexpr int kDtdNode = 14;

// XMLFind bits used by XMLData's attribute lookup.
constexpr int kWhereAttribute = 2;
constexpr int kWhereChildItem = 16;

// Error identifiers.
constexpr DWORD kErrorNoAttribute = 40015;

void ReleaseNode(IXMLNode* node) {
  if (node) node->Release();
}

// Reads a text handed over as UTF-16 with a possible byte-order mark, the way
// the loader decodes it, one code point at a time. Only the characters the
// prolog test below looks at need to be exact: anything outside ASCII is
// passed on as a value of 0x80 or more.
class PrologReader {
 public:
  PrologReader(const WCHAR* text, int length)
      : m_bytes(reinterpret_cast<const unsigned char*>(text)),
        m_size(static_cast<size_t>(length) * 2) {
    const unsigned char* b = m_bytes;
    if (m_size >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) {
      m_width = 4, m_big = true, m_pos = 4;
    } else if (m_size >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00) {
      m_width = 4, m_big = false, m_pos = 4;
    } else if (m_size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
      m_width = 1, m_pos = 3;
    } else if (m_size >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
      m_width = 2, m_big = true, m_pos = 2;
    } else if (m_size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
      m_width = 2, m_big = false, m_pos = 2;
    } else {
      m_width = 2, m_big = false, m_pos = 0;
    }
  }

  bool AtEnd() const { return m_pos + m_width > m_size; }
  // The code unit at offset units ahead; 0 past the end.
  uint32_t Peek(size_t ahead = 0) const {
    size_t at = m_pos + ahead * m_width;
    if (at + m_width > m_size) return 0;
    uint32_t v = 0;
    for (int i = 0; i < m_width; ++i) {
      int shift = m_big ? 8 * (m_width - 1 - i) : 8 * i;
      v |= static_cast<uint32_t>(m_bytes[at + i]) << shift;
    }
    return v;
  }
  void Skip(size_t units = 1) { m_pos += units * m_width; }
  bool StartsWith(const char* ascii) const {
    for (size_t i = 0; ascii[i]; ++i) {
      if (Peek(i) != static_cast<unsigned char>(ascii[i])) return false;
    }
    return true;
  }
  // Moves past the next occurrence of the ASCII text; false when none.
  bool SkipPast(const char* ascii) {
    size_t n = 0;
    while (ascii[n]) ++n;
    while (!AtEnd()) {
      if (StartsWith(ascii)) {
        Skip(n);
        return true;
      }
      Skip();
    }
    return false;
  }

 private:
  const unsigned char* m_bytes;
  size_t m_size;
  size_t m_pos = 0;
  int m_width = 2;
  bool m_big = false;
};

bool IsBlank(uint32_t c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D; }

// Skips a document type declaration from its "<!": quoted texts, comments,
// processing instructions and the bracketed internal subset may hold '>'.
bool SkipDoctype(PrologReader& in) {
  int depth = 0;
  uint32_t quote = 0;
  in.Skip(2);
  while (!in.AtEnd()) {
    uint32_t c = in.Peek();
    if (quote) {
      if (c == quote) quote = 0;
      in.Skip();
    } else if (in.StartsWith("<!--")) {
      if (!in.SkipPast("-->")) return false;
    } else if (in.StartsWith("<?")) {
      if (!in.SkipPast("?>")) return false;
    } else if (c == '"' || c == '\'') {
      quote = c;
      in.Skip();
    } else if (c == '[') {
      ++depth;
      in.Skip();
    } else if (c == ']') {
      --depth;
      in.Skip();
    } else if (c == '>' && depth <= 0) {
      in.Skip();
      return true;
    } else {
      in.Skip();
    }
  }
  return false;
}

// True when the text holds nothing but blanks, the XML declaration,
// processing instructions, comments and a document type declaration: the
// only fault of such a text is that it has no root element. A text with
// character data outside markup ("hello") is not a document at all.
bool HoldsOnlyProlog(const WCHAR* text, int length) {
  PrologReader in(text, length);
  for (;;) {
    while (!in.AtEnd() && IsBlank(in.Peek())) in.Skip();
    if (in.AtEnd()) return true;
    if (in.StartsWith("<?")) {
      if (!in.SkipPast("?>")) return false;
    } else if (in.StartsWith("<!--")) {
      if (!in.SkipPast("-->")) return false;
    } else if (in.StartsWith("<!")) {
      if (!SkipDoctype(in)) return false;
    } else {
      return false;
    }
  }
}

}  // namespace

// ---- construction and destruction ----

CXMLDocument::CXMLDocument(const WCHAR* name) : m_name(name), m_document(nullptr) {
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

void CXMLDocument::ReleaseSavedPositions() {}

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
  if (!text || length < 0) length = 0;
  static const WCHAR kNothing[] = {0};
  (void)options;
  int loaded = m_document->LoadTextEx(text ? text : kNothing, 1, 0, length);
  if (loaded && length > 0) {
    IXMLNode* root = GetRoot();
    if (root) {
      root->Release();
    } else if (!HoldsOnlyProlog(text, length)) {
      m_document->FreeDocument();
      loaded = 0;
    }
  }
  return loaded && m_document->HasDocument() ? 1 : 0;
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
  return current->GetType() == kAttributeNode ? kTypeAttribute : kTypeTag;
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
  if (current->GetType() == kCDataNode) return current->GetContent();
  IXMLNode* child = current->GetFirstChild();
  while (child) {
    if (child->GetType() == kTextNode) {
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
  if (current && current->GetType() == kDtdNode) {
    err.SetError(kErrorNoAttribute, attribute);
    return nullptr;
  }
  // The element whose attribute is asked for: the current item, or the
  // element of an attribute item.
  _xmlNode* element = nullptr;
  if (current) {
    if (current->GetType() == kAttributeNode) {
      IXMLNode* parent = current->GetParent();
      if (parent) {
        element = parent->GetRawNode();
        parent->Release();
      }
    } else {
      element = current->GetRawNode();
    }
  }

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

  const unsigned char* value = nullptr;
  bool owned = false;
  if (element && Find(attribute, kWhereAttribute + kWhereChildItem, options)) {
    IXMLNode* found = m_cursor.Current();
    if (found && found->GetType() == kAttributeNode) {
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
