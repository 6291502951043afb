// The XML component's error identifiers, 40001 to 40022: the rows of its
// error table and what every layer raises.
#pragma once

#include "platform/types.h"

namespace xml {

enum ErrorId : DWORD {
  kErrorDocumentExists = 40001,    // a document of that name exists
  kErrorNotXML = 40002,            // the text is not an XML document
  kErrorNoDocument = 40003,        // no document of that name
  kErrorNoPosition = 40004,        // the document has no current position
  kErrorBadOccurrence = 40005,     // an occurrence below 1
  kErrorAttributeAsDocument = 40006,  // an attribute cannot stand as a document
  kErrorBadPosition = 40007,       // no saved position of that number
  kErrorBadName = 40008,           // not a valid XML name
  kErrorPositionGone = 40009,      // the saved item left the tree
  kErrorXPathInvalid = 40010,      // the expression gives no result
  kErrorXPathNone = 40011,         // no XPath result held
  kErrorXPathNodeSet = 40012,      // the result is a node set
  kErrorAlreadyAtRoot = 40013,     // the cursor is on the root element
  kErrorBadChildType = 40014,      // a child type the function does not take
  kErrorNoAttribute = 40015,       // no such attribute on the current element
  kErrorFilterBelowOne = 40016,    // a path filter below 1
  kErrorFilterNoPrevious = 40017,  // a path filter past the next free place
  kErrorFilterNotNumber = 40018,   // a path filter that is not a number
  kErrorPathNotFromRoot = 40019,   // a path that does not start at the root
  kErrorPathNoRoot = 40020,        // a path into a document without root
  kErrorPathRootAttribute = 40021, // an attribute of the document itself
  kErrorNameNotWritable = 40022,   // a name the output encoding cannot write
};

}  // namespace xml
