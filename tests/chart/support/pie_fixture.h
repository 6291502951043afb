// A pie chart drawing into a white 200 x 200 canvas, without a title band
// unless a test sets one, with reads of its pixels by angle and of its hit
// test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "chart/chart_types.h"
#include "chart/pie_chart.h"
#include "exchange/chart_info.h"
#include "framework/value.h"
#include "series/series_palette.h"
#include "support/chart_fakes.h"
#include "support/drawing_canvas.h"

namespace chart_test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr double kPi = 3.14159265358979;

// The colour of a category's sector when no series colour is set.
inline COLORREF SectorColour(int32_t category) { return chart::PaletteColour(category); }

class PieChartTest : public ::testing::Test {
 protected:
  PieChartTest() : m_canvas(200, 200), m_owner(CreateChartObject(0)) {
    Applied().m_style.titlePosition = 0;
  }

  CXPieChart& Pie() { return static_cast<CXPieChart&>(*m_owner.chart); }
  CXChartParams& Applied() { return Pie().Applied(); }
  const chart::PieGeometry& Geometry() { return Pie().Geometry(); }
  DrawingCanvas& Canvas() { return m_canvas; }

  void SetValues(int32_t first_category, std::initializer_list<double> values) {
    int32_t category = first_category;
    for (double value : values) Pie().AddDataAt(1, category++, value);
  }
  // Draws into the cleared canvas; the live graphics objects are the same
  // afterwards.
  void Draw() {
    m_canvas.Clear();
    m_canvas.Attach(Pie());
    const int before = PlatformGdiObjectCount();
    Pie().Draw();
    EXPECT_EQ(PlatformGdiObjectCount(), before);
  }
  // The pixel at angle (clockwise from 12 o'clock), fraction of the radius
  // out from the centre.
  COLORREF At(double angle, double fraction) {
    const chart::PieGeometry& pie = Geometry();
    const double reach = fraction * pie.radius;
    return m_canvas.Pixel(pie.centreX + static_cast<int>(std::lround(std::sin(angle) * reach)),
                          pie.centreY - static_cast<int>(std::lround(std::cos(angle) * reach)));
  }
  // A full query at (x, y), tested afresh: the category found, -1 for none.
  int32_t HitCategory(int32_t x, int32_t y) {
    Pie().HitInfo().ForgetPoint();
    CXValue result;
    uint32_t error = 0;
    EXPECT_TRUE(Pie().HitInfo().Query(x, y, kInfoCategory, result, error));
    int32_t category = -99;
    result.GetInt32(&category);
    return category;
  }

 private:
  DrawingCanvas m_canvas;
  ChartOwner m_owner;
};

}  // namespace chart_test
