// CXMLCursorScope: sets a cursor's whole state aside for a scope: its
// position, its XMLFind criteria and a held XPath result. Work inside the
// scope may move the cursor and run searches of its own; leaving the scope
// ends them and puts everything back as it was. Used under the lock of the
// cursor's document.
#pragma once

#include <libxml/xpath.h>

#include "document/cursor.h"

namespace xml {

class CXMLCursorScope {
 public:
  explicit CXMLCursorScope(CXMLCursor& cursor);
  ~CXMLCursorScope();
  CXMLCursorScope(const CXMLCursorScope&) = delete;
  CXMLCursorScope& operator=(const CXMLCursorScope&) = delete;

 private:
  CXMLCursor& m_cursor;
  // The position and the XMLFind criteria (a cursor never copies an XPath
  // result).
  CXMLCursor m_saved;
  // The XPath result, taken out of the search so that nothing inside the
  // scope frees it.
  int m_xpathActive;
  xmlXPathContextPtr m_xpathContext;
  xmlXPathObjectPtr m_xpathResult;
  int m_resultIndex;
};

}  // namespace xml
