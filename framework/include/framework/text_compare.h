// Comparison and folding of UTF-16 texts: over the built-in Windows-1252
// tables (CompareFolded, CompareText), over the platform's collation
// (CompareTextLocale), and the chart component's character transform.
// Lengths are in units; -1 means up to the terminator.
#pragma once

#include "platform/types.h"

// Folding modes: bits that can be combined (0-7).
enum : DWORD {
  kFoldIgnoreCase = 0x1,     // through the upper-case table
  kFoldIgnoreAccents = 0x2,  // through the unaccent table (before the case)
  kFoldIgnorePunct = 0x4,    // skip units of class kCharPunct
  kFoldHostLocale = 0x10000000,  // TransformText, CompareTextLocale: host record
};

// Compares a and b folded by mode (0-7; above 7 no unit is compared and only
// what is left decides). Answers 1 (a before b), 2 (equal) or 3 (a after b).
// Always uses the built-in tables. A null text counts as empty.
int CompareFolded(DWORD mode, const WCHAR* a, int length_a, const WCHAR* b, int length_b);
// CompareFolded of the whole texts with mode bits 0x1000 and 0x10000000
// removed; answers -1, 0 or 1.
int CompareText(const WCHAR* a, const WCHAR* b, DWORD mode);
// A null text orders before any text; two nulls are equal; else CompareText.
int CompareTextSafe(const WCHAR* a, const WCHAR* b, DWORD mode);
// The platform's collation on at most n units of each text. With
// kFoldHostLocale in flags the host record's LCID is used (else 0); the other
// bits are the platform's comparison flags. Answers -1, 0 or 1, and -2 when
// the comparison fails (a null text, a negative n, flags it refuses).
int CompareTextLocale(const WCHAR* a, const WCHAR* b, int n, DWORD flags);

// Chart component: writes the folded form of source into out (out_size units,
// terminator included) and answers the units written without the
// terminator. Modes 0-3 map each unit (as it is, case, unaccent, unaccent
// then case); modes 4-7 do the same and drop units of class kCharPunct. The
// case table is the upper-case one when upper is non-zero, else the
// lower-case one. With kFoldHostLocale in mode the host's record is used,
// else the built-in one. Any other mode writes only the terminator. An
// out_size below 1 or a null out writes nothing and answers 0.
int TransformText(DWORD mode, WCHAR* out, int out_size, const WCHAR* source, int source_length,
                  int upper);
