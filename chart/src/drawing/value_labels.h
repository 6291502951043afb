// The texts of value labels: numbers printed with a number of decimals,
// or through the display mask of the chart's label texts, with the
// exchange-rate object's currency text.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/wide_string.h"

class CXChart;
class CXNumericMask;

namespace chart {

// Deletes a mask through its slot 0.
struct ValueMaskDeleter {
  void operator()(CXNumericMask* mask) const;
};
using ValueMask = std::unique_ptr<CXNumericMask, ValueMaskDeleter>;

// The value printed with "%f" (digits -1) or with digits decimals; unless
// digits is 0, trailing zeros and then a trailing decimal point go.
void FormatNumber(double value, CXWString& text, int32_t digits);
// Through the mask when one is given (a percent mask takes value / 100
// with two decimals more), else FormatNumber.
void FormatValueLabel(CXChart& chart, double value, CXWString& text, CXNumericMask* mask,
                      int32_t digits);
// The mask of the applied text index (7, 8 or 9) with the host's format
// settings and currency text; null when that text is empty.
ValueMask MakeValueMask(CXChart& chart, int32_t text_index);
// Asks the host's library for the exchange-rate object at the start of a
// rendering.
void QueryExchangeRateObject(CXChart& chart);

}  // namespace chart
