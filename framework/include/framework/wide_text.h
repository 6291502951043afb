// The framework's own functions over terminated UTF-16 texts (WCHAR*).
// A null text counts as the empty text everywhere. Units are compared as
// unsigned 16-bit values; nothing here looks at the locale.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Units before the terminator; 0 for null.
size_t WideLength(const WCHAR* text);
// Units before the terminator, at most max (never reads beyond max units).
size_t WideLengthBounded(const WCHAR* text, size_t max);

// Negative, 0 or positive as a orders before, with or after b, unit by unit.
int WideCompare(const WCHAR* a, const WCHAR* b);
// The same over at most n units of each text.
int WideCompareN(const WCHAR* a, const WCHAR* b, size_t n);
// True when both texts hold the same units (null equals "").
bool WideEqual(const WCHAR* a, const WCHAR* b);

// Copies at most size - 1 units of source and always terminates when size is
// at least 1; answers the units copied. Size 0 writes nothing.
size_t WideCopy(WCHAR* destination, size_t size, const WCHAR* source);

// First occurrence of the unit c (c must not be 0), or null.
const WCHAR* WideFindChar(const WCHAR* text, WCHAR c);
WCHAR* WideFindChar(WCHAR* text, WCHAR c);
// First occurrence of needle in text, compared exactly; an empty needle is
// found at the start; null when absent or when text is null.
const WCHAR* WideFindText(const WCHAR* text, const WCHAR* needle);

// Widens each byte of an 8-bit text to one unit (bytes 0x80-0xFF become
// U+0080-U+00FF) into destination, copying at most size - 1 bytes and
// terminating when size is at least 1; answers the units written.
size_t WideFromAscii(WCHAR* destination, size_t size, const char* text);
