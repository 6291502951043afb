// Day and month names and the morning and afternoon marks of the date and
// time masks: the host's lists and texts when its settings give them, the
// component's French messages otherwise.
#pragma once

#include <cstdint>

#include "framework/wide_string.h"

class IXFormatSettings;

namespace chart {

// The name of the day of the week (0 Sunday .. 6 Saturday); abbreviated to
// 3 characters. Any other day gives an empty text.
void DayName(IXFormatSettings* settings, int32_t day_of_week, bool abbreviated, CXWString& out);
// The name of the month (1-12); abbreviated to 3 characters, or 4 for a
// name beginning with "jui" (Juin, Juillet). Any other month gives an empty
// text.
void MonthName(IXFormatSettings* settings, int32_t month, bool abbreviated, CXWString& out);
// The first month whose name, as MonthName writes it, equals the text
// exactly; -1 when none does.
int32_t MonthFromName(IXFormatSettings* settings, const WCHAR* text, bool abbreviated);
// The host's morning (am) or afternoon text, or "AM" and "PM" when it gives
// none.
void AmPmText(IXFormatSettings* settings, bool am, CXWString& out);

}  // namespace chart
