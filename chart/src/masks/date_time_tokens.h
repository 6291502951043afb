// The tokens of date and time masks: a mask is read token by token, each a
// table entry matched at the current position or a literal character.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace chart {

// Token codes.
enum DateTimeTokenCode : int32_t {
  kTokenLiteral = 1,
  kTokenDay = 2,             // J, D
  kTokenDay2 = 3,            // JJ, DD
  kTokenDayNameShort = 4,    // JJJ, DDD
  kTokenDayName = 5,         // JJJJ, DDDD
  kTokenMonth = 6,           // M
  kTokenMonth2 = 7,          // MM
  kTokenMonthNameShort = 8,  // MMM
  kTokenMonthName = 9,       // MMMM
  kTokenYear2 = 10,          // AA, YY
  kTokenYear4 = 11,          // AAAA, YYYY
  kTokenHour2 = 12,          // HH
  kTokenHour = 13,           // H
  kTokenMinute = 14,         // MM, mm
  kTokenSecond = 15,         // SS
  kTokenHundredths = 16,     // CC
  kTokenMilliseconds = 17,   // CCC
  kTokenAmPm = 18,           // AM
};

// Which entries of the table a mask uses: 0-15 for a date mask, 16-23 for a
// time mask, all of them beside a date-time storage format.
enum class TokenRange { kDate, kTime, kDateTime };

struct MaskToken {
  int32_t code = kTokenLiteral;
  // Characters a parse takes from the value text.
  int32_t width = 1;
  // The character of a literal (the escaped one after a backslash).
  WCHAR literal = 0;
};

// Reads the token at position and moves position past it; false at the end
// of the mask. A backslash makes the next character a literal; a backslash
// that ends the mask ends it.
bool NextMaskToken(const WCHAR* mask, int* position, TokenRange range, MaskToken* token);

// One of the six storage formats that hold a date and a time.
bool IsDateTimeStorage(const WCHAR* format);

}  // namespace chart
