// CXMLSearch: the state of a running XMLFind search and of a held XPath
// result, kept in each cursor (CXMLCursor). The operations that start,
// continue and end them are members of CXMLDocument (search.cpp):
//   Find            XMLFind: stores the criteria and moves to the first match
//   SearchForwardLocked,   the next and previous match from a node, for
//   SearchBackwardLocked   XMLNext and XMLPrevious while a search runs
//   CancelSearch    XMLCancelSearch
//   ExecuteXPath    XMLExecuteXPath: evaluates over the whole document and
//                   moves to the first node of a node set
//   GetXPathResult  XMLResult: a boolean, number or string result as a value
// Starting either one resets the other.
//
// Fields: table, active, start node, start item, search text, where,
// options, XPath active, XPath context, XPath result, result index, and
// the search text decoded once for the comparisons.
#pragma once

#include <libxml/xpath.h>

#include "framework/wide_string.h"
#include "xml/xml_node.h"

namespace xml {

// The where bits of XMLFind: what is compared, and how far the walk goes.
enum XMLSearchWhere : int {
  kSearchTag = 1,            // element names (and other non-attribute nodes)
  kSearchAttribute = 2,      // attribute names
  kSearchValue = 4,          // values: CDATA content or the first text child
  kSearchChildItem = 16,     // descend into attributes and children
  kSearchCurrentLevel = 32,  // go on with the following siblings at the start level
  kSearchContinue = 64,      // go on to the end of the document
};

// The option bits of XMLFind: how the texts are compared.
enum XMLSearchOption : int {
  kSearchExact = 1,
  kSearchStartWith = 2,
  kSearchContains = 4,
  kSearchIgnoreCase = 16,
  kSearchWithNamespace = 32,  // element and attribute names as "prefix:name"
};

}  // namespace xml

class CXMLSearch {
 public:
  CXMLSearch() = default;
  CXMLSearch(const CXMLSearch&) = delete;
  CXMLSearch& operator=(const CXMLSearch&) = delete;
  // slot 0: resets; bit 0 also frees the object.
  virtual void DeletingDestructor(unsigned flags);
  ~CXMLSearch();

  // Releases the start node and item, frees the search text, clears both
  // active flags, frees the XPath result, lets go of its context (the
  // document's own) and sets the result index to -1; where and options
  // stay. The moves reset on every step: an idle search costs nothing.
  void Reset() {
    if (!IsIdle()) ResetHeld();
  }
  // Reset, then the XMLFind criteria of other (active flag, start node and
  // item with new references, where, options, a copy of the text); the XPath
  // fields are not copied.
  void CopyFrom(const CXMLSearch& other);

  // Stores new XMLFind criteria after a Reset: active 1, a copy of the UTF-8
  // text (null: every candidate matches) and its UTF-16 form, the options plus kSearchExact
  // when none of the comparison bits is set, the where bits plus tag and
  // attribute when none of 1, 2, 4 is set and then plus child item and
  // current level when none of 16, 32, 64 is set; the start node and item
  // with new references (either may be null). Answers 0 when the text could
  // not be copied (the search is then left reset).
  int Start(const unsigned char* text, int where, int options, IXMLNode* start_node,
            IXMLNode* start_item);

  // The node of the held XPath node set at index, or null (no node set, an
  // index outside it).
  xmlNodePtr XPathNodeAt(int index) const;

  int m_active = 0;
  IXMLNode* m_startNode = nullptr;
  IXMLNode* m_startItem = nullptr;
  unsigned char* m_text = nullptr;  // UTF-8, owned (malloc)
  int m_where = 0;
  int m_options = 0;
  int m_xpathActive = 0;
  xmlXPathContextPtr m_xpathContext = nullptr;  // borrowed from the document
  xmlXPathObjectPtr m_xpathResult = nullptr;
  int m_resultIndex = -1;
  // m_text as UTF-16, decoded when the criteria are stored: every candidate
  // is compared with it.
  CXWString m_wanted;

 private:
  bool IsIdle() const {
    return !m_active && !m_xpathActive && m_startNode == nullptr && m_startItem == nullptr &&
           m_text == nullptr && m_xpathResult == nullptr && m_xpathContext == nullptr &&
           m_resultIndex == -1;
  }
  // Reset of a search that holds something.
  void ResetHeld();
};
