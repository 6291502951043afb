// Reading a date or time value text with a parse mask.
#include <climits>

#include "core/host_settings.h"
#include "framework/wide_text.h"
#include "masks/calendar.h"
#include "masks/date_names.h"
#include "masks/date_time_mask.h"

namespace {

using chart::DateTimeRecord;
using chart::IsSet;
using chart::kFieldNotSet;

// These names vary in length, so Parse measures their fields in the value text and uses the table
// width only as a fallback.
bool IsNameToken(int32_t code) {
  return code == chart::kTokenDayNameShort || code == chart::kTokenDayName ||
         code == chart::kTokenMonthNameShort || code == chart::kTokenMonthName;
}

// The leading digits of a field as a number, saturating instead of
// overflowing on long digit runs, then taken as 16 bits as the record holds
// them.
WORD FieldValue(const CXWString& field) {
  // An underscore in first place marks a field left unfilled; "1_" still reads as 1.
  if (field.GetAt(0) == u'_') return kFieldNotSet;
  int64_t value = 0;
  for (const WCHAR* p = field.GetText(); *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    // INT_MAX cut to 16 bits is 0xFFFF, so a saturated run comes out as kFieldNotSet. Once
    // reached, the limit holds whatever digits follow.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<WORD>(value);
}

// The mask character after the token that ends at position, an escaped
// character standing for itself.
WCHAR CharacterAfter(const WCHAR* mask, int position) {
  // At the end of the mask this gives 0, which Parse takes as having nothing to search for.
  WCHAR c = mask[position];
  return c == u'\\' ? mask[position + 1] : c;
}

WORD Sum(WORD a, int32_t b) { return static_cast<WORD>(a + b); }

}  // namespace

DateTimeRecord CXDateTimeMask::ParseDateTime(const WCHAR* text, const WCHAR* parse_mask) const {
  return Parse(text, parse_mask, Range());
}

// Walks mask and text side by side: position moves through the mask, offset through the text.
// Literals take one character without comparing it. A text that is too short, or a field without
// digits where some are needed, returns the record as it stands, without the completion that
// follows the loop.
DateTimeRecord CXDateTimeMask::Parse(const WCHAR* text, const WCHAR* parse_mask,
                                     chart::TokenRange range) const {
  DateTimeRecord record = chart::EmptyDateTimeRecord();
  if (text == nullptr) text = u"";
  if (parse_mask == nullptr) parse_mask = u"";
  const int length = static_cast<int>(WideLength(text));
  // The clock comes from the display mask, not from parse_mask, even when the two differ.
  const bool twelve_hours = HasTwelveHourClock();
  CXWString am_text;
  CXWString pm_text;
  chart::AmPmText(GetHeldSettings(), true, am_text);
  chart::AmPmText(GetHeldSettings(), false, pm_text);

  int offset = 0;
  int position = 0;
  chart::MaskToken token;
  while (NextMaskToken(parse_mask, &position, range, &token)) {
    int width = token.width;
    bool width_from_text = false;
    if (IsNameToken(token.code)) {
      const WCHAR after = CharacterAfter(parse_mask, position);
      const WCHAR* found = after != 0 && offset <= length ? WideFindChar(text + offset, after) : nullptr;
      if (found != nullptr) {
        // A name runs up to the next mask character: with "MMM/AA", the field ends at the slash.
        // If that character is missing, or the mask ends here, the table width stays.
        width = static_cast<int>(found - (text + offset));
        width_from_text = true;
      }
    }
    // A text that ends before the field keeps what was read so far.
    if (length < offset + width) return record;
    CXWString field(text + offset, width);
    // A year with only its last digit unfilled is read as the start of its decade: "199_" becomes
    // "1990". "19__" is left alone and reads as 19.
    if (token.code == chart::kTokenYear4 && field.GetLength() == 4 && field.GetAt(2) != u'_' &&
        field.GetAt(3) == u'_') {
      field = field.Left(3);
      field.AppendChar(u'0');
    }
    const WORD value = FieldValue(field);
    // A value of 0 without a leading "0" means the field holds no digits. Names measured from the
    // text, literals and empty fields may pass, as may an AM or PM text on a 12-hour clock;
    // anything else stops the reading.
    if (value == 0 && field.GetAt(0) != u'0' && token.code != chart::kTokenLiteral && width != 0 &&
        !width_from_text) {
      const bool mark = twelve_hours && (field.EqualsNoCase(am_text.GetText()) ||
                                         field.EqualsNoCase(pm_text.GetText()));
      if (!mark) return record;
    }
    switch (token.code) {
      // For "5/12" the two characters "5/" give 5, and taking back one leaves the slash for the
      // next literal. "05" keeps both.
      case chart::kTokenDay:
      case chart::kTokenMonth:
        // A one-digit day or month takes one character.
        if (value < 10 && field.GetAt(0) != u'0') width = 1;
        if (token.code == chart::kTokenDay) record.wDay = value;
        else record.wMonth = value;
        break;
      case chart::kTokenDay2:
        record.wDay = value;
        break;
      case chart::kTokenMonth2:
        record.wMonth = value;
        break;
      case chart::kTokenMonthNameShort:
      case chart::kTokenMonthName: {
        const int32_t month = chart::MonthFromName(
            GetHeldSettings(), field.GetText(), token.code == chart::kTokenMonthNameShort);
        // Without a month from the lookup, the field's leading digits serve; a resulting 0 is
        // turned into not set after the loop.
        record.wMonth = month > 0 ? static_cast<WORD>(month) : value;
        break;
      }
      case chart::kTokenYear2:
        record.wYear = IsSet(value) ? Sum(value, chart::gDefaultCentury * 100) : kFieldNotSet;
        break;
      case chart::kTokenYear4:
        record.wYear = value;
        break;
      case chart::kTokenHour2:
      case chart::kTokenHour:
        // A PM mark read before the hour has left 12 in wHour, so adding 3 gives 15.
        record.wHour = twelve_hours && IsSet(value) && IsSet(record.wHour) ? Sum(record.wHour, value)
                                                                           : value;
        break;
      case chart::kTokenMinute:
        record.wMinute = value;
        break;
      case chart::kTokenSecond:
        record.wSecond = value;
        break;
      case chart::kTokenHundredths:
        record.wMilliseconds = IsSet(value) ? static_cast<WORD>(value * 10) : kFieldNotSet;
        break;
      case chart::kTokenMilliseconds:
        record.wMilliseconds = value;
        break;
      case chart::kTokenAmPm:
        if (field.EqualsNoCase(pm_text.GetText())) {
          // Hour 3 becomes 15 and 12 stays 12. An hour not yet read is set to 12, as the base for
          // the hour token to add to.
          record.wHour = record.wHour == 12 || !IsSet(record.wHour) ? 12 : Sum(record.wHour, 12);
        }
        if (field.EqualsNoCase(am_text.GetText()) && record.wHour == 12) record.wHour = 0;
        break;
      default:
        break;
    }
    offset += width;
  }

  // The whole mask was read: complete the date and the time.
  if (record.wDay == 0 && record.wMonth == 0 && record.wYear == 0 &&
      chart::IsDateTimeStorage(m_storageFormat.GetText())) {
    // An all-zero date beside a time means that only the time is given. The year must be cleared
    // here, since the next steps clear only a zero day or month.
    record.wDay = record.wMonth = record.wYear = kFieldNotSet;
  }
  if (record.wDay == 0) record.wDay = kFieldNotSet;
  if (record.wMonth == 0) record.wMonth = kFieldNotSet;
  // The current date fills in only what is larger than the given parts: a lone day takes month and
  // year, day and month take the year. A month without a day is not completed.
  if (IsSet(record.wDay) && !IsSet(record.wMonth) && !IsSet(record.wYear)) {
    record.wMonth = static_cast<WORD>(chart::CurrentMonth());
    record.wYear = static_cast<WORD>(chart::CurrentYear());
  } else if (IsSet(record.wDay) && IsSet(record.wMonth) && !IsSet(record.wYear)) {
    record.wYear = static_cast<WORD>(chart::CurrentYear());
  }
  // Smaller units become 0, so an hour of 14 alone ends as 14:00:00.000. A minute without an hour
  // does not bring in seconds.
  if (IsSet(record.wHour)) {
    if (!IsSet(record.wMinute)) record.wMinute = 0;
    if (IsSet(record.wMinute) && !IsSet(record.wSecond)) record.wSecond = 0;
  }
  if (IsSet(record.wMinute) && IsSet(record.wSecond) && !IsSet(record.wMilliseconds)) {
    record.wMilliseconds = 0;
  }
  return record;
}
