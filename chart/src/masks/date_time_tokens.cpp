/*
 * Cuts a mask into tokens by comparing the text at the caller's position with a fixed table, whose
 * searched part depends on the range. A match yields the entry's code and width; other characters
 * become literals. The caller keeps the position between calls and repeats until false is
 * returned.
 */
#include "masks/date_time_tokens.h"

#include "framework/wide_text.h"

namespace chart {
namespace {

// length counts the mask characters consumed, width the value characters a parse takes. They can
// differ: "M" is one mask character but takes up to two digits.
struct TokenEntry {
  const WCHAR* text;
  int32_t length;
  int32_t width;
  DateTimeTokenCode code;
};

// Searched in this order; the first entry whose text matches wins.
constexpr TokenEntry kTokens[24] = {
    {u"AAAA", 4, 4, kTokenYear4},          {u"AA", 2, 2, kTokenYear2},
    {u"YYYY", 4, 4, kTokenYear4},          {u"YY", 2, 2, kTokenYear2},
    {u"MMMM", 4, 2, kTokenMonthName},      {u"MMM", 3, 2, kTokenMonthNameShort},
    {u"MM", 2, 2, kTokenMonth2},           {u"M", 1, 2, kTokenMonth},
    {u"JJJJ", 4, 0, kTokenDayName},        {u"JJJ", 3, 0, kTokenDayNameShort},
    {u"JJ", 2, 2, kTokenDay2},             {u"J", 1, 2, kTokenDay},
    {u"DDDD", 4, 0, kTokenDayName},        {u"DDD", 3, 0, kTokenDayNameShort},
    {u"DD", 2, 2, kTokenDay2},             {u"D", 1, 2, kTokenDay},
    {u"HH", 2, 2, kTokenHour2},            {u"H", 1, 2, kTokenHour},
    {u"MM", 2, 2, kTokenMinute},           {u"mm", 2, 2, kTokenMinute},
    {u"SS", 2, 2, kTokenSecond},           {u"CCC", 3, 3, kTokenMilliseconds},
    {u"CC", 2, 2, kTokenHundredths},       {u"AM", 2, 2, kTokenAmPm},
};

// Splits the table into date and time entries. "MM" stands in both parts, so when the whole table
// is searched the month wins and minutes need "mm".
constexpr int kFirstTimeToken = 16;
constexpr int kTokenCount = 24;

constexpr const WCHAR* kDateTimeStorageFormats[] = {
    u"YYYYMMDDHHmmSS",    u"YYYYMMDDHHmmSSCC",  u"AAAAMMJJHHmmSSCC",
    u"YYYYMMDDHHmmSSCCC", u"AAAAMMJJHHmmSSCCC", u"AAAAMMJJHHmmSS",
};

bool MatchesAt(const WCHAR* mask, const TokenEntry& entry) {
  for (int i = 0; i < entry.length; ++i) {
    // The terminator differs from any entry character, so the comparison stops there and does not
    // read past the mask.
    if (mask[i] != entry.text[i]) return false;
  }
  return true;
}

}  // namespace

bool NextMaskToken(const WCHAR* mask, int* position, TokenRange range, MaskToken* token) {
  const WCHAR* at = mask + *position;
  if (*at == 0) return false;
  token->code = kTokenLiteral;
  token->width = 1;
  if (*at == u'\\') {
    if (at[1] == 0) {
      // The position now rests on the terminator, so a further call returns false as well.
      ++*position;
      return false;
    }
    token->literal = at[1];
    *position += 2;
    return true;
  }
  const int first = range == TokenRange::kTime ? kFirstTimeToken : 0;
  const int end = range == TokenRange::kDate ? kFirstTimeToken : kTokenCount;
  for (int i = first; i < end; ++i) {
    if (MatchesAt(at, kTokens[i])) {
      token->code = kTokens[i].code;
      token->width = kTokens[i].width;
      token->literal = 0;
      *position += kTokens[i].length;
      return true;
    }
  }
  token->literal = *at;
  ++*position;
  return true;
}

bool IsDateTimeStorage(const WCHAR* format) {
  for (const WCHAR* storage : kDateTimeStorageFormats) {
    if (WideEqual(storage, format)) return true;
  }
  return false;
}

}  // namespace chart
