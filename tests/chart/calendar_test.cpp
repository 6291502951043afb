// Day numbers and days of the week against the astronomers' day count,
// converted to calendar dates by its own published algorithm: Julian dates
// up to 4 October 1582, Gregorian dates from 15 October 1582.
#include <gtest/gtest.h>

#include "masks/calendar.h"
#include "platform/settings.h"

namespace {

// Checks the chart's day numbers, weekdays and leap years against a separately computed calendar.
// Two exhaustive tests turn consecutive Julian day numbers into dates and pass them to ExpectDay,
// which compares both the day number and the weekday. Together their ranges run without a gap from
// 1 January of year 1 to 31 December 9999. The remaining tests fix single dates, refused dates and
// the current year and month.
struct Date {
  int32_t year;
  int32_t month;
  int32_t day;
};

// Julian day number to a calendar date (Richards' algorithm).
Date FromJulianDayNumber(int64_t jdn, bool gregorian) {
  int64_t f = jdn + 1401;
  // Adds the days the Gregorian calendar skipped. For 2299161 the quotient is 64, then 64 * 3 / 4
  // - 38 = 10, and the steps below give 15 October 1582.
  if (gregorian) f += (((4 * jdn + 274277) / 146097) * 3) / 4 - 38;
  const int64_t e = 4 * f + 3;
  const int64_t g = (e % 1461) / 4;
  const int64_t h = 5 * g + 2;
  const int64_t day = (h % 153) / 5 + 1;
  // Months are counted from March, which puts the leap day at the end of the counted year; January
  // and February therefore get 1 added to the year below.
  const int64_t month = ((h / 153 + 2) % 12) + 1;
  const int64_t year = e / 1461 - 4716 + (12 + 2 - month) / 12;
  return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

constexpr int64_t kFirstJulianDay = 1721424;      // 1 January of year 1 (Julian)
constexpr int64_t kLastJulianDay = 2299160;       // 4 October 1582 (Julian)
constexpr int64_t kLastGregorianDay = 5373484;    // 31 December 9999
// Subtracting this makes 1 January 1800 (2378497) day 1; earlier dates come out as 0 or negative,
// 4 October 1582 as -79336.
constexpr int64_t kDayBeforeOrigin = 2378496;     // 31 December 1799

// A failed ASSERT leaves only this function, so the calling loop goes on to the next day.
void ExpectDay(int64_t jdn, bool gregorian) {
  const Date date = FromJulianDayNumber(jdn, gregorian);
  int32_t n = -1;
  ASSERT_TRUE(chart::DayNumber(date.day, date.month, date.year, &n))
      << date.year << "-" << date.month << "-" << date.day;
  ASSERT_EQ(n, jdn - kDayBeforeOrigin) << date.year << "-" << date.month << "-" << date.day;
  chart::DateTimeRecord record = chart::EmptyDateTimeRecord();
  record.wYear = static_cast<WORD>(date.year);
  record.wMonth = static_cast<WORD>(date.month);
  record.wDay = static_cast<WORD>(date.day);
  chart::DayOfWeek(record);
  // The day number plus 1, modulo 7, counts from Sunday.
  ASSERT_EQ(record.wDayOfWeek, (jdn + 1) % 7) << date.year << "-" << date.month << "-" << date.day;
}

TEST(CalendarTest, GregorianDaysFrom1582To9999MatchTheAstronomersCount) {
  for (int64_t jdn = kLastJulianDay + 1; jdn <= kLastGregorianDay; ++jdn) ExpectDay(jdn, true);
}

TEST(CalendarTest, JulianDaysBeforeTheChangeMatchTheAstronomersCount) {
  for (int64_t jdn = kFirstJulianDay; jdn <= kLastJulianDay; ++jdn) ExpectDay(jdn, false);
}

TEST(CalendarTest, FirstOfJanuary1800IsDayOneAndAWednesday) {
  int32_t n = 0;
  ASSERT_TRUE(chart::DayNumber(1, 1, 1800, &n));
  EXPECT_EQ(n, 1);
  chart::DateTimeRecord record = chart::EmptyDateTimeRecord();
  record.wYear = 1800;
  record.wMonth = 1;
  record.wDay = 1;
  chart::DayOfWeek(record);
  EXPECT_EQ(record.wDayOfWeek, 3);
}

TEST(CalendarTest, DatesThatDoNotExistAreInvalid) {
  const struct {
    int32_t day, month, year;
  } cases[] = {
      {30, 2, 2008}, {29, 2, 1700}, {29, 2, 2100}, {31, 4, 2020}, {0, 1, 2020}, {1, 0, 2020},
      {1, 13, 2020}, {1, 1, 0},     {1, 1, -5},    {32, 1, 2020}, {5, 10, 1582}, {14, 10, 1582},
  };
  for (const auto& c : cases) {
    // Starts at 7 to show that a refused date writes 0 rather than leaving the variable alone.
    int32_t n = 7;
    EXPECT_FALSE(chart::DayNumber(c.day, c.month, c.year, &n)) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(n, 0);
  }
  int32_t n = 0;
  // 1500 is a leap year by the Julian rule, though 1700 above is not by the Gregorian one.
  EXPECT_TRUE(chart::DayNumber(29, 2, 1500, &n));
  EXPECT_TRUE(chart::DayNumber(29, 2, 2000, &n));
}

TEST(CalendarTest, LeapYearsAreJulianUpTo1582) {
  EXPECT_TRUE(chart::IsLeapYear(1500));
  EXPECT_TRUE(chart::IsLeapYear(1200));
  EXPECT_FALSE(chart::IsLeapYear(1582));
  EXPECT_FALSE(chart::IsLeapYear(1700));
  EXPECT_FALSE(chart::IsLeapYear(1900));
  EXPECT_TRUE(chart::IsLeapYear(1600));
  EXPECT_TRUE(chart::IsLeapYear(2000));
  EXPECT_TRUE(chart::IsLeapYear(2024));
}

TEST(CalendarTest, AnIncompleteOrImpossibleDateHasNoDayOfWeek) {
  chart::DateTimeRecord record = chart::EmptyDateTimeRecord();
  record.wYear = 2008;
  record.wMonth = 2;
  // A stale weekday, which must be overwritten because the day is still missing.
  record.wDayOfWeek = 4;
  chart::DayOfWeek(record);
  EXPECT_EQ(record.wDayOfWeek, chart::kFieldNotSet);
  record.wDay = 30;
  chart::DayOfWeek(record);
  EXPECT_EQ(record.wDayOfWeek, chart::kFieldNotSet);
}

TEST(CalendarTest, CurrentYearAndMonthComeFromTheLocalClock) {
  SYSTEMTIME now{2031, 7, 0, 4, 23, 59, 0, 0};
  PlatformSetClock(&now);
  EXPECT_EQ(chart::CurrentYear(), 2031);
  EXPECT_EQ(chart::CurrentMonth(), 7);
  PlatformSetClock(nullptr);
}

}  // namespace
