// The currency text of the host's exchange-rate object, which the value
// masks write for "$".
#pragma once

#include <cstdint>

#include "framework/exchange_rate.h"
#include "framework/wide_string.h"
#include "platform/types.h"

namespace chart {

// The object the library's exchange-rate function answers; null when the
// library does not export it.
const ExchangeRateObject* CallExchangeRateFunction(HMODULE library);
// Entry index's text into text (index -1: the display index when
// display_index is set, else the second index; an index past the entries
// gives ""). False when the object has no entries.
bool GetCurrencyText(const ExchangeRateObject* object, int32_t index, bool display_index,
                     CXWString& text);

}  // namespace chart
