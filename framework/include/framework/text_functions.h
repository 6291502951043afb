// Plain text functions beside CXWString: fields, trimming, numbers, 8-bit
// duplicates and UTF-16 text at any byte alignment.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Chart component: field n (from 0) of text between occurrences of
// separator. Answers 1 with *start at the field and *length its units (up to
// the next separator or the end), 0 when text is null or has fewer fields.
// Field 0 is the text before the first separator, or the whole text. A null
// or empty separator makes the whole text field 0.
int FindField(const WCHAR* text, int n, const WCHAR* separator, const WCHAR** start, int* length);
// Chart component: CompareText with ignore case added to mode: -1, 0 or 1.
int CompareTextNoCase(const WCHAR* a, const WCHAR* b, DWORD mode);
// Chart component: trim white space (the platform's space class) in place;
// null or empty: nothing.
void TrimTextRight(WCHAR* text);
void TrimTextLeft(WCHAR* text);
void TrimText(WCHAR* text);
// The text read as a decimal number (as atof reads it, in the C locale,
// after conversion to code page 1252); 0 when it is not a number or null.
// Only the first 99 bytes of the converted text are read.
double ConvertTextToDouble(const WCHAR* text);
// A malloc'd wide copy of length bytes of an 8-bit text (-1: up to its
// terminator) in code_page, n + 1 units for n bytes, terminated; length 0
// gives "". Null for a null text, a length below -1 or out of memory.
WCHAR* DuplicateAnsiAsWide(const char* text, int length, UINT code_page);

// Units before the first zero unit of a UTF-16 text at any byte alignment.
size_t WideLengthUnaligned(const void* text);
// Copies units from source until a zero unit or n units, then fills with
// zero units up to n (no terminator when n units were copied); any byte
// alignment. Answers the position after the last unit written
// (destination + n units).
void* WideCopyUnaligned(void* destination, const void* source, size_t n);
