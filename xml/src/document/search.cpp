// The search state, XMLFind with its walks and match test, XMLCancelSearch,
// XMLExecuteXPath and XMLResult.
#include "document/search.h"

#include <cstdlib>
#include <cstring>

#include "document/document.h"
#include "framework/code_page.h"
#include "framework/text_compare.h"
#include "framework/value.h"
#include "framework/wide_text.h"
#include "platform/text.h"
#include "dom/xml_node_object.h"
#include "framework/ref_holder.h"
#include "dom/xpath_extended.h"
#include "core/xml_errors.h"

namespace {

// Error identifiers of the component's table.
using xml::kErrorXPathInvalid;
using xml::kErrorXPathNone;
using xml::kErrorXPathNodeSet;

void ReleaseNode(IXMLNode* node) {
  if (node != nullptr) node->Release();
}

IXMLNode* AddReference(IXMLNode* node) {
  if (node != nullptr) node->AddRef();
  return node;
}

xmlNodePtr Raw(IXMLNode* node) { return node != nullptr ? node->GetRawNode() : nullptr; }

bool IsAttribute(IXMLNode* node) { return node->GetType() == kXMLNodeAttribute; }

// UTF-8 tree text decoded to UTF-16 (malloc'd); null only when memory runs
// out. A null text decodes as empty.
WCHAR* DecodeUTF8(const unsigned char* text) {
  const char* bytes = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  WCHAR* wide = nullptr;
  int count = 0;
  if (!ConvertAnsiToWide(bytes, -1, CP_UTF8, &wide, &count, 0)) return nullptr;
  return wide;
}

// A copy of a terminated UTF-8 text (malloc'd), or null.
unsigned char* CopyText(const unsigned char* text) {
  size_t size = std::strlen(reinterpret_cast<const char*>(text)) + 1;
  auto* copy = static_cast<unsigned char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

// The text a name test compares: the node's name, or "prefix:name" with
// kSearchWithNamespace and a non-empty prefix (malloc'd UTF-16).
WCHAR* NameText(IXMLNode* node, int options) {
  const unsigned char* name = node->GetName();
  const unsigned char* prefix =
      (options & kSearchWithNamespace) ? node->GetNamespacePrefix() : nullptr;
  if (prefix == nullptr || prefix[0] == 0) return DecodeUTF8(name);
  const char* n = name != nullptr ? reinterpret_cast<const char*>(name) : "";
  size_t lp = std::strlen(reinterpret_cast<const char*>(prefix));
  size_t ln = std::strlen(n);
  auto* joined = static_cast<unsigned char*>(std::malloc(lp + 1 + ln + 1));
  if (joined == nullptr) return nullptr;
  std::memcpy(joined, prefix, lp);
  joined[lp] = ':';
  std::memcpy(joined + lp + 1, n, ln + 1);
  WCHAR* wide = DecodeUTF8(joined);
  std::free(joined);
  return wide;
}

// The text a value test compares: a CDATA section's content, else the
// content of the first text child, else empty (malloc'd UTF-16).
WCHAR* ValueText(IXMLNode* node) {
  if (node->GetType() == kXMLNodeCData) return DecodeUTF8(node->GetContent());
  for (IXMLNode* child = node->GetFirstChild(); child != nullptr; child = child->MoveNext()) {
    if (child->GetType() == kXMLNodeText) {
      WCHAR* wide = DecodeUTF8(child->GetContent());
      child->Release();
      return wide;
    }
  }
  return DecodeUTF8(nullptr);
}

// Compares a candidate with the search text under the option bits.
bool TextMatches(const WCHAR* candidate, const WCHAR* wanted, int options) {
  if (options & kSearchExact) {
    if (options & kSearchIgnoreCase) return CompareText(candidate, wanted, kFoldIgnoreCase) == 0;
    return WideEqual(candidate, wanted);
  }
  if (options & kSearchStartWith) {
    const size_t n = WideLength(wanted);
    if (WideLength(candidate) < n) return false;
    const DWORD flags = (options & kSearchIgnoreCase) ? NORM_IGNORECASE : 0;
    return CompareStringW(0, flags, candidate, static_cast<int>(n), wanted,
                          static_cast<int>(n)) == CSTR_EQUAL;
  }
  if (options & kSearchContains) {
    // Always case-sensitive.
    return WideFindText(candidate, wanted) != nullptr;
  }
  return true;
}

}  // namespace

// ---- the state ----

void CXMLSearch::DeletingDestructor(unsigned flags) {
  this->~CXMLSearch();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

CXMLSearch::~CXMLSearch() { Reset(); }

void CXMLSearch::Reset() {
  ReleaseNode(m_startNode);
  m_startNode = nullptr;
  ReleaseNode(m_startItem);
  m_startItem = nullptr;
  std::free(m_text);
  m_text = nullptr;
  m_active = 0;
  m_xpathActive = 0;
  if (m_xpathResult != nullptr) xmlXPathFreeObject(m_xpathResult);
  m_xpathResult = nullptr;
  if (m_xpathContext != nullptr) xmlXPathFreeContext(m_xpathContext);
  m_xpathContext = nullptr;
  m_resultIndex = -1;
}

void CXMLSearch::CopyFrom(const CXMLSearch& other) {
  if (&other == this) return;
  Reset();
  m_active = other.m_active;
  m_startNode = AddReference(other.m_startNode);
  m_startItem = AddReference(other.m_startItem);
  m_where = other.m_where;
  m_options = other.m_options;
  if (other.m_text != nullptr) {
    m_text = CopyText(other.m_text);
    // Without its text the search would match everything: drop it instead.
    if (m_text == nullptr) Reset();
  }
}

int CXMLSearch::Start(const unsigned char* text, int where, int options, IXMLNode* start_node,
                      IXMLNode* start_item) {
  Reset();
  if (text != nullptr) {
    m_text = CopyText(text);
    if (m_text == nullptr) return 0;
  }
  m_active = 1;
  if ((options & (kSearchExact | kSearchStartWith | kSearchContains)) == 0)
    options |= kSearchExact;
  if ((where & (kSearchTag | kSearchAttribute | kSearchValue)) == 0)
    where |= kSearchTag | kSearchAttribute;
  if ((where & (kSearchChildItem | kSearchCurrentLevel | kSearchContinue)) == 0)
    where |= kSearchChildItem | kSearchCurrentLevel;
  m_where = where;
  m_options = options;
  m_startNode = AddReference(start_node);
  m_startItem = AddReference(start_item);
  return 1;
}

xmlNodePtr CXMLSearch::XPathNodeAt(int index) const {
  if (m_xpathResult == nullptr || m_xpathResult->type != XPATH_NODESET) return nullptr;
  xmlNodeSetPtr set = m_xpathResult->nodesetval;
  if (set == nullptr || set->nodeTab == nullptr || index < 0 || index >= set->nodeNr)
    return nullptr;
  return set->nodeTab[index];
}

// ---- the match test and the start level ----

int CXMLDocument::MatchesSearch(IXMLNode* candidate) {
  AssertLocked();
  if (candidate == nullptr) return 0;
  CXMLSearch& search = m_cursor.Search();
  const bool attribute = IsAttribute(candidate);
  const bool tests[] = {(search.m_where & kSearchTag) && !attribute,
                        (search.m_where & kSearchAttribute) && attribute,
                        (search.m_where & kSearchValue) != 0};
  if (!tests[0] && !tests[1] && !tests[2]) return 0;
  // Without a search text every test that applies succeeds.
  if (search.m_text == nullptr) return 1;
  WCHAR* wanted = DecodeUTF8(search.m_text);
  if (wanted == nullptr) return 0;
  bool found = false;
  for (int i = 0; i < 3 && !found; ++i) {
    if (!tests[i]) continue;
    WCHAR* text = i == 2 ? ValueText(candidate) : NameText(candidate, search.m_options);
    if (text != nullptr) found = TextMatches(text, wanted, search.m_options);
    std::free(text);
  }
  std::free(wanted);
  return found ? 1 : 0;
}

bool CXMLDocument::IsAtStartLevel(IXMLNode* node) {
  AssertLocked();
  if (node == nullptr) return false;
  CXMLSearch& search = m_cursor.Search();
  NodeRef parent = AdoptRef(node->GetParent());
  if (!parent) return true;
  xmlNodePtr level = nullptr;
  if (search.m_startItem != nullptr) {
    level = Raw(search.m_startNode);
  } else if (search.m_startNode != nullptr) {
    level = Raw(AdoptRef(search.m_startNode->GetParent()).Get());
  }
  return level != nullptr && Raw(parent.Get()) == level;
}

bool CXMLDocument::IsInsideStart(IXMLNode* node, bool up) {
  AssertLocked();
  if (node == nullptr) return false;
  CXMLSearch& search = m_cursor.Search();
  IXMLNode* reference = search.m_startItem != nullptr ? search.m_startItem : search.m_startNode;
  if (reference == nullptr) return false;
  xmlNodePtr r = up ? Raw(AdoptRef(reference->GetParent()).Get()) : Raw(reference);
  if (r == nullptr) return false;
  for (NodeRef ancestor = AdoptRef(node->GetParent()); ancestor;
       ancestor = AdoptRef(ancestor->GetParent())) {
    if (Raw(ancestor.Get()) == r) return true;
  }
  return false;
}

// ---- the walks ----

NodeRef CXMLDocument::SearchForwardLocked(IXMLNode* start) {
  AssertLocked();
  if (start == nullptr) return NodeRef();
  const int where = m_cursor.Search().m_where;
  NodeRef current = ShareRef(start);
  for (;;) {
    NodeRef next;
    // 1. into the attributes, then the children
    if ((where & kSearchChildItem) && !IsAttribute(current.Get())) {
      next = FirstAttributeOf(current.Get());
      if (!next) next = FirstChildOf(current.Get());
    }
    // 2. sideways; after the last attribute, the element's first child
    if (!next && (!IsAtStartLevel(current.Get()) || (where & kSearchCurrentLevel))) {
      next = NextNonTextSibling(current.Get());
      if (!next && IsAttribute(current.Get())) {
        if (NodeRef element = AdoptRef(current->GetParent())) next = FirstChildOf(element.Get());
      }
    }
    if (!next) {
      // 3. the end of the start's scope
      if (!(where & kSearchContinue) && !IsInsideStart(current.Get(), true) &&
          !(IsAtStartLevel(current.Get()) && (where & kSearchCurrentLevel))) {
        return NodeRef();
      }
      // 4. climb until an ancestor has a following sibling in scope
      for (;;) {
        NodeRef parent = AdoptRef(current->GetParent());
        if (!parent) return NodeRef();
        NodeRef sibling = NextNonTextSibling(parent.Get());
        if (sibling &&
            (IsInsideStart(sibling.Get(), false) ||
             (IsAtStartLevel(sibling.Get()) && (where & kSearchCurrentLevel)) ||
             (where & kSearchContinue))) {
          next = std::move(sibling);
          break;
        }
        current = std::move(parent);
      }
    }
    // 5. the test
    if (MatchesSearch(next.Get())) return next;
    current = std::move(next);
  }
}

NodeRef CXMLDocument::SearchBackwardLocked(IXMLNode* start) {
  AssertLocked();
  if (start == nullptr) return NodeRef();
  const int where = m_cursor.Search().m_where;
  NodeRef current = ShareRef(start);
  bool descend = true;
  for (;;) {
    NodeRef next;
    // 1. the last child (or, once moved, the previous sibling), else the
    // last attribute
    if ((where & kSearchChildItem) && !IsAttribute(current.Get())) {
      next = descend ? LastChildOf(current.Get()) : PreviousNonTextSibling(current.Get());
      if (!next) next = LastAttributeOf(current.Get());
    }
    // 2. sideways; before the first child, the parent's last attribute
    if (!next && (!IsAtStartLevel(current.Get()) || (where & kSearchCurrentLevel))) {
      next = PreviousNonTextSibling(current.Get());
      if (!next && !IsAttribute(current.Get())) {
        if (NodeRef parent = AdoptRef(current->GetParent())) next = LastAttributeOf(parent.Get());
      }
    }
    if (next) {
      descend = false;
    } else {
      // 3. the end of the start's scope
      if (!(where & kSearchContinue) && !IsInsideStart(current.Get(), true) &&
          !(IsAtStartLevel(current.Get()) && (where & kSearchCurrentLevel))) {
        return NodeRef();
      }
      // 4. climb until an ancestor has a preceding sibling to take
      for (;;) {
        NodeRef parent = AdoptRef(current->GetParent());
        if (!parent) return NodeRef();
        NodeRef sibling = PreviousNonTextSibling(parent.Get());
        if (sibling) {
          const bool a = (where & kSearchContinue) != 0;
          const bool b = IsAtStartLevel(sibling.Get()) && (where & kSearchCurrentLevel);
          const bool d = IsInsideStart(sibling.Get(), false);
          if ((a != b) != d) {
            next = std::move(sibling);
            descend = true;
            break;
          }
        }
        current = std::move(parent);
      }
    }
    // 5. the test
    if (MatchesSearch(next.Get())) return next;
    current = std::move(next);
  }
}

// ---- XMLFind and XMLCancelSearch ----

int CXMLDocument::Find(const WCHAR* text, int where, int options) {
  DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  search.Reset();
  char* utf8 = nullptr;
  if (text != nullptr) {
    int count = 0;
    if (!ConvertWideToAnsi(text, -1, &utf8, &count, CP_UTF8)) {
      SetOut(1);
      return 0;
    }
  }
  NodeRef start_node = ShareRef(m_cursor.Node());
  if (!start_node && m_document != nullptr) start_node = AdoptRef(m_document->GetRootElement());
  const int started = search.Start(reinterpret_cast<const unsigned char*>(utf8), where, options,
                                   start_node.Get(), m_cursor.Item());
  std::free(utf8);
  if (!started) {
    SetOut(1);
    return 0;
  }

  NodeRef match;
  if (m_cursor.Node() != nullptr) {
    match = SearchForwardLocked(m_cursor.Current());
  } else if (NodeRef root = GetRootLocked()) {
    match = MatchesSearch(root.Get()) ? std::move(root) : SearchForwardLocked(root.Get());
  }
  return FinishSearchMove(std::move(match));
}

void CXMLDocument::CancelSearch() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
}

// ---- XMLExecuteXPath and XMLResult ----

int CXMLDocument::ExecuteXPath(const WCHAR* expression, CXError& err) {
  DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  search.Reset();
  SetOut(1);

  // A document without a tree has nothing to query.
  xmlDocPtr tree = m_document != nullptr ? m_document->GetXmlDoc() : nullptr;
  xmlXPathContextPtr context = tree != nullptr ? NewXPathContext(tree) : nullptr;
  if (context == nullptr) return 0;
  char* utf8 = nullptr;
  int count = 0;
  xmlXPathObjectPtr result = nullptr;
  if (ConvertWideToAnsi(expression != nullptr ? expression : u"", -1, &utf8, &count, CP_UTF8)) {
    result = xmlXPathEval(reinterpret_cast<const xmlChar*>(utf8), context);
    std::free(utf8);
  }
  if (result == nullptr) {
    err.SetError(kErrorXPathInvalid);
    xmlXPathFreeContext(context);
    return 0;
  }
  if (result->type == XPATH_NODESET &&
      (result->nodesetval == nullptr || result->nodesetval->nodeNr == 0 ||
       result->nodesetval->nodeTab == nullptr)) {
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return 0;
  }

  search.m_xpathContext = context;
  search.m_xpathResult = result;
  search.m_xpathActive = 1;
  search.m_resultIndex = -1;
  switch (result->type) {
    case XPATH_NODESET: {
      search.m_resultIndex = 0;
      // A namespace entry is never made the cursor.
      IXMLNode* node = CXMLNode::Create(search.XPathNodeAt(0));
      if (node == nullptr) return 0;
      if (IsAttribute(node)) {
        IXMLNode* element = node->GetParent();
        SetCursor(element, node);
        ReleaseNode(element);
      } else {
        SetCursor(node, nullptr);
      }
      node->Release();
      SetOut(0);
      return 1;
    }
    case XPATH_BOOLEAN:
    case XPATH_NUMBER:
    case XPATH_STRING:
      return 1;
    default:
      return 0;
  }
}

int CXMLDocument::GetXPathResult(CXValue& value, CXError& err) {
  DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  xmlXPathObjectPtr result = search.m_xpathResult;
  if (!search.m_xpathActive || result == nullptr) {
    err.SetError(kErrorXPathNone);
    return 0;
  }
  switch (result->type) {
    case XPATH_NODESET:
    case XPATH_XSLT_TREE:
      err.SetError(kErrorXPathNodeSet);
      return 0;
    case XPATH_BOOLEAN:
      value.SetBoolean(result->boolval ? 1 : 0);
      return 1;
    case XPATH_NUMBER:
      value.SetDouble(result->floatval);
      return 1;
    case XPATH_STRING: {
      WCHAR* text = DecodeUTF8(result->stringval);
      if (text == nullptr) return 0;
      value.SetWideText(text);
      std::free(text);
      return 1;
    }
    default:
      return 0;
  }
}
