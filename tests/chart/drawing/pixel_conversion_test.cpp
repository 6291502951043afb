/*
 * Checks the conversion of doubles to int32_t pixels: rounding, clamping at both ends, and NaN
 * reported as missing.
 */
#include "kinds/pixel_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace chart {
namespace {

TEST(PixelConversion, RoundsHalfUpAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int32_t pixel;
  };
  // Ties go toward plus infinity, as floor(v + 0.5) does: -2.5 gives -2, while -2.51 gives -3.
  const Case cases[] = {
      {2.5, 3},          {2.49, 2},         {-2.5, -2},        {-2.51, -3},
      {1e300, kPixelLimit}, {-1e300, -kPixelLimit}, {inf, kPixelLimit}, {-inf, -kPixelLimit},
      {67108863.0, 67108863}, {3e9, kPixelLimit}, {-0.5, 0}, {-0.6, -1}, {-3.0, -3},
      {-67108863.5, -67108863}, {-67108863.6, -kPixelLimit},
  };
  for (const Case& c : cases) {
    int32_t pixel = -1;
    // Clamped values, infinities included, still count as converted.
    EXPECT_TRUE(TryRoundToPixel(c.value, &pixel)) << c.value;
    EXPECT_EQ(pixel, c.pixel) << c.value;
  }
}

TEST(PixelConversion, NaNIsMissing) {
  // Starts nonzero so the check for 0 proves that a failed conversion overwrites the output.
  int32_t pixel = 7;
  EXPECT_FALSE(TryRoundToPixel(std::nan(""), &pixel));
  EXPECT_EQ(pixel, 0);
  EXPECT_EQ(RoundToPixel(std::nan("")), 0);
  // 0 * inf is NaN: a missing position, not a crash.
  EXPECT_FALSE(TryMapToPixel(0.0, std::numeric_limits<double>::infinity(), 0.0, &pixel));
  // Value times scale plus offset: 3 * 10 + 5.
  EXPECT_EQ(MapToPixel(3.0, 10.0, 5.0), 35);
}

}  // namespace
}  // namespace chart
