// Tick numbers: tick i of an axis lies at i times its step. The numbers are
// 32-bit members, and every loop over them must end, so:
// - a number is floor or ceil of value / step saturated to +-kTickLimit,
//   far enough inside 32 bits that `for (i = first; i <= last; ++i)` stays
//   defined;
// - an axis holds at most TickCap(pixels) ticks: a step that would give
//   more grows by the smallest power of 10 that brings the count under the
//   cap (a user step far too small for its range, for instance);
// - an axis whose range is not finite has no ticks: last = first - 1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace chart {

constexpr int32_t kTickLimit = int32_t{1} << 30;
// The cap never goes below this many ticks, whatever the axis length.
constexpr int32_t kMinimumTickCap = 1000;

// The largest number of ticks on an axis of that many pixels: one per
// pixel, and never fewer than kMinimumTickCap.
inline int64_t TickCap(int64_t pixels) { return std::max<int64_t>(kMinimumTickCap, pixels); }

// The number, saturated; false when it had to be saturated (or was NaN,
// read as 0).
inline bool ToTickNumber(double number, int32_t* tick) {
  if (std::isnan(number)) {
    *tick = 0;
    return false;
  }
  if (number > kTickLimit) {
    *tick = kTickLimit;
    return false;
  }
  if (number < -kTickLimit) {
    *tick = -kTickLimit;
    return false;
  }
  *tick = static_cast<int32_t>(number);
  return true;
}

// The step, grown by powers of 10 until tick_count(step) is at most cap.
// span is the length of the graduated range (finite); tick_count answers
// the count as a double for a step. The growth is estimated in logarithms,
// so a step that overflows the quotient span / step still finds its power.
template <class TickCount>
double CapTickCount(double step, double span, int64_t cap, TickCount tick_count) {
  const double limit = static_cast<double>(cap);
  if (!(tick_count(step) > limit)) return step;
  const double power = std::floor(std::log10(span) - std::log10(step) - std::log10(limit));
  double grown = power > 0.0 ? step * std::pow(10.0, power) : step;
  // The estimate falls short by at most one power of 10 and the ceilings
  // add at most a tick; each round multiplies the step by 10.
  for (int round = 0; round < 4 && std::isfinite(grown) && tick_count(grown) > limit; ++round) {
    grown *= 10.0;
  }
  return grown;
}

}  // namespace chart
