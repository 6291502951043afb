#include "kinds/spline.h"

#include <memory>
#include <new>

#include "framework/allocation_failures.h"
#include "kinds/pixel_conversion.h"
#include "kinds/polyline_buffer.h"

namespace chart {

double SplineBasis(double t) { return t * t * t - t; }

bool SplineSecondDerivatives(CXPolylineBuffer& buffer) {
  const int32_t n = buffer.GetCount();
  if (n < 3) return false;
  std::unique_ptr<double[]> diag(NotedIfNull(new (std::nothrow) double[static_cast<size_t>(n)]));
  if (diag == nullptr) return false;
  const POINT* p = buffer.GetPoints();
  // The right-hand sides are built in the result arrays and solved in place.
  double* mx = buffer.SecondDerivativesX();
  double* my = buffer.SecondDerivativesY();
  // Second differences in 64 bits: pixels near the 32-bit ends would
  // overflow an int.
  for (int32_t i = 1; i <= n - 2; ++i) {
    diag[i] = 4.0;
    mx[i] = static_cast<double>(6 * (int64_t{p[i + 1].x} - 2 * int64_t{p[i].x} + p[i - 1].x));
    my[i] = static_cast<double>(6 * (int64_t{p[i + 1].y} - 2 * int64_t{p[i].y} + p[i - 1].y));
  }
  for (int32_t i = 1; i <= n - 3; ++i) {
    mx[i + 1] -= mx[i] / diag[i];
    my[i + 1] -= my[i] / diag[i];
    diag[i + 1] -= 1.0 / diag[i];
  }
  mx[0] = my[0] = mx[n - 1] = my[n - 1] = 0.0;
  for (int32_t i = n - 2; i >= 1; --i) {
    mx[i] = (mx[i] - mx[i + 1]) / diag[i];
    my[i] = (my[i] - my[i + 1]) / diag[i];
  }
  return true;
}

}  // namespace chart

POINT CXPolylineBuffer::SplinePoint(int64_t j, double t) const {
  // X and Y side by side in one pair of doubles: each lane does the same
  // operations in the same order as one coordinate alone would, so the
  // results are the same to the last bit, at half the instructions (every
  // vertex of a smoothed line is evaluated here).
  using Pair = double __attribute__((vector_size(2 * sizeof(double))));
  const double a = chart::SplineBasis(t);
  const double b = chart::SplineBasis(1.0 - t);
  constexpr double kOneSixth = 0.16666666666666666;
  const POINT& from = m_points[j];
  const POINT& to = m_points[j + 1];
  const Pair here = {m_secondX[j], m_secondY[j]};
  const Pair next = {m_secondX[j + 1], m_secondY[j + 1]};
  const Pair start = {static_cast<double>(from.x), static_cast<double>(from.y)};
  const Pair end = {static_cast<double>(to.x), static_cast<double>(to.y)};
  const Pair point = (b * here + a * next) * kOneSixth + start * (1.0 - t) + end * t;
  // The spline overshoots between knots: the conversion saturates.
  return POINT{chart::RoundToPixel(point[0]), chart::RoundToPixel(point[1])};
}
