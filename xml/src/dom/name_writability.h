// Whether the names of a tree can be written in an output encoding.
//
// The library's serialiser writes a character that the output encoding
// lacks as a character reference. In text and attribute values that is
// sound; in an element, attribute, prefix, processing-instruction target,
// entity or declaration name it makes text that no parser reads. Writers
// look for such a name first and refuse to write.
#pragma once

#include <libxml/tree.h>

// The first name in doc (its DTD, its top-level nodes and everything under
// them) that the named encoding cannot write, borrowed from the tree; null
// when the encoding can write every one (always for UTF-8, UTF-16 and
// UCS-4). encoding is one the library serves. A name that cannot be
// checked for want of memory counts as one that cannot be written.
const xmlChar* FindUnwritableName(xmlDocPtr doc, const char* encoding);
