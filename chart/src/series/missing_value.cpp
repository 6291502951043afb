/*
 * Builds and tests the bit pattern that marks empty slots, and folds signed indexes onto
 * non-negative storage slots.
 */
#include "series/missing_value.h"

#include <cmath>
#include <cstring>

namespace {
constexpr uint32_t kMissingHigh = 0xFFF80000u;
}

double MissingValue() {
  const uint64_t bits = uint64_t{kMissingHigh} << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool IsMissingValue(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return static_cast<uint32_t>(bits) == 0 && static_cast<uint32_t>(bits >> 32) == kMissingHigh;
}

// Indexes 0, -1, 1, -2 take slots 0, 1, 2, 3, so both directions share one array.
int64_t IndexToSlot(int32_t index) {
  const int64_t i = index;
  return i >= 0 ? 2 * i : -2 * i - 1;
}

namespace chart {

double StoredValue(double value) { return std::isfinite(value) ? value : MissingValue(); }

}  // namespace chart
