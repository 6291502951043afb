// Day arithmetic of the date masks. Dates before 15 October 1582 are Julian
// calendar dates and later ones Gregorian: 4 October 1582 is followed by
// 15 October 1582, and the ten days between do not exist.
#pragma once

#include <cstdint>

#include "masks/date_time_record.h"

namespace chart {

// Divisible by 4; after 1582 a year divisible by 100 must also be divisible
// by 400.
bool IsLeapYear(int32_t year);

// True and the day's number in n (1 January 1800 is 1, the day before it 0)
// for an existing date; false and n = 0 for a year <= 0, a month outside
// 1-12, a day outside the month, or a day of the calendar change.
bool DayNumber(int32_t day, int32_t month, int32_t year, int32_t* n);

// Sets the record's day of the week (0 Sunday .. 6 Saturday) from its year,
// month and day, or leaves it not set when one of them is not set or the
// date does not exist.
void DayOfWeek(DateTimeRecord& record);

// Year and month of the platform's local clock.
int32_t CurrentYear();
int32_t CurrentMonth();

}  // namespace chart
