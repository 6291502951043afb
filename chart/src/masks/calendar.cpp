/*
 * Turns calendar dates into consecutive day numbers and derives weekdays from them. DayNumber
 * validates a date with the leap year rule and the dropped days test, then sums whole years, leap
 * days and days of the year, with a correction for Julian dates. DayOfWeek takes that number
 * modulo 7.
 */
#include "masks/calendar.h"

namespace chart {
namespace {

constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The day count makes 1 January 1800 day 1.
constexpr int32_t kGregorianOrigin = 657436;
// A Julian date counts y/100 - y/400 - 2 days more than the Gregorian sum of
// the same numbers, which makes Julian 4 October 1582 the day before
// Gregorian 15 October 1582.
constexpr int32_t kJulianShift = 2;

constexpr int32_t kChangeYear = 1582;
constexpr int32_t kChangeMonth = 10;
constexpr int32_t kFirstGregorianDay = 15;
constexpr int32_t kLastJulianDay = 4;

bool IsJulian(int32_t day, int32_t month, int32_t year) {
  if (year != kChangeYear) return year < kChangeYear;
  return month < kChangeMonth || (month == kChangeMonth && day <= kLastJulianDay);
}

bool IsDroppedDay(int32_t day, int32_t month, int32_t year) {
  return year == kChangeYear && month == kChangeMonth && day > kLastJulianDay &&
         day < kFirstGregorianDay;
}

}  // namespace

bool IsLeapYear(int32_t year) {
  if (year % 4 != 0) return false;
  // Up to the change year the Julian rule applies, so 1500 is a leap year while 1700 is not.
  if (year <= kChangeYear) return true;
  return year % 100 != 0 || year % 400 == 0;
}

bool DayNumber(int32_t day, int32_t month, int32_t year, int32_t* n) {
  *n = 0;
  // The month has to be checked before it indexes the month tables.
  if (year <= 0 || month < 1 || month > 12 || day <= 0) return false;
  const int32_t length = kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > length || IsDroppedDay(day, month, year)) return false;
  const int32_t y = year - 1;
  int32_t count = 365 * year + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] +
                  (month > 2 && IsLeapYear(year) ? 1 : 0) + day - kGregorianOrigin;
  // For 4 October 1582, y is 1581 and the shift is 15 - 3 - 2 = 10, which closes the gap left by
  // the ten dropped days.
  if (IsJulian(day, month, year)) count += y / 100 - y / 400 - kJulianShift;
  *n = count;
  return true;
}

void DayOfWeek(DateTimeRecord& record) {
  record.wDayOfWeek = kFieldNotSet;
  if (!IsSet(record.wYear) || !IsSet(record.wMonth) || !IsSet(record.wDay)) return;
  int32_t n = 0;
  if (!DayNumber(record.wDay, record.wMonth, record.wYear, &n)) return;
  // Day 1 gives (1 + 2) % 7 = 3, a Wednesday. Numbers before 1800 can leave a negative remainder,
  // which the next line brings into 0-6: day -5 gives -3, then 4.
  int32_t weekday = (n + 2) % 7;
  if (weekday < 0) weekday += 7;
  record.wDayOfWeek = static_cast<WORD>(weekday);
}

int32_t CurrentYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

int32_t CurrentMonth() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wMonth;
}

}  // namespace chart
