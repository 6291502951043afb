/*
 * Supplies the names that date masks write and recognise. Each name is looked up in the host's
 * list first and loaded as a message when that gives nothing, then shortened if asked.
 * MonthFromName compares against the output of MonthName, so reading and writing follow the same
 * source and the same abbreviation.
 */
#include "masks/date_names.h"

#include "framework/format_settings.h"
#include "framework/message_text.h"
#include "framework/wide_text.h"

namespace chart {
namespace {

// Message numbers by day of the week, Sunday first, and by month.
constexpr DWORD kDayMessages[7] = {28210, 28204, 28205, 28206, 28207, 28208, 28209};
// The months are numbered in sequence, so December is 28192 + 11 = 28203, just before Monday's
// 28204.
constexpr DWORD kFirstMonthMessage = 28192;

constexpr int kShortNameLength = 3;

// The host's date record when its date settings apply.
const DateSettingsRecord* HostDateSettings(IXFormatSettings* settings) {
  // A null result sends the caller to the messages: no settings, no record, or a host that asks
  // for the platform's date.
  if (settings == nullptr) return nullptr;
  const DateSettingsRecord* record = settings->GetDateSettings();
  if (record == nullptr || settings->UsesPlatformDate() != 0) return nullptr;
  return record;
}

// Field index of the host's ";"-separated list, when the list has it.
bool NameFromList(const WCHAR* list, int index, CXWString& out) {
  if (list == nullptr || *list == 0) return false;
  return CXWString(list).GetField(index, u";", out) != 0;
}

bool BeginsWithJui(const CXWString& name) {
  auto is = [&](int i, WCHAR lower) {
    WCHAR c = name.GetAt(i);
    return c == lower || c == static_cast<WCHAR>(lower - u'a' + u'A');
  };
  // The length is tested first so that no character past the end of a short name is read.
  return name.GetLength() >= 3 && is(0, u'j') && is(1, u'u') && is(2, u'i');
}

}  // namespace

void DayName(IXFormatSettings* settings, int32_t day_of_week, bool abbreviated, CXWString& out) {
  out.Empty();
  if (day_of_week < 0 || day_of_week > 6) return;
  const DateSettingsRecord* record = HostDateSettings(settings);
  // The host's list begins with Monday.
  const int index = day_of_week == 0 ? 6 : day_of_week - 1;
  // The fallback is decided name by name, so a host list that is too short still supplies the
  // names it has.
  if (record == nullptr || !NameFromList(record->dayNames, index, out)) {
    LoadMessageText(kDayMessages[day_of_week], out);
  }
  if (abbreviated) out.Truncate(kShortNameLength);
}

void MonthName(IXFormatSettings* settings, int32_t month, bool abbreviated, CXWString& out) {
  out.Empty();
  if (month < 1 || month > 12) return;
  const DateSettingsRecord* record = HostDateSettings(settings);
  if (record == nullptr || !NameFromList(record->monthNames, month - 1, out)) {
    LoadMessageText(kFirstMonthMessage + static_cast<DWORD>(month - 1), out);
  }
  // The fourth letter keeps June and July apart: cut to 3, both French names would be "Jui", and
  // MonthFromName would answer 6 for either.
  if (abbreviated) out.Truncate(BeginsWithJui(out) ? kShortNameLength + 1 : kShortNameLength);
}

int32_t MonthFromName(IXFormatSettings* settings, const WCHAR* text, bool abbreviated) {
  if (text == nullptr || *text == 0) return -1;
  CXWString name;
  for (int32_t month = 1; month <= 12; ++month) {
    MonthName(settings, month, abbreviated, name);
    if (WideEqual(name.GetText(), text)) return month;
  }
  return -1;
}

void AmPmText(IXFormatSettings* settings, bool am, CXWString& out) {
  const TimeSettingsRecord* record = settings != nullptr ? settings->GetTimeSettings() : nullptr;
  const WCHAR* text = record == nullptr ? nullptr : am ? record->amText : record->pmText;
  // An empty host text counts as not given, separately for morning and afternoon.
  if (text == nullptr || *text == 0) text = am ? u"AM" : u"PM";
  out.Assign(text);
}

}  // namespace chart
