// A curve laid over a column chart, drawn by the whole pipeline: its points
// fall on the centres of the column slots.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/axis_chart.h"
#include "chart/chart_types.h"
#include "component/chart_proxy.h"
#include "support/drawing_canvas.h"

namespace chart_test {
namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

TEST(CurveOverlay, PointsSitOnTheColumnSlotCentres) {
  CXChartProxy* proxy = static_cast<CXChartProxy*>(CreateChartProxy());
  ASSERT_NE(proxy, nullptr);
  auto add = [&](int32_t type, const WCHAR* name, const WCHAR* overlay) -> CXAxisChart& {
    CXChart* chart = CreateChartObject(type);
    chart->SetName(name);
    chart->SetEnvironment(&proxy->Environment());
    chart->Requested().m_overlayName.Assign(overlay);
    chart->Applied().m_overlayName.Assign(overlay);
    EXPECT_TRUE(proxy->AddChart(name, chart));
    return static_cast<CXAxisChart&>(*chart);
  };
  CXAxisChart& base = add(1, u"ventes", u"tendance");
  CXAxisChart& trend = add(2, u"tendance", u"");
  const double columns[] = {40, 60, 50, 70};
  const double curve[] = {20, 80, 30, 55};
  for (int32_t c = 1; c <= 4; ++c) {
    base.Series().SetValue(1, c, columns[c - 1]);
    trend.Series().SetValue(1, c, curve[c - 1]);
  }
  base.Series().SetColor(1, kRed);
  trend.Series().SetColor(1, kGreen);
  trend.Series().SetThickness(1, 1);

  DrawingCanvas canvas(400, 300);
  canvas.Attach(base);
  base.Applied().m_destinationKind = kDestinationBitmap;
  base.Applied().m_outputRect = ChartRect{0, 0, 400, 300};
  base.Applied().m_style.gradient = 0;
  base.Applied().m_style.depth = 0;
  const int objects = PlatformGdiObjectCount();
  base.Draw();
  EXPECT_EQ(PlatformGdiObjectCount(), objects);

  for (int32_t c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const POINT p = base.ValueToPixel(c, curve[c - 1]);
    // A line leaves out its last point.
    if (c < 4) EXPECT_EQ(canvas.Pixel(p.x, p.y), kGreen);
    // The column's fill on a row below the curve: the point is at its
    // middle.
    const int row = base.ValueToPixel(c, 5).y;
    ASSERT_EQ(canvas.Pixel(p.x, row), kRed);
    int left = p.x;
    int right = p.x;
    while (canvas.Pixel(left - 1, row) == kRed) --left;
    while (canvas.Pixel(right + 1, row) == kRed) ++right;
    EXPECT_LE(std::abs(2 * p.x - (left + right)), 2) << left << ".." << right << " around " << p.x;
    EXPECT_GT(right - left, 10);
  }
  base.SetDC(nullptr);
  proxy->DeletingDestructor(1);
}

}  // namespace
}  // namespace chart_test
