// kinds/: each chart kind's drawing slots and hit tests, over the shared
// drawing services; above drawing/, below render/.
//
// Conversion of computed pixel positions (doubles) to device pixels. Values
// far outside the plot, huge scales and the logarithm of 0 give positions
// that no 32-bit integer holds; each is saturated to +-kPixelLimit, which
// keeps every later sum of a few pixel distances (relief depth, doubled
// coordinates, spline differences) inside 32 bits. NaN has no position: it
// is a missing point.
#pragma once

#include <cmath>
#include <cstdint>

namespace chart {

constexpr int32_t kPixelLimit = int32_t{1} << 26;

// floor(value + 0.5) saturated to +-kPixelLimit; false, with *pixel 0, for
// NaN.
inline bool TryRoundToPixel(double value, int32_t* pixel) {
  if (std::isnan(value)) {
    *pixel = 0;
    return false;
  }
  const double shifted = value + 0.5;
  if (shifted >= kPixelLimit) {
    *pixel = kPixelLimit;
  } else if (shifted < 1 - kPixelLimit) {
    *pixel = -kPixelLimit;
  } else {
    // floor without the library call (drawing converts every vertex): the
    // truncation, one lower for a negative value with a fraction.
    const int32_t truncated = static_cast<int32_t>(shifted);
    *pixel = truncated - (shifted < truncated ? 1 : 0);
  }
  return true;
}

// The same for a caller that has nothing better to do with NaN: it lands on
// pixel 0.
inline int32_t RoundToPixel(double value) {
  int32_t pixel = 0;
  TryRoundToPixel(value, &pixel);
  return pixel;
}

// floor(value * scale + offset + 0.5) saturated; false for a missing result.
inline bool TryMapToPixel(double value, double scale, double offset, int32_t* pixel) {
  return TryRoundToPixel(value * scale + offset, pixel);
}

inline int32_t MapToPixel(double value, double scale, double offset) {
  return RoundToPixel(value * scale + offset);
}

}  // namespace chart
