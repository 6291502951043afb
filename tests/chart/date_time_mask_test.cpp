// Date and time display masks: value texts in their storage format written
// through display masks, the system masks from the platform and the host,
// and names from the host's lists.
#include <memory>

#include "framework/value.h"
#include "framework/ref_holder.h"
#include "masks/date_time_mask.h"
#include "series/text_series.h"
#include "support/mask_fixture.h"

namespace {

using chart_test::MaskTest;
using chart_test::Text;
using Mask = std::unique_ptr<CXDateTimeMask, chart_test::MaskDeleter<CXDateTimeMask>>;

Mask MakeMask(const char16_t* mask, int32_t kind, const char16_t* storage = nullptr) {
  return Mask(new CXDateTimeMask(mask, kind, storage));
}

std::u16string Shown(CXDateTimeMask& mask, const char16_t* value) {
  CXWString out;
  mask.Format(value, out);
  return Text(out);
}

struct Case {
  const char16_t* mask;
  int32_t kind;
  const char16_t* storage;  // null: the default
  const char16_t* value;
  const char16_t* shown;
};

using DateTimeMaskTest = MaskTest;

TEST_F(DateTimeMaskTest, ValuesAreWrittenThroughTheDisplayMask) {
  const int32_t D = CXDateTimeMask::kDate;
  const int32_t T = CXDateTimeMask::kTime;
  const Case cases[] = {
      {u"JJJJ JJ MMMM AAAA", D, nullptr, u"19991231", u"Vendredi 31 D\u00e9cembre 1999"},
      {u"JJJ JJ/MM/AA", D, nullptr, u"19991231", u"Ven 31/12/99"},
      {u"DDDD D/M/YYYY", D, nullptr, u"20000102", u"Dimanche 2/1/2000"},
      {u"MMM", D, nullptr, u"20080115", u"Jan"},
      {u"MMM", D, nullptr, u"20080215", u"F\u00e9v"},
      {u"MMM", D, nullptr, u"20080615", u"Juin"},
      {u"MMM", D, nullptr, u"20080715", u"Juil"},
      {u"MMMM", D, nullptr, u"20080815", u"Ao\u00fbt"},
      // The text ends before the day: it stays unset and no day name is written.
      {u"JJJ JJ/MM/AAAA", D, nullptr, u"199912", u" __/12/1999"},
      {u"J/M/AA", D, nullptr, u"", u"_/_/__"},
      // 30 February does not exist: no day of the week.
      {u"JJJJ JJ/MM", D, nullptr, u"20080230", u" 30/02"},
      {u"\\J\\M JJ", D, nullptr, u"20080230", u"JM 30"},
      {u"JJ\\", D, nullptr, u"20080230", u"30"},
      // Two-digit years take the default century.
      {u"AAAA", D, u"AA", u"08", u"2008"},
      {u"AAAA", D, u"AA", u"98", u"2098"},
      // A day alone takes the clock's month and year, a day and a month its year.
      {u"JJ/MM/AAAA", D, u"JJ", u"05", u"05/12/2026"},
      {u"JJ/MM/AAAA", D, u"JJMM", u"0503", u"05/03/2026"},
      // One-digit days and months read one character.
      {u"JJ/MM/AAAA", D, u"J/M/AAAA", u"5/3/2008", u"05/03/2008"},
      {u"JJ/MM/AAAA", D, u"JJ MMM AAAA", u"05 D\u00e9c 2008", u"05/12/2008"},
      {u"JJ/MM/AAAA", D, u"JJ MMMM AAAA", u"05 Juillet 2008", u"05/07/2008"},
      // A four-digit year missing its last digit reads it as 0.
      {u"AAAA", D, nullptr, u"199_1231", u"1990"},
      {u"HH:MM AM", T, nullptr, u"103000", u"10:30 AM"},
      {u"HH:MM AM", T, nullptr, u"223000", u"10:30 PM"},
      {u"HH:MM AM", T, nullptr, u"003000", u"12:30 AM"},
      {u"H:MM AM", T, nullptr, u"120500", u"12:05 PM"},
      {u"HH:MM:SS", T, nullptr, u"235959", u"23:59:59"},
      {u"HH:MM:SS", T, u"HH", u"10", u"10:00:00"},
      {u"HH:MM:SS.CCC", T, u"HHMMSSCCC", u"123456789", u"12:34:56.789"},
      {u"HH:MM:SS.CC", T, u"HHMMSSCCC", u"123456789", u"12:34:56.78"},
      {u"CCC", T, u"HHMMSSCC", u"12345607", u"070"},
      // Milliseconds the text does not give stay unset.
      {u"HH:MM:SS.CCC", T, u"HHMMSSCCC", u"123456", u"12:34:56.___"},
      {u"HH:MM AM", T, u"HH:MM AM", u"10:30 PM", u"10:30 PM"},
      {u"HH:MM", T, u"HH:MM AM", u"10:30 PM", u"10:30"},
      // A mark read before the hour adds to it on a 12-hour clock.
      {u"HH:MM AM", T, u"AM HH:MM", u"PM 10:30", u"10:30 PM"},
      {u"HH:MM AM", T, u"AM HH:MM", u"am 10:30", u"10:30 AM"},
      {u"HH:MM", T, nullptr, u"ab", u"__:__"},
      {u"JJ/MM/AAAA HH:mm:SS", D, u"AAAAMMJJHHmmSS", u"20081225143005", u"25/12/2008 14:30:05"},
      {u"JJ/MM/AAAA HH:mm", D, u"AAAAMMJJHHmmSS", u"00000000143005", u"__/__/____ 14:30"},
  };
  for (const Case& c : cases) {
    Mask mask = MakeMask(c.mask, c.kind, c.storage);
    EXPECT_EQ(Shown(*mask, c.value), c.shown) << "case " << (&c - cases);
  }
}

TEST_F(DateTimeMaskTest, FieldsOutsideTheirWidthStayBounded) {
  Mask mask = MakeMask(u"JJ/MM/AA AAAA", CXDateTimeMask::kDate);
  chart::DateTimeRecord record = chart::EmptyDateTimeRecord();
  record.wYear = 12345;
  record.wMonth = 100;
  record.wDay = 65000;
  CXWString out;
  mask->FormatDateTime(record, out);
  EXPECT_EQ(Text(out), u"99/99/45 12345");
  record.wYear = 7;
  mask->FormatDateTime(record, out);
  EXPECT_EQ(Text(out), u"99/99/07 0007");
}

TEST_F(DateTimeMaskTest, LongDigitRunsReadSaturated) {
  // A name field takes its width from the text, so it can hold any number
  // of digits; read as a number it saturates and is then not a month.
  Mask mask = MakeMask(u"MM/AAAA", CXDateTimeMask::kDate, u"MMMM/AAAA");
  EXPECT_EQ(Shown(*mask, u"99999999999999999999999999/2008"), u"__/2008");
  EXPECT_EQ(Shown(*mask, u"65537/2008"), u"01/2008");
}

TEST_F(DateTimeMaskTest, SystemMasksComeFromThePlatform) {
  EXPECT_EQ(Text(MakeMask(u"UseSystemMask", CXDateTimeMask::kDate)->GetDisplayMask()), u"JJ/MM/AAAA");
  EXPECT_EQ(Text(MakeMask(u"usesystemmask", CXDateTimeMask::kTime)->GetDisplayMask()), u"HH:MM:SS");
  PlatformSetLocaleInfo(LOCALE_SSHORTDATE, u"d/M/yy");
  PlatformSetLocaleInfo(LOCALE_STIMEFORMAT, u"h:mm tt");
  EXPECT_EQ(Text(MakeMask(u"UseSystemMask", CXDateTimeMask::kDate)->GetDisplayMask()), u"J/M/AA");
  EXPECT_EQ(Text(MakeMask(u"UseSystemMask", CXDateTimeMask::kTime)->GetDisplayMask()), u"H:MM AM");
  // Beside a date-time storage the date mask is followed by the time mask,
  // whose minutes are "mm" and whose "AM" stays.
  Mask both = MakeMask(u"UseSystemMask", CXDateTimeMask::kDate, u"AAAAMMJJHHmmSS");
  EXPECT_EQ(Text(both->GetDisplayMask()), u"J/M/AA H:mm AM");
  EXPECT_EQ(Shown(*both, u"20081225143000"), u"25/12/08 2:30 PM");
  // Items the platform does not give keep the defaults.
  PlatformSetLocaleInfo(LOCALE_SSHORTDATE, nullptr);
  PlatformSetLocaleInfo(LOCALE_STIMEFORMAT, nullptr);
  EXPECT_EQ(Text(MakeMask(u"UseSystemMask", CXDateTimeMask::kDate)->GetDisplayMask()), u"JJ/MM/AAAA");
  EXPECT_EQ(Text(MakeMask(u"UseSystemMask", CXDateTimeMask::kTime)->GetDisplayMask()), u"HH:MM:SS");
}

TEST_F(DateTimeMaskTest, SystemMasksComeFromTheHostWhenItsSettingsApply) {
  m_settings.date.maskText = u"AAAA-MM-JJ";
  m_settings.time.maskText = u"HH.MM";
  Mask date = MakeMask(u"UseSystemMask", CXDateTimeMask::kDate);
  Mask time = MakeMask(u"UseSystemMask", CXDateTimeMask::kTime);
  date->SetFormatSettings(&m_settings, 0, 0);
  time->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*date, u"20081225"), u"2008-12-25");
  EXPECT_EQ(Shown(*time, u"143005"), u"14.30");

  // The platform's settings apply, or the host's text is empty.
  m_settings.usesPlatformDate = 1;
  m_settings.time.maskText = u"";
  date->SetFormatSettings(&m_settings, 0, 0);
  time->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*date, u"20081225"), u"25/12/2008");
  EXPECT_EQ(Shown(*time, u"143005"), u"14:30:05");

  // A mask of its own is not replaced.
  Mask own = MakeMask(u"JJ", CXDateTimeMask::kDate);
  own->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Text(own->GetDisplayMask()), u"JJ");
}

TEST_F(DateTimeMaskTest, NamesAndMarksComeFromTheHostsLists) {
  m_settings.date.dayNames = u"Mon;Tue;Wed;Thu;Fri;Sat;Sun";
  m_settings.date.monthNames = u"January;February;March;April;May;June;July;August;September;"
                               u"October;November;December";
  m_settings.time.amText = u"am";
  m_settings.time.pmText = u"pm";
  Mask date = MakeMask(u"JJJJ JJ MMMM / JJJ MMM", CXDateTimeMask::kDate);
  Mask time = MakeMask(u"HH:MM AM", CXDateTimeMask::kTime);
  date->SetFormatSettings(&m_settings, 0, 0);
  time->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*date, u"19991231"), u"Fri 31 December / Fri Dec");
  EXPECT_EQ(Shown(*date, u"20000102"), u"Sun 02 January / Sun Jan");
  EXPECT_EQ(Shown(*time, u"223000"), u"10:30 pm");
  // Month names read back with the host's names.
  Mask parsed = MakeMask(u"JJ/MM", CXDateTimeMask::kDate, u"JJ MMMM AAAA");
  parsed->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*parsed, u"05 March 2008"), u"05/03");

  // A list too short for the day, or the platform's date settings, give the
  // French names; the marks stay the host's.
  m_settings.date.dayNames = u"Mon;Tue";
  date->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*date, u"20000103"), u"Mon 03 January / Mon Jan");
  EXPECT_EQ(Shown(*date, u"19991231"), u"Vendredi 31 December / Ven Dec");
  m_settings.usesPlatformDate = 1;
  m_settings.usesPlatformTime = 1;
  date->SetFormatSettings(&m_settings, 0, 0);
  time->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*date, u"19991231"), u"Vendredi 31 D\u00e9cembre / Ven D\u00e9c");
  EXPECT_EQ(Shown(*time, u"223000"), u"10:30 pm");
}

TEST_F(DateTimeMaskTest, SettingsAreHeldByOneReference) {
  Mask mask = MakeMask(u"JJ", CXDateTimeMask::kDate);
  mask->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(m_settings.RefCount(), 1);
  mask->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(m_settings.RefCount(), 1);
  mask->SetFormatSettings(nullptr, 0, 0);
  EXPECT_EQ(m_settings.RefCount(), 0);
  mask->SetFormatSettings(&m_settings, 0, 0);
  mask.reset();
  EXPECT_EQ(m_settings.RefCount(), 0);
}

TEST_F(DateTimeMaskTest, YearRangeTakesTheYearsOfDateTexts) {
  Mask mask = MakeMask(u"JJ", CXDateTimeMask::kTime);
  EXPECT_EQ(mask->GetMinimumYear(), 1900);
  EXPECT_EQ(mask->GetMaximumYear(), 2089);
  CXValue first;
  first.SetWideText(u"19850101");
  CXValue empty;
  mask->SetYearRange(&first, &empty);
  EXPECT_EQ(mask->GetMinimumYear(), 1985);
  EXPECT_EQ(mask->GetMaximumYear(), 2089);
  CXValue last;
  last.SetWideText(u"2040");
  CXValue none;
  none.SetWideText(u"abc");
  mask->SetYearRange(&none, &last);
  EXPECT_EQ(mask->GetMinimumYear(), 1985);
  EXPECT_EQ(mask->GetMaximumYear(), 2040);
  // The host's values are left as they were.
  const char16_t* text = nullptr;
  ASSERT_EQ(last.Storage()->GetText(&text), kValueDone);
  EXPECT_EQ(std::u16string(text), u"2040");
}

TEST_F(DateTimeMaskTest, TheBaseSlotsOfTheDateTimeMask) {
  Mask mask = MakeMask(u"JJ", CXDateTimeMask::kDate);
  CXDisplayMask* base = mask.get();
  EXPECT_EQ(base->IsMaskEmpty(), 0);
  EXPECT_EQ(base->Reserved4(), 0);
  EXPECT_EQ(base->HasSignOrPercent(), 0);
  CXWString edit(u"kept");
  base->GetEditMask(edit);
  EXPECT_EQ(Text(edit), u"kept");
}

}  // namespace

namespace {

using TextSeriesDatesTest = chart_test::MaskTest;

// Category labels read as dates or times are shown through the mask text of
// the host's date or time record.
TEST_F(TextSeriesDatesTest, DateAndTimeValuesAreShownThroughTheHostsMasks) {
  const RefHolder<CXTextSeries> labels = ShareRef(CXTextSeries::Create(nullptr, nullptr));
  ASSERT_TRUE(labels);
  m_settings.date.maskText = u"JJJJ JJ/MM/AAAA";
  m_settings.time.maskText = u"HH:MM AM";
  CXValue value;
  value.SetWideText(u"19991231");
  labels->AppendValue(&value, 0, kHostTypeDate, &m_settings);
  value.SetWideText(u"223000");
  labels->AppendValue(&value, 0, kHostTypeTime, &m_settings);
  labels->AppendValue(&value, 0, 0, &m_settings);
  labels->AppendValue(&value, 0, kHostTypeTime, nullptr);
  m_settings.time.maskText.reset();
  labels->AppendValue(&value, 0, kHostTypeTime, &m_settings);
  labels->AppendValue(&value, 1, kHostTypeTime, &m_settings);
  EXPECT_EQ(std::u16string(labels->GetText(1)), u"Vendredi 31/12/1999");
  EXPECT_EQ(std::u16string(labels->GetText(2)), u"10:30 PM");
  EXPECT_EQ(std::u16string(labels->GetText(3)), u"223000");
  EXPECT_EQ(std::u16string(labels->GetText(4)), u"223000");
  EXPECT_EQ(std::u16string(labels->GetText(5)), u"223000");
  EXPECT_EQ(std::u16string(labels->GetText(6)), u"");
  EXPECT_EQ(m_settings.RefCount(), 0);
}

}  // namespace
