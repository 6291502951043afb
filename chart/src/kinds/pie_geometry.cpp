/*
 * Converts between directions on the pie and screen pixels, mostly by pure functions of their
 * arguments. PiePoint also reads the chart's centre and radius, so a caller gets the point for
 * whatever radius is stored at that moment.
 */
#include "kinds/pie_geometry.h"

#include <cmath>

#include "chart/pie_chart.h"
#include "drawing/chart_text.h"
#include "kinds/pixel_conversion.h"

namespace chart {

// Rounding the integral value changes nothing.
int32_t TruncatePixel(double value) { return RoundToPixel(std::trunc(value)); }

// A remainder first: adding or subtracting whole turns one at a time never
// ends for an angle of 1e300, and a start angle arrives from the chart
// handle unchecked.
double NormalizeAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, kPieTwoPi);
  if (a < 0) a += kPieTwoPi;
  // The remainder keeps the sign of a, and a tiny negative such as -1e-20 plus a turn rounds to
  // exactly kPieTwoPi; this step turns that into 0.
  if (a >= kPieTwoPi) a -= kPieTwoPi;
  return a;
}

bool AngleCrossesSector(double t, double a, double e) {
  // The two floors differ when a whole turn from t lies between the edges: t 0.1, a 6.0, e 6.5
  // give 0.94 and 1.02 turns, so 0 and 1.
  return std::floor((a - t) * kPieTurnsPerRadian) != std::floor((e - t) * kPieTurnsPerRadian);
}

int32_t PieLabelAlignment(double angle) {
  const int32_t octant =
      static_cast<int32_t>(std::floor(NormalizeAngle(angle) * kPieOctantsPerRadian + 0.5));
  switch (octant) {
    case 1: return kTextLeft | kTextBottom;
    case 2: return kTextLeft | kTextMiddle;
    case 3: return kTextLeft | kTextTop;
    case 4: return kTextCentre | kTextTop;
    case 5: return kTextRight | kTextTop;
    case 6: return kTextRight | kTextMiddle;
    case 7: return kTextRight | kTextBottom;
    default: return kTextCentre | kTextBottom;  // 0 and 8: 12 o'clock
  }
}

PiePolar PiePolarCoordinates(int32_t centre_x, int32_t centre_y, int32_t x, int32_t y) {
  const double dx = static_cast<double>(x) - centre_x;
  const double dy = static_cast<double>(y) - centre_y;
  if (dx == 0 && dy == 0) return {0.0, 0.0};
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (dx == 0) return {dy > 0 ? kPiePi : 0.0, distance};
  if (dy == 0) return {dx >= 0 ? kPieHalfPi : kPieThreeHalfPi, distance};
  // Up and right needs no correction; below the centre half a turn is added, and up and left,
  // where the result is negative, a whole one.
  double angle = -std::atan(dx / dy);
  if (dy > 0) angle += kPiePi;
  if (angle < 0) angle += kPieTwoPi;
  return {angle, distance};
}

PiePixelPoint PiePoint(const CXPieChart& chart, double angle, int32_t extra) {
  const PieGeometry& pie = chart.Geometry();
  const double reach = static_cast<double>(pie.radius) + extra;
  return {RoundToPixel(pie.centreX + std::sin(angle) * reach),
          RoundToPixel(pie.centreY - std::cos(angle) * reach)};
}

}  // namespace chart
