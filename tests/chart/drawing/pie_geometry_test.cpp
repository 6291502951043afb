// The pie's angles: normalising, which sector a direction falls in, the
// octant a label hangs from and the polar coordinates of a point.
#include "kinds/pie_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chart::kPieHalfPi;
using chart::kPiePi;
using chart::kPieThreeHalfPi;
using chart::kPieTwoPi;

TEST(PieGeometry, NormalizeAngleEndsForEveryAngle) {
  struct Case {
    double angle;
    double expected;
  };
  for (const Case& c : {Case{0.5, 0.5}, Case{-0.5, kPieTwoPi - 0.5}, Case{kPieTwoPi, 0.0},
                        Case{3 * kPieTwoPi + 1, 1.0}, Case{-kPieTwoPi, 0.0},
                        Case{std::nan(""), 0.0}, Case{INFINITY, 0.0}, Case{-INFINITY, 0.0}}) {
    EXPECT_NEAR(chart::NormalizeAngle(c.angle), c.expected, 1e-12) << c.angle;
  }
  // Far beyond whole turns that adding one at a time could change.
  for (double huge : {1e300, -1e300, 1e17}) {
    const double a = chart::NormalizeAngle(huge);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, kPieTwoPi);
  }
}

TEST(PieGeometry, SectorHoldsItsEndAndNotItsStartModuloTurns) {
  struct Case {
    double t, a, e;
    bool crosses;
  };
  for (const Case& c : {Case{1.0, 0.5, 1.5, true}, Case{0.5, 0.5, 1.5, false},
                        Case{1.5, 0.5, 1.5, true}, Case{2.0, 0.5, 1.5, false},
                        // A sector past a whole turn still holds its directions.
                        Case{0.2, kPieTwoPi - 0.1, kPieTwoPi + 0.5, true},
                        Case{kPieTwoPi - 0.05, kPieTwoPi - 0.1, kPieTwoPi + 0.5, true},
                        Case{0.6, kPieTwoPi - 0.1, kPieTwoPi + 0.5, false},
                        // The whole turn from 0 holds 12 o'clock at its end.
                        Case{0.0, kPiePi, kPieTwoPi, true}, Case{0.0, 0.0, kPieHalfPi, false}}) {
    EXPECT_EQ(chart::AngleCrossesSector(c.t, c.a, c.e), c.crosses) << c.t << " " << c.a;
  }
}

TEST(PieGeometry, LabelAlignmentFollowsTheOctant) {
  struct Case {
    double angle;
    int32_t flags;
  };
  for (const Case& c : {Case{0.0, 9}, Case{kPiePi / 4, 8}, Case{kPieHalfPi, 4},
                        Case{3 * kPiePi / 4, 0}, Case{kPiePi, 1}, Case{5 * kPiePi / 4, 2},
                        Case{kPieThreeHalfPi, 6}, Case{7 * kPiePi / 4, 10},
                        // Past 15/8 of the turn, and below 0, it is 12 o'clock again.
                        Case{kPieTwoPi - 0.1, 9}, Case{-0.1, 9}, Case{kPieTwoPi + kPieHalfPi, 4}}) {
    EXPECT_EQ(chart::PieLabelAlignment(c.angle), c.flags) << c.angle;
  }
}

TEST(PieGeometry, PolarCoordinatesRunClockwiseFromTwelve) {
  struct Case {
    int32_t x, y;
    double angle, distance;
  };
  for (const Case& c : {Case{10, 10, 0.0, 0.0}, Case{10, 5, 0.0, 5.0},
                        Case{15, 10, kPieHalfPi, 5.0},
                        Case{10, 15, kPiePi, 5.0}, Case{5, 10, kPieThreeHalfPi, 5.0},
                        Case{13, 6, std::atan(0.75), 5.0},
                        Case{13, 14, kPiePi - std::atan(0.75), 5.0},
                        Case{7, 14, kPiePi + std::atan(0.75), 5.0},
                        Case{7, 6, kPieTwoPi - std::atan(0.75), 5.0}}) {
    const chart::PiePolar polar = chart::PiePolarCoordinates(10, 10, c.x, c.y);
    EXPECT_NEAR(polar.angle, c.angle, 1e-9) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(polar.distance, c.distance);
  }
}

}  // namespace
