// The numeric mask texts built for money: from a count of digits, or from
// the host's number or currency record.
#pragma once

#include <cstdint>

#include "framework/format_settings.h"
#include "framework/wide_string.h"

namespace chart {

// Decimal counts from the host or the locale are kept to this many.
constexpr int32_t kMaxMaskDecimals = 99;

// "+" and integer_digits digit positions grouped by three with grouping (17
// positions for -1 and for 17 or more up to 17), then decimal and decimals
// digit positions when decimals > 0.
CXWString BuildDigitsMask(int32_t integer_digits, int32_t decimals, WCHAR grouping, WCHAR decimal);
// The 17 grouped digit positions and the record's decimals, in the sign
// pattern of its negative pattern word.
CXWString BuildNumberMask(const NumberSettingsRecord& record);
// The same digits with the currency sign "$" placed by the record's positive
// and negative patterns: one section when the negative pattern only adds a
// sign to the positive one, else positive and negative sections.
CXWString BuildCurrencyMask(const CurrencySettingsRecord& record);

}  // namespace chart
