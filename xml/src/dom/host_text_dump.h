// Serialising a document straight into host text (UTF-16), for the text
// builds that ask for UTF-16: the serialiser writes UTF-8 through an
// encoder that passes it on unchanged while its declaration names the
// UTF-16 encoding asked for; each piece of UTF-8 is converted as it comes
// and appended to the result, which grows by the string heap's rule. The
// whole UTF-8 text is never held and no UTF-16 copy is made besides the
// result.
#pragma once

#include <libxml/tree.h>

#include "framework/string.h"

// Writes doc (unformatted, declaring encoding) into out. Options bit 2
// leaves out what comes before the second '<' (the XML declaration). An
// empty text leaves out as it was. Answers 1, or 0 when the text could not
// be written or converted (out as it was) or memory ran out.
int DumpAsHostText(xmlDocPtr doc, const char* encoding, int options, CXString& out);
