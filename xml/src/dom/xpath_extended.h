// The component's own XPath functions: "equal", "start", "max", "min" and
// "compare". Every XPath context the component makes carries them; make
// contexts with NewXPathContext (or register on one made elsewhere with
// RegisterXPathExtensions) so that no evaluation misses them.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace xml {

// A new XPath context on doc with libxml2's core functions and then the five
// functions of the component; null when libxml2 cannot make one.
xmlXPathContextPtr NewXPathContext(xmlDocPtr doc);

// Registers the five functions, without a namespace, in the order equal,
// start, max, min, compare. Answers 1 when all five were registered.
int RegisterXPathExtensions(xmlXPathContextPtr context);

}  // namespace xml

// The functions themselves, in libxml2's extension-function shape: each pops
// its arguments (the last first), pushes one result and frees what it
// popped. A wrong argument count leaves XPATH_INVALID_ARITY (12) in the
// parser context, a missing or unusable argument XPATH_INVALID_TYPE (11);
// nothing is pushed then.
//
// equal(a, b [, flags = 3]): true when CompareText finds a and b equal in
//   folding mode flags (0 exact, 1 case, 2 accents, 3 both).
// compare(a, b [, flags = 3]): -1, 0 or 1 from CompareText.
// start(a, b [, flags = 3]): true when a begins with b under the platform's
//   collation with flags as comparison flags (kFoldHostLocale picks the host
//   locale); an empty b starts every a.
// min(set), max(set): the smallest (largest) numeric value of the set's
//   nodes; nodes whose value is not a number are passed over; 0 when the set
//   holds no numeric value.
namespace xml {

void XPathEqual(xmlXPathParserContextPtr ctxt, int nargs);
void XPathStart(xmlXPathParserContextPtr ctxt, int nargs);
void XPathMax(xmlXPathParserContextPtr ctxt, int nargs);
void XPathMin(xmlXPathParserContextPtr ctxt, int nargs);
void XPathCompare(xmlXPathParserContextPtr ctxt, int nargs);

}  // namespace xml
