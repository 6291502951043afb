// The 128-bit integer under the host's conversions: carries between the
// halves, signed division, shifts and the rounding of the conversion to double.
#include <gtest/gtest.h>

#include <cstdint>

#include "int128.h"

namespace {

using host::Int128;

TEST(Int128, ArithmeticCarriesAcrossTheHalves) {
  const Int128 billion = 1000000000;
  const Int128 big = billion * billion * billion;  // 10^27
  EXPECT_EQ(big / billion / billion, billion);
  EXPECT_EQ(big % (billion * billion * 7), Int128(1000000000000000000LL) * 6);
  EXPECT_EQ((Int128(1) << 64) - 1, Int128(UINT64_MAX));
  EXPECT_EQ(Int128(UINT64_MAX) + 1, Int128(1) << 64);
  EXPECT_EQ(-(Int128(1) << 80) + (Int128(1) << 80), 0);
  EXPECT_EQ(Int128(-1).Low(), UINT64_MAX);
  EXPECT_EQ(Int128(INT64_MIN) * -1, Int128(UINT64_MAX / 2) + 1);
  EXPECT_EQ(Int128(-3) * (Int128(1) << 70), -(Int128(3) << 70));
  EXPECT_LT(Int128(-1), Int128(0));
  EXPECT_LT(-(Int128(1) << 100), Int128(INT64_MIN));
  EXPECT_GT(Int128(1) << 64, Int128(UINT64_MAX));
}

TEST(Int128, DivisionTruncatesTowardZero) {
  const struct {
    int64_t n, d, quotient, remainder;
  } cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Int128(c.n) / c.d, c.quotient) << c.n << " / " << c.d;
    EXPECT_EQ(Int128(c.n) % c.d, c.remainder) << c.n << " % " << c.d;
  }
  // The most negative value divides without overflowing on the way.
  const Int128 lowest = Int128(1) << 127;
  EXPECT_EQ(lowest / (Int128(1) << 126), -2);
  EXPECT_EQ(lowest % 10, -8);  // -2^127 = ...728
}

TEST(Int128, ShiftsKeepTheSign) {
  EXPECT_EQ((Int128(1) << 100) >> 98, 4);
  EXPECT_EQ(Int128(-256) >> 4, -16);
  EXPECT_EQ(-(Int128(1) << 90) >> 80, -1024);
  EXPECT_EQ((Int128(5) << 64) >> 64, 5);
  EXPECT_EQ(((Int128(0xABCD) << 60) >> 64).Low(), 0xABCu);
}

TEST(Int128, ConvertsToDoubleRoundedToNearest) {
  EXPECT_EQ(static_cast<double>(Int128(1) << 100), 0x1p100);
  EXPECT_EQ(static_cast<double>(-(Int128(3) << 70)), -0x3p70);
  // Past half a unit only through the lowest bit: the bits below the top 64
  // must still round the value up.
  EXPECT_EQ(static_cast<double>((Int128(1) << 65) + (Int128(1) << 12) + 1), 0x1p65 + 0x1p13);
  // Exactly half a unit rounds to even.
  EXPECT_EQ(static_cast<double>((Int128(1) << 65) + (Int128(1) << 12)), 0x1p65);
  EXPECT_EQ(static_cast<double>(Int128(1e20)), 1e20);
  EXPECT_EQ(static_cast<double>(Int128(-1e20)), -1e20);
  EXPECT_EQ(Int128(-2.75), -2);
  EXPECT_EQ(Int128(18446744073709551616.0), Int128(1) << 64);
}

}  // namespace
