// Fallbacks used only while the search module is not part of the build:
// searches find nothing. The search module's definitions replace them.
#include "document.h"

#include <cstdlib>
#include <cstring>

// Weak definitions give way at link time to ordinary ones of the same functions, so both can be
// linked without a duplicate symbol error.
#define QUILL_FALLBACK __attribute__((weak))

namespace {

// Clears the caller's pointer before Release, so code that runs during the release finds null
// there, not a node being dropped.
void ReleaseNode(IXMLNode*& node) {
  if (node) {
    IXMLNode* old = node;
    node = nullptr;
    old->Release();
  }
}

}  // namespace

// Bit 0 of flags decides whether the memory goes too: 1 destroys and frees, 0 only destroys and
// leaves the storage to its owner.
QUILL_FALLBACK void CXMLSearch::DeletingDestructor(unsigned flags) {
  this->~CXMLSearch();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

QUILL_FALLBACK CXMLSearch::~CXMLSearch() { Reset(); }

// Every pointer is null afterwards, so a repeated call, such as the destructor's, frees nothing
// twice. m_where and m_options keep their values.
QUILL_FALLBACK void CXMLSearch::Reset() {
  ReleaseNode(m_startNode);
  ReleaseNode(m_startItem);
  std::free(m_text);
  m_text = nullptr;
  m_active = 0;
  m_xpathActive = 0;
  if (m_xpathResult) xmlXPathFreeObject(m_xpathResult);
  m_xpathResult = nullptr;
  if (m_xpathContext) xmlXPathFreeContext(m_xpathContext);
  m_xpathContext = nullptr;
  m_resultIndex = -1;
}

// Takes its own node references and text copy, since each object's Reset releases what it holds.
// XPath state is not copied and stays cleared.
QUILL_FALLBACK void CXMLSearch::CopyFrom(const CXMLSearch& other) {
  Reset();
  m_active = other.m_active;
  if (other.m_startNode) other.m_startNode->AddRef();
  m_startNode = other.m_startNode;
  if (other.m_startItem) other.m_startItem->AddRef();
  m_startItem = other.m_startItem;
  m_where = other.m_where;
  m_options = other.m_options;
  if (other.m_text) {
    // The extra byte holds the terminator: a text of 3 bytes takes 4.
    size_t n = std::strlen(reinterpret_cast<const char*>(other.m_text)) + 1;
    m_text = static_cast<unsigned char*>(std::malloc(n));
    if (m_text) std::memcpy(m_text, other.m_text, n);
  }
}


// Drops any earlier search under the lock, so none stays active after this one.
QUILL_FALLBACK int CXMLDocument::Find(const WCHAR*, int, int) {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  SetOut(1);
  return 0;
}
QUILL_FALLBACK void CXMLDocument::CancelSearch() {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
}
QUILL_FALLBACK int CXMLDocument::ExecuteXPath(const WCHAR*, CXError&) {
  DocumentLock lock(*this);
  m_cursor.Search().Reset();
  SetOut(1);
  return 0;
}
// Returns 0 with both arguments untouched.
QUILL_FALLBACK int CXMLDocument::GetXPathResult(CXValue&, CXError&) { return 0; }
QUILL_FALLBACK IXMLNode* CXMLDocument::SearchForward(IXMLNode*, int) { return nullptr; }
QUILL_FALLBACK IXMLNode* CXMLDocument::SearchBackward(IXMLNode*, int) { return nullptr; }
QUILL_FALLBACK int CXMLDocument::MatchesSearch(IXMLNode*) { return 0; }
QUILL_FALLBACK int CXMLDocument::IsAtStartLevel(IXMLNode*) { return 0; }
QUILL_FALLBACK int CXMLDocument::IsInsideStart(IXMLNode*, int) { return 0; }
