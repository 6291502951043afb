// Values on the value axis (and both scatter axes) under the logarithmic
// scale: log10(|v|), so negative values keep a place. A value of 0 has no
// logarithm and counts as missing everywhere: ranges, drawing, hit tests
// and labels.
#pragma once

#include <cmath>

namespace chart {

// The value as the axis places it; false when it has no place there.
inline bool AxisValue(double value, bool logarithmic, double* placed) {
  if (!std::isfinite(value)) return false;
  if (!logarithmic) {
    *placed = value;
    return true;
  }
  if (value == 0.0) return false;
  *placed = std::log10(std::fabs(value));
  return true;
}

}  // namespace chart
