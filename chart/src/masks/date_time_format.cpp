// Writing a date-time record with the display mask.
#include "masks/date_names.h"
#include "masks/date_time_mask.h"

namespace {

using chart::IsSet;

// The value with the format when the field is set, else the placeholder.
void AppendField(CXWString& out, WORD field, const WCHAR* format, int value,
                 const WCHAR* placeholder) {
  // The test is on the field itself, so a caller may compute the value from an unset field: the
  // result is then ignored in favour of the placeholder.
  if (!IsSet(field)) {
    out.Append(placeholder);
    return;
  }
  CXWString digits(CXWString::kFormat, format, value);
  out.Append(digits.GetText());
}

// "__" for a field not set; otherwise two digits, 99 for any value of 100 or
// more.
void AppendTwoDigits(CXWString& out, WORD field) {
  // The cap keeps the output two characters wide: 7 gives "07" and 123 gives "99".
  AppendField(out, field, u"%02d", field >= 100 ? 99 : field, u"__");
}

// An hour on the 12-hour clock: 0 is 12 and 13-23 count from 1.
WORD TwelveHour(WORD hour) {
  // Midnight is the one hour that moves up, 0 to 12; noon stays 12 and 15 becomes 3.
  if (hour == 0) return 12;
  if (hour >= 13 && hour <= 23) return static_cast<WORD>(hour - 12);
  return hour;
}

}  // namespace

// Walks the display mask token by token and appends each field to the emptied text. NextMaskToken
// advances the position, and Range tells it which set of tokens the mask is read with.
void CXDateTimeMask::FormatDateTime(const chart::DateTimeRecord& record, CXWString& out) const {
  out.Empty();
  const bool twelve_hours = HasTwelveHourClock();
  // An unset hour skips the conversion, so the hour tokens still see it as unset and write their
  // placeholder.
  const WORD hour = twelve_hours && IsSet(record.wHour) ? TwelveHour(record.wHour) : record.wHour;
  CXWString name;
  int position = 0;
  chart::MaskToken token;
  while (NextMaskToken(m_displayMask.GetText(), &position, Range(), &token)) {
    switch (token.code) {
      case chart::kTokenLiteral:
        out.AppendChar(token.literal);
        break;
      case chart::kTokenDay:
        AppendField(out, record.wDay, u"%d", record.wDay, u"_");
        break;
      case chart::kTokenDay2:
        AppendTwoDigits(out, record.wDay);
        break;
      case chart::kTokenDayNameShort:
      case chart::kTokenDayName:
        // An unset day of the week writes nothing at all, unlike an unset month name, which leaves
        // "__". Format fills this field for date masks before it calls here.
        if (IsSet(record.wDayOfWeek)) {
          chart::DayName(GetHeldSettings(), record.wDayOfWeek,
                         token.code == chart::kTokenDayNameShort, name);
          out.Append(name.GetText());
        }
        break;
      case chart::kTokenMonth:
        AppendField(out, record.wMonth, u"%d", record.wMonth, u"_");
        break;
      case chart::kTokenMonth2:
        AppendTwoDigits(out, record.wMonth);
        break;
      case chart::kTokenMonthNameShort:
      case chart::kTokenMonthName:
        if (IsSet(record.wMonth)) {
          chart::MonthName(GetHeldSettings(), record.wMonth,
                           token.code == chart::kTokenMonthNameShort, name);
          out.Append(name.GetText());
        } else {
          out.Append(u"__");
        }
        break;
      case chart::kTokenYear2:
        // The last two digits of the year, whatever its number of digits.
        AppendField(out, record.wYear, u"%02d", record.wYear % 100, u"__");
        break;
      case chart::kTokenYear4:
        // Shorter years are padded with zeros: 800 is written "0800".
        AppendField(out, record.wYear, u"%04d", record.wYear, u"____");
        break;
      case chart::kTokenHour2:
        AppendTwoDigits(out, hour);
        break;
      case chart::kTokenHour:
        AppendField(out, hour, u"%d", hour, u"_");
        break;
      case chart::kTokenMinute:
        AppendTwoDigits(out, record.wMinute);
        break;
      case chart::kTokenSecond:
        AppendTwoDigits(out, record.wSecond);
        break;
      case chart::kTokenHundredths:
        // Hundredths are cut, not rounded: 987 milliseconds give "98" and 45 give "04". The unset
        // marker is passed on undivided, because a tenth of it could pass for a real value.
        AppendTwoDigits(out, IsSet(record.wMilliseconds)
                                 ? static_cast<WORD>(record.wMilliseconds / 10)
                                 : chart::kFieldNotSet);
        break;
      case chart::kTokenMilliseconds:
        AppendField(out, record.wMilliseconds, u"%03d", record.wMilliseconds, u"___");
        break;
      case chart::kTokenAmPm:
        if (IsSet(record.wHour)) {
          // The mark is chosen from the record's hour, not the converted one: 15 has become 3 in
          // the local variable and would read as morning. Hour 0 is morning and 12 is afternoon.
          chart::AmPmText(GetHeldSettings(), record.wHour < 12, name);
          out.Append(name.GetText());
        } else {
          out.Append(u"__");
        }
        break;
      default:
        break;
    }
  }
}
