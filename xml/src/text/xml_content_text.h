// Content text that the library reads as escaped XML (xmlNewChild,
// xmlNodeSetContentLen on an element): character and entity references in
// it are resolved. An ampersand that does not start a well-formed reference
// would make the library drop the rest of the text or build a reference
// node with a broken name, so such an ampersand is escaped first and stays
// a literal '&' in the tree.
#pragma once

#include <libxml/xmlstring.h>

// A new copy of the first length bytes of text (length -1: up to the
// terminator) in which every '&' that does not start a reference of the
// form &name; &#digits; or &#xhex; is written as "&amp;". Free with
// xmlFree. *out_length, when given, receives its byte count. Null for a
// null text, when memory runs out, or when the escaped text would be longer
// than an int can count.
xmlChar* EscapeLoneAmpersands(const xmlChar* text, int length, int* out_length);
