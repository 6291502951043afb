// text/: texts and their conversions (host text, encodings, escaping,
// names), over core/ only.
//
// Host text as the node slots receive it: the host's wide text, always
// UTF-16LE (a host charset of 65001 changes only the code page of 8-bit
// texts, never host text). These helpers bring it to the tree's UTF-8 and
// bring tree text back to UTF-16, through the component's encoding
// conversions (the ones the document object's ToUTF8 and FromUTF8 use), so
// that both give the same texts. doc is the document of the node concerned;
// when it is null (or not held in UTF-8) a scratch document stands in.
#pragma once

#include <libxml/tree.h>

#include "framework/wide_string.h"
#include "platform/types.h"

// The encoding name of host text for the encoding conversions.
inline constexpr char kHostTextEncoding[] = "UTF-16LE";
// A new UTF-8 copy of a host text, to free with free(); null for a null text
// or when the conversion fails.
xmlChar* HostTextToUTF8(xmlDocPtr doc, const WCHAR* host);
// A new UTF-8 copy of a UTF-16 text, to free with free(); null for a null
// text, when the conversion fails or when the text is too long for the
// conversions (more than (2^31 - 3) / 2 characters).
xmlChar* WideToUTF8(xmlDocPtr doc, const WCHAR* text);
// The UTF-16 form of a UTF-8 text into out (null gives an empty string);
// false when it cannot be converted.
bool UTF8ToWide(xmlDocPtr doc, const xmlChar* text, CXWString& out);
// The UTF-16 form of a host text into out (null gives an empty string): a
// plain copy, host text being UTF-16 already; answers true.
bool HostTextToWide(xmlDocPtr doc, const WCHAR* host, CXWString& out);
