// MulDiv: number * numerator / denominator through a 64-bit product, rounded
// to the nearest integer with halves going away from zero.
#include <cstdint>
#include <cstdlib>

#include "platform/core.h"

PLATFORM_API int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t divisor = denominator;
  int64_t quotient = product / divisor;
  int64_t remainder = product % divisor;
  // |remainder| < |divisor| <= 2^31, so doubling it cannot overflow.
  if (2 * std::llabs(remainder) >= std::llabs(divisor)) quotient += ((product < 0) != (divisor < 0)) ? -1 : 1;
  if (quotient < INT32_MIN || quotient > INT32_MAX) return -1;
  return static_cast<int>(quotient);
}
