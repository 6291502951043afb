// Setting a cursor's state aside for a scope and putting it back.
#include "document/cursor_scope.h"

namespace xml {

CXMLCursorScope::CXMLCursorScope(CXMLCursor& cursor) : m_cursor(cursor) {
  m_saved.CopyFrom(cursor, CXMLCursor::kCopySearch);
  CXMLSearch& search = cursor.Search();
  m_xpathActive = search.m_xpathActive;
  m_xpathContext = search.m_xpathContext;
  m_xpathResult = search.m_xpathResult;
  m_resultIndex = search.m_resultIndex;
  search.m_xpathActive = 0;
  search.m_xpathContext = nullptr;
  search.m_xpathResult = nullptr;
  search.m_resultIndex = -1;
}

CXMLCursorScope::~CXMLCursorScope() {
  // Copying the criteria back resets the search first, which ends whatever
  // ran inside the scope.
  m_cursor.CopyFrom(m_saved, CXMLCursor::kCopySearch);
  CXMLSearch& search = m_cursor.Search();
  search.m_xpathActive = m_xpathActive;
  search.m_xpathContext = m_xpathContext;
  search.m_xpathResult = m_xpathResult;
  search.m_resultIndex = m_resultIndex;
}

}  // namespace xml
