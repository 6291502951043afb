/*
 * Holds a display mask and a storage format, and formats a value by parsing it with the storage
 * format and writing the record with the display mask. When the given mask is the system mask
 * text, the display mask is built from the platform's locale setting or the host's own mask, and
 * built again when the format settings change. The given text is kept apart for that reason, since
 * building overwrites the display mask.
 */
#include "masks/date_time_mask.h"

#include "framework/value.h"
#include "masks/calendar.h"
#include "masks/locale_setting.h"

namespace {

constexpr uint32_t kHostWideText = 18;
constexpr const WCHAR* kSystemMaskText = u"UseSystemMask";
constexpr const WCHAR* kDateStorage = u"AAAAMMJJ";
constexpr const WCHAR* kTimeStorage = u"HHMMSS";

// The host's mask text replaces the platform's when the host's settings
// apply and the text is not empty.
void TakeHostMask(const WCHAR* text, bool host_applies, CXWString& mask) {
  if (host_applies && text != nullptr && *text != 0) mask.Assign(text);
}

}  // namespace

CXDateTimeMask::CXDateTimeMask(const WCHAR* mask, int32_t kind, const WCHAR* storage_format)
    : m_displayMask(mask), m_kind(kind), m_givenMask(mask) {
  // Only a null format selects the default for the kind. An empty one is kept, and Format then
  // parses with the display mask.
  if (storage_format != nullptr) m_storageFormat.Assign(storage_format);
  else m_storageFormat.Assign(kind == kDate ? kDateStorage : kTimeStorage);
  // This comes after the storage format is set, because the system date mask gains a time part
  // when that format holds both date and time.
  if (m_givenMask.EqualsNoCase(kSystemMaskText)) UseSystemMask();
}

void CXDateTimeMask::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

void CXDateTimeMask::SetFormatSettings(IXFormatSettings* settings, int32_t a, int32_t b) {
  // The settings must be held before the mask is rebuilt, since the rebuild reads them.
  HoldSettings(settings);
  if (m_givenMask.EqualsNoCase(kSystemMaskText)) UseSystemMask();
}

chart::TokenRange CXDateTimeMask::Range() const {
  if (chart::IsDateTimeStorage(m_storageFormat.GetText())) return chart::TokenRange::kDateTime;
  return m_kind == kDate ? chart::TokenRange::kDate : chart::TokenRange::kTime;
}

bool CXDateTimeMask::HasTwelveHourClock() const {
  for (int at = m_displayMask.Find(u"AM"); at >= 0; at = m_displayMask.Find(u"AM", at + 1)) {
    // An "AM" followed by another "M" is the end of a year and the start of a month, as in
    // "AAAAMMJJ", and does not count; "AM HH:MM" does.
    if (m_displayMask.GetAt(at + 2) != u'M') return true;
  }
  return false;
}

void CXDateTimeMask::UseSystemMask() {
  if (m_kind == kDate) UseSystemDateMask(m_displayMask);
  else UseSystemTimeMask(m_displayMask);
}

void CXDateTimeMask::UseSystemDateMask(CXWString& mask) const {
  chart::ReadLocaleSetting(u"sShortDate", u"dd/MM/yyyy", mask);
  // The platform's pattern letters become the mask's own, so "dd/MM/yyyy" turns into "JJ/MM/AAAA".
  // The host's mask is taken after this and is not translated.
  mask.Replace(u"d", u"J", 0);
  mask.Replace(u"yyyy", u"AAAA", 0);
  mask.Replace(u"yy", u"AA", 0);
  IXFormatSettings* settings = GetHeldSettings();
  if (const DateSettingsRecord* record = settings != nullptr ? settings->GetDateSettings() : nullptr) {
    TakeHostMask(record->maskText, settings->UsesPlatformDate() == 0, mask);
  }
  if (chart::IsDateTimeStorage(m_storageFormat.GetText())) {
    // Minutes are "mm" beside a date, whose "MM" is the month; the
    // afternoon mark "AM" keeps its "M".
    CXWString time;
    UseSystemTimeMask(time);
    const WCHAR* t = time.GetText();
    mask.AppendChar(u' ');
    for (int i = 0; t[i] != 0; ++i) {
      // "HH:MM AM" is appended as "HH:mm AM". The test for index 0 guards the look at the
      // character before.
      const bool minute = t[i] == u'M' && (i == 0 || t[i - 1] != u'A');
      mask.AppendChar(minute ? u'm' : t[i]);
    }
  }
}

void CXDateTimeMask::UseSystemTimeMask(CXWString& mask) const {
  chart::ReadLocaleSetting(u"sTimeFormat", u"HH:mm:ss", mask);
  mask.Replace(u"m", u"M", 0);
  mask.Replace(u"s", u"S", 0);
  mask.Replace(u"tt", u"AM", 0);
  mask.Replace(u"h", u"H", 0);
  IXFormatSettings* settings = GetHeldSettings();
  if (const TimeSettingsRecord* record = settings != nullptr ? settings->GetTimeSettings() : nullptr) {
    TakeHostMask(record->maskText, settings->UsesPlatformTime() == 0, mask);
  }
}

void CXDateTimeMask::Format(const WCHAR* value, CXWString& out) {
  const CXWString& parse_mask = m_storageFormat.IsEmpty() ? m_displayMask : m_storageFormat;
  chart::DateTimeRecord record = ParseDateTime(value, parse_mask.GetText());
  // The weekday is worked out from the parsed date, so that day name tokens have a value to write.
  if (m_kind == kDate) chart::DayOfWeek(record);
  FormatDateTime(record, out);
}

void CXDateTimeMask::SetYearRange(const CXValue* first, const CXValue* second) {
  const CXValue* values[2] = {first, second};
  int32_t* years[2] = {&m_minimumYear, &m_maximumYear};
  for (int i = 0; i < 2; ++i) {
    // A missing, empty or null bound leaves the current limit unchanged, as does one that fails to
    // convert or parse.
    if (values[i] == nullptr || values[i]->Code() == 0 || values[i]->IsNull()) continue;
    // The host's value is left as it is: its copy is converted.
    CXValue copy(*values[i]);
    const char16_t* text = nullptr;
    // A conversion result of 100 or more counts as failure, and the storage is read only after the
    // conversion has succeeded.
    if (copy.ConvertTo(kHostWideText) >= 100 || copy.Storage()->GetText(&text) != kValueDone) continue;
    const chart::DateTimeRecord record = Parse(text, kDateStorage, chart::TokenRange::kDate);
    // Only the year of the date is kept: "20301231" sets the limit to 2030.
    if (chart::IsSet(record.wYear)) *years[i] = record.wYear;
  }
}
