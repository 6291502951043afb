/*
 * Derives a tick step from pixels per unit by finding a power of 10, trying its multiples and
 * replacing an unusable result with 1.0.
 */
#include "kinds/graduation_step.h"

#include <cmath>

#include "masks/numeric_mask.h"

namespace chart {

double UsableStep(double step) { return std::isfinite(step) && step > 0.0 ? step : 1.0; }

double ComputeStep(double range, int32_t pixels, bool integer_steps, bool automatic_requested,
                   CXNumericMask* mask) {
  if (range == 0.0) return 1.0;
  return RoundStep(pixels / range, kMinimumTickDistance, integer_steps, automatic_requested, mask);
}

double RoundStep(double pixels_per_unit, int32_t minimum_pixels, bool integer_steps,
                 bool automatic_requested, CXNumericMask* mask) {
  if (mask != nullptr && mask->IsMaskEmpty() == 0 && mask->GetDecimalCount() == 0) {
    integer_steps = true;
  }
  const double p = pixels_per_unit;
  const double m = minimum_pixels;
  // A denormal or infinite range makes p infinite or 0, and so S 0 or
  // infinite: UsableStep turns the outcome into 1.0.
  const double s = std::pow(10.0, std::ceil(std::log10(m / (5.0 * p))));
  // For p = 2 and m = 25, s is 10: 20 pixels are too close, 40 are enough, so the step is 20.
  double step;
  if (s * p > m) {
    step = s;
  } else if (2.0 * s * p > m) {
    step = 2.0 * s;
  } else if (automatic_requested && 5.0 * s * p <= m) {
    // With p = 5 and m = 25, s is 1 and 5 * s gives exactly 25 pixels, so the step becomes 10.
    step = 10.0 * s;
  } else {
    step = 5.0 * s;
  }
  if (integer_steps) step = std::ceil(step);
  return UsableStep(step);
}

}  // namespace chart
