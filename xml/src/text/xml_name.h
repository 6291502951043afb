// The component's rule for XML names: which characters may stand at a
// position of a name, and the sanitiser that puts '_' in place of the others.
#pragma once

#include "framework/wide_string.h"
#include "platform/types.h"

// True when c may stand in a name: '_', 'A'-'Z', 'a'-'z' and every unit above
// 0xBF except 0xD7 and 0xF7; away from the first position also '-', '.' and
// '0'-'9'. The colon and the units 0x80-0xBF never.
bool IsXMLNameChar(WCHAR c, bool first);

// Appends name to output (empty on entry) with every character that may not
// stand at its position replaced by '_'; the length stays the same. Answers
// the output's text (empty for an empty or null name), or null when out of
// memory.
const WCHAR* SanitizeXMLName(const WCHAR* name, CXWString& output);

// The sanitiser of the names a table template shows: SanitizeXMLName's
// rule with '/' kept (a name may be a path of elements), and '_' also in the
// place of each unit XML cannot carry (lone surrogates, U+FFFE, U+FFFF), so
// that the template stays readable. A surrogate pair is kept.
const WCHAR* SanitizeTemplateName(const WCHAR* name, CXWString& output);

// The name check of the functions that create or rename elements and
// attributes: not empty, none of the characters " \t\r\n<>&'\\\"", and every
// character a colon or valid at its place in an XML name.
bool CheckXMLName(const WCHAR* name);
