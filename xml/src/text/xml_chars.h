// Which UTF-16 characters an XML 1.0 document can carry: every character but
// the controls other than tab, LF and CR, U+FFFE, U+FFFF and a surrogate
// without its pair. Texts holding others give files no parser reads.
#pragma once

#include "platform/types.h"

// Units (1, or 2 for a surrogate pair) of the character at text[i] when XML
// can carry it; 0 when it cannot. text[i] is not the terminator.
int XMLCharUnits(const WCHAR* text, int i);

// True when every character of the text (null: none) can be carried.
bool IsXMLText(const WCHAR* text);
