// Entity decoding and encoding of texts (the XMLToText and TextToXML
// functions and the document object's slots of the same names).
#pragma once

#include "framework/string.h"
#include "platform/types.h"

// Replaces, in this order, "&apos;", "&quot;", "&lt;", "&gt;", "&#39;",
// "&#34;", "&#38;#60;", "&#62;", "&amp;" and "&#38;38;" by their characters.
// Each step works on the output of the one before and scans from left to
// right without overlap, so an "&amp;" followed by "lt;" becomes "&lt;" and
// stays so. A null text reads as empty; an empty result empties the handle.
// Answers 1, or 0 when memory ran out (the result is then not set).
int DecodeEntities(const WCHAR* text, CXString* result);

// Replaces, in this order, "&", apostrophe, double quote, "<" and ">" by
// "&amp;", "&apos;", "&quot;", "&lt;" and "&gt;". The ampersand comes first,
// so the entities made by the later steps are not encoded again. Same
// answers as DecodeEntities.
int EncodeEntities(const WCHAR* text, CXString* result);
