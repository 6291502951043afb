// The choice of a graduation step: the smallest of 1, 2 and 5 times a power
// of 10 whose ticks lie more than a minimum distance apart, rounded up to a
// whole number when integer steps are asked for or the axis mask writes no
// decimals. Every step these functions answer is finite and positive, so
// the tick loops and divisions that follow always end.
#pragma once

#include <cstdint>

class CXNumericMask;

namespace chart {

// The smallest distance between two automatic ticks, in pixels.
constexpr int32_t kMinimumTickDistance = 25;

// The step itself when it is finite and positive, else 1.0.
double UsableStep(double step);

// The step for a range drawn over pixels; 1.0 for a range of 0. mask may be
// null.
double ComputeStep(double range, int32_t pixels, bool integer_steps, bool automatic_requested,
                   CXNumericMask* mask);

// The step whose ticks lie more than minimum_pixels apart at
// pixels_per_unit; automatic_requested allows 10 times the power of 10
// where 5 times lands exactly on the minimum distance.
double RoundStep(double pixels_per_unit, int32_t minimum_pixels, bool integer_steps,
                 bool automatic_requested, CXNumericMask* mask);

}  // namespace chart
