// The missing value that marks an index without a value, the mapping of
// point indexes onto storage slots, and the caps on script-driven sizes.
#pragma once

#include <cstdint>

// The double with bit pattern 0xFFF8000000000000 (a quiet NaN with the sign
// bit set).
double MissingValue();
// Recognised by its two 32-bit halves, never by a floating comparison.
bool IsMissingValue(double value);
// Index i lives in slot 2i when i >= 0, else in slot -2i - 1. Computed in 64
// bits, so every 32-bit index has a slot.
int64_t IndexToSlot(int32_t index);

namespace chart {

// A series stores at most this many slots (indexes of about +-8.3 million,
// 128 MiB of doubles); a store beyond it fails.
constexpr int64_t kMaxSeriesSlots = int64_t{1} << 24;
// A chart holds at most this many series.
constexpr int32_t kMaxSeriesCount = 1 << 16;

// The value as stored: every non-finite value becomes the missing value.
double StoredValue(double value);

}  // namespace chart
