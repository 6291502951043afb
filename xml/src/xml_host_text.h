// Host text as the node slots receive it: the host's wide text, UTF-16LE, or
// UTF-8 bytes when the host's charset reads 65001. These helpers bring it to
// UTF-16 (for sanitising and comparing names) and to the tree's UTF-8, and
// bring tree text back to UTF-16.
#pragma once

#include <libxml/xmlstring.h>

#include "framework/wide_string.h"
#include "platform/types.h"

// True when host text holds UTF-8 bytes (host charset 65001).
bool HostTextIsUTF8();
// The UTF-16 form of a host text into out (a null text gives an empty
// string); false when the text cannot be decoded.
bool HostTextToWide(const WCHAR* host, CXWString& out);
// A new UTF-8 copy of a UTF-16 text, to free with xmlFree; null for a null
// text or when the conversion fails.
xmlChar* WideToUTF8(const WCHAR* text);
// A new UTF-8 copy of a host text, to free with xmlFree; null for a null
// text or when the conversion fails.
xmlChar* HostTextToUTF8(const WCHAR* host);
// The UTF-16 form of a UTF-8 text into out; false when it cannot be decoded.
bool UTF8ToWide(const xmlChar* text, CXWString& out);
