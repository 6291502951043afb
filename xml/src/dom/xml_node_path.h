// The path of a node from its document's root: one step per element from
// the root down, "/" and the element's name (with its namespace prefix and
// a colon when its namespace has one), followed by "[n]" when siblings share
// that name (n counts from 1). An attribute adds "@" and its name right
// after its element's path; text, CDATA, comment and processing-instruction
// nodes add "/text()", "/comment()" or "/processing-instruction()" with the
// same position rule; the document itself is "/".
#pragma once

#include <libxml/tree.h>

namespace xml {

// A new path on the run-time heap (free with free()), or null for a node
// kind without a path (DTDs, declarations, entity references) or when memory
// runs out.
xmlChar* BuildNodePath(xmlNodePtr node);

}  // namespace xml
