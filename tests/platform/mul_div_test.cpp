/*
 * Runs MulDiv over a table of products and quotients covering rounding, signs, overflow and a zero
 * divisor.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core.h"

TEST(PlatformMulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
  // An expected -1 stands for failure. INT_MIN * -1 gives 2147483648, one more than INT_MAX, so it
  // is refused, while INT_MIN * 1 still fits.
  struct Case {
    int number, numerator, denominator, expected;
  } cases[] = {
      {10, 3, 2, 15},
      {5, 1, 2, 3},     // 2.5 -> 3
      {-5, 1, 2, -3},   // -2.5 -> -3
      {5, -1, 2, -3},
      {5, 1, -2, -3},
      {-5, -1, -2, -3},
      {-5, -1, 2, 3},
      {7, 1, 3, 2},     // 2.33 -> 2
      {8, 1, 3, 3},     // 2.67 -> 3
      {-8, 1, 3, -3},
      {12, 96, 72, 16},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // needs the 64-bit product
      {INT_MIN, 1, 1, INT_MIN},
      {INT_MAX, 2, 1, -1},                    // beyond 32 bits
      {INT_MIN, -1, 1, -1},
      {1, 1, 0, -1},                          // zero divisor
      {0, 0, 0, -1},
      {0, 5, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}
