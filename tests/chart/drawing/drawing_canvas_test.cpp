#include "support/drawing_canvas.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/chart_types.h"

namespace chart_test {
namespace {

// The canvas gives its objects back: tests of the drawing compare the live
// object count before and after a drawing.
TEST(DrawingCanvas, StartsWhiteAndGivesItsObjectsBack) {
  const int before = PlatformGdiObjectCount();
  {
    DrawingCanvas canvas(40, 30);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 40 * 30);
    CXChart* chart = CreateChartObject(1);
    ASSERT_NE(chart, nullptr);
    canvas.Attach(*chart);
    EXPECT_EQ(chart->PlotRect().right, 40);
    chart->SetDC(nullptr);
    chart->DeletingDestructor(1);
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

}  // namespace
}  // namespace chart_test
