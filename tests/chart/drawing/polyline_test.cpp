// The point buffer, the smoothing spline and the drawing of one stretch.
// The spline is checked against an independent natural cubic spline.
#if QUILL_WITH_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_spline.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kinds/pixel_conversion.h"
#include "kinds/polyline_buffer.h"
#include "kinds/polyline_drawing.h"
#include "kinds/spline.h"
#include "support/drawing_canvas.h"

namespace chart_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr double kPixelLimit = chart::kPixelLimit;

TEST(PolylineBuffer, HoldsItsCapacityAndRefusesMore) {
  CXPolylineBuffer buffer(2);
  EXPECT_TRUE(buffer.Add(1, 2));
  EXPECT_TRUE(buffer.Add(3, 4));
  EXPECT_FALSE(buffer.Add(5, 6));
  ASSERT_EQ(buffer.GetCount(), 2);
  EXPECT_EQ(buffer.GetPoints()[1].x, 3);
  EXPECT_EQ(buffer.GetPoints()[1].y, 4);
  buffer.Empty();
  EXPECT_EQ(buffer.GetCount(), 0);
  EXPECT_TRUE(buffer.Add(7, 8));

  CXPolylineBuffer none(-5);
  EXPECT_EQ(none.GetCapacity(), 0);
  EXPECT_FALSE(none.Add(0, 0));
}

#if QUILL_WITH_GSL
// One coordinate of the natural spline through values at knots 0 .. n-1,
// sampled every 1/20, each rounded as the drawing rounds and saturated.
std::vector<double> ReferenceSpline(const std::vector<double>& values) {
  const size_t n = values.size();
  std::vector<double> knots(n);
  for (size_t i = 0; i < n; ++i) knots[i] = static_cast<double>(i);
  gsl_interp_accel* accel = gsl_interp_accel_alloc();
  gsl_spline* spline = gsl_spline_alloc(gsl_interp_cspline, n);
  gsl_spline_init(spline, knots.data(), values.data(), n);
  std::vector<double> samples;
  for (size_t i = 0; i <= 20 * (n - 1); ++i) {
    samples.push_back(gsl_spline_eval(spline, std::fmin(i / 20.0, n - 1.0), accel));
  }
  gsl_spline_free(spline);
  gsl_interp_accel_free(accel);
  return samples;
}

// The pixel of a reference sample: floor(v + 0.5) saturated; either
// neighbour when v lies on a rounding edge within float noise.
void ExpectPixel(int32_t actual, double reference, size_t i) {
  const double clamped = std::fmax(-kPixelLimit, std::fmin(kPixelLimit, reference));
  const double expected = std::floor(clamped + 0.5);
  const double edge = std::fabs(clamped + 0.5 - std::round(clamped + 0.5));
  if (edge < 1e-6) {
    EXPECT_NEAR(actual, expected, 1.0) << "vertex " << i;
  } else {
    EXPECT_EQ(actual, expected) << "vertex " << i;
  }
}

TEST(PolylineSmoothing, FollowsTheNaturalCubicSpline) {
  gsl_set_error_handler_off();
  struct Case {
    const char* name;
    std::vector<POINT> points;
  };
  const Case cases[] = {
      {"three points", {{10, 50}, {30, 10}, {70, 40}}},
      {"a wavy stretch", {{0, 0}, {37, 80}, {50, -20}, {120, 33}, {121, 200}, {300, 7}}},
      // Second differences of 4e9 leave 32 bits; the overshoot between the
      // knots leaves the pixel range and saturates.
      {"huge swings",
       {{0, 1000000000}, {1, -1000000000}, {2, 1000000000}, {3, -1000000000}, {4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXPolylineBuffer buffer(static_cast<int32_t>(c.points.size()));
    std::vector<double> xs;
    std::vector<double> ys;
    for (const POINT& p : c.points) {
      ASSERT_TRUE(buffer.Add(p.x, p.y));
      xs.push_back(p.x);
      ys.push_back(p.y);
    }
    const int32_t count = chart::SmoothedVertexCount(buffer);
    ASSERT_EQ(count, 20 * (static_cast<int32_t>(c.points.size()) - 1) + 1);
    ASSERT_TRUE(chart::SplineSecondDerivatives(buffer));
    std::vector<POINT> vertices(static_cast<size_t>(count));
    chart::SmoothedVerticesAt(buffer, 0, count, vertices.data());
    const std::vector<double> rx = ReferenceSpline(xs);
    const std::vector<double> ry = ReferenceSpline(ys);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
      ExpectPixel(vertices[i].x, rx[i], i);
      ExpectPixel(vertices[i].y, ry[i], i);
    }
    // The line passes through every given point (within the pixel range).
    for (size_t k = 0; k < c.points.size(); ++k) {
      EXPECT_EQ(vertices[20 * k].x, std::fmax(-kPixelLimit, std::fmin(kPixelLimit, xs[k])));
      EXPECT_EQ(vertices[20 * k].y, std::fmax(-kPixelLimit, std::fmin(kPixelLimit, ys[k])));
    }
  }
}

#endif  // QUILL_WITH_GSL

TEST(PolylineSmoothing, ThreePointsGiveFortyOneVerticesAndTwoNone) {
  CXPolylineBuffer buffer(3);
  buffer.Add(0, 0);
  buffer.Add(10, 10);
  EXPECT_EQ(chart::SmoothedVertexCount(buffer), 0);
  buffer.Add(20, 0);
  EXPECT_EQ(chart::SmoothedVertexCount(buffer), 41);
}

// Pixels of the stretch drawn with the canvas's default pen.
std::vector<COLORREF> Drawn(const std::vector<POINT>& points, bool smoothing) {
  DrawingCanvas canvas(60, 40);
  CXPolylineBuffer buffer(static_cast<int32_t>(points.size()));
  for (const POINT& p : points) buffer.Add(p.x, p.y);
  chart::DrawPolyline(buffer, canvas.Dc(), smoothing);
  return canvas.Rows();
}

TEST(PolylineDrawing, DrawsDotsSegmentsAndSmoothedStretches) {
  const std::vector<COLORREF> empty = Drawn({}, true);
  EXPECT_EQ(std::count(empty.begin(), empty.end(), kWhite), 60 * 40);

  // A lone point is one pixel.
  const std::vector<COLORREF> dot = Drawn({{12, 7}}, true);
  EXPECT_EQ(std::count(dot.begin(), dot.end(), kWhite), 60 * 40 - 1);
  EXPECT_NE(dot[7 * 60 + 12], kWhite);

  // Two points are never smoothed.
  EXPECT_EQ(Drawn({{2, 3}, {50, 30}}, true), Drawn({{2, 3}, {50, 30}}, false));

  // Three points: the smoothed line differs from the straight one and
  // passes through the middle point.
  const std::vector<POINT> bend = {{2, 35}, {30, 5}, {58, 35}};
  const std::vector<COLORREF> smooth = Drawn(bend, true);
  EXPECT_NE(smooth, Drawn(bend, false));
  EXPECT_NE(smooth[5 * 60 + 30], kWhite);
  EXPECT_NE(smooth[35 * 60 + 2], kWhite);
}

// A long stretch goes to the device in pieces: they must paint exactly what
// the whole smoothed line in one polyline paints, with a one-pixel pen and
// with a wide one.
TEST(PolylineDrawing, LongSmoothedStretchPaintsWhatOneLineWould) {
  std::vector<POINT> points;
  for (int i = 0; i < 300; ++i) points.push_back(POINT{2 + i * 196 / 299, 60 + ((i * 37) % 23) * 3 - (i % 7) * 5});
  for (int width : {0, 5}) {
    SCOPED_TRACE(width);
    DrawingCanvas pieces(200, 130);
    DrawingCanvas whole(200, 130);
    CXPolylineBuffer buffer(static_cast<int32_t>(points.size()));
    for (const POINT& p : points) buffer.Add(p.x, p.y);
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    HGDIOBJ old_pieces = SelectObject(pieces.Dc(), pen);
    HGDIOBJ old_whole = SelectObject(whole.Dc(), pen);
    chart::DrawPolyline(buffer, pieces.Dc(), true);
    const int32_t count = chart::SmoothedVertexCount(buffer);
    ASSERT_GT(count, 3 * 1024);
    std::vector<POINT> vertices(static_cast<size_t>(count));
    chart::SmoothedVerticesAt(buffer, 0, count, vertices.data());
    Polyline(whole.Dc(), vertices.data(), count);
    EXPECT_EQ(pieces.Rows(), whole.Rows());
    EXPECT_LT(pieces.Count(kWhite), 200 * 130 - 200);
    SelectObject(pieces.Dc(), old_pieces);
    SelectObject(whole.Dc(), old_whole);
    DeleteObject(pen);
  }
}

}  // namespace
}  // namespace chart_test
