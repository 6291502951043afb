// The angles of a pie: radians clockwise from 12 o'clock, with the
// library's own values of pi. Points around the pie, the octant a label
// hangs from, and the sector a direction falls in.
#pragma once

#include <cstdint>

class CXPieChart;

namespace chart {

inline constexpr double kPieTwoPi = 6.28318530718;
inline constexpr double kPiePi = 3.14159265359;
inline constexpr double kPieHalfPi = 1.570796326795;
inline constexpr double kPieThreeHalfPi = 4.7123889803850005;
// 1 / kPieTwoPi and 4 / kPiePi.
inline constexpr double kPieTurnsPerRadian = 0.15915494309188485;
inline constexpr double kPieOctantsPerRadian = 1.2732395447350788;

// The integer toward zero, saturated to +-kPixelLimit (pixel_conversion.h);
// NaN gives 0.
int32_t TruncatePixel(double value);

// a brought into [0, kPieTwoPi); a non-finite angle gives 0.
double NormalizeAngle(double a);
// True when the direction t lies in the sector that runs clockwise from a
// to e, modulo whole turns: a boundary equal to e counts, one equal to a
// does not.
bool AngleCrossesSector(double t, double a, double e);
// The text alignment flags (drawing/chart_text.h) of a label hanging from
// a point at angle of the pie: above at 12 o'clock, to the right at 3,
// below at 6, to the left at 9.
int32_t PieLabelAlignment(double angle);

struct PiePolar {
  double angle;
  double distance;
};
// Angle and distance of the screen point (x, y) seen from the centre.
PiePolar PiePolarCoordinates(int32_t centre_x, int32_t centre_y, int32_t x, int32_t y);

struct PiePixelPoint {
  int32_t x;
  int32_t y;
};
// The screen point at angle, extra pixels outside the pie's circle.
PiePixelPoint PiePoint(const CXPieChart& chart, double angle, int32_t extra);

}  // namespace chart
