// The locale record: the case, unaccent and character class tables the
// components fold text with. The host hands its own records in (see
// host_locale.h); the framework carries a built-in record for Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Bits of the character class table.
enum : BYTE {
  kCharDigit = 0x01,     // '0'-'9'
  kCharLower = 0x02,     // lower-case letter
  kCharAccented = 0x04,  // letter that the unaccent table changes
  kCharPunct = 0x08,     // not a letter or digit (white space included)
  kCharSpace = 0x10,     // white space
};

// Crosses the host boundary: field order and widths are fixed.
struct LocaleRecord {
  const WORD* upper_case;   // upper-case table, indexed by code unit
  const WORD* lower_case;   // lower-case table
  const WORD* unaccent;     // unaccented letter table
  const BYTE* char_class;   // character class bits (kChar...)
  const WORD* sort_weight;  // sort weights; kept for the host, never read here
  LCID lcid;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(LocaleRecord, upper_case) == 0);
static_assert(offsetof(LocaleRecord, lower_case) == 4);
static_assert(offsetof(LocaleRecord, unaccent) == 8);
static_assert(offsetof(LocaleRecord, char_class) == 12);
static_assert(offsetof(LocaleRecord, sort_weight) == 16);
static_assert(offsetof(LocaleRecord, lcid) == 20);
static_assert(sizeof(LocaleRecord) == 24);
#endif

// Number of entries of the built-in tables: the code units 0 to 255. Units
// above are never looked up in any record's tables: they fold as themselves
// and have no class bit.
constexpr unsigned kLocaleTableSize = 256;

// The built-in record: LCID 0, Windows-1252 letters (units 0x80-0x9F stand
// for the Windows-1252 characters at those codes).
const LocaleRecord* BuiltinLocaleRecord();
