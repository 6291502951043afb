// Whole column, stacked and min-max charts drawn by the axis pipeline, upright
// and as horizontal bars: at the middle of each bar, where the mapping the
// drawing kept puts it, the canvas shows the series colour and grInfoXY
// finds that bar.
#include <gtest/gtest.h>

#include <vector>

#include "chart/column_charts.h"
#include "kinds/bar_geometry.h"
#include "support/bar_chart_fixture.h"
#include "support/drawing_canvas.h"

namespace chart_test {
namespace {

// Indexed by series number minus one, so a case can hold at most four series. The colours all
// differ, so one pixel tells which series painted it.
constexpr COLORREF kSeriesColours[] = {RGB(220, 40, 40), RGB(40, 150, 40), RGB(40, 40, 220),
                                       RGB(200, 160, 0)};

// A bar to look for: series, category, its two ends in values, and what
// grInfoXY answers there.
struct BarAt {
  // The drawn span and the answer can differ. In the stacked case -25 lies on top of 12 and fills
  // 12 to 37 by its magnitude, yet the hit answers -25. A min-max bar runs from series 1 to series
  // 2 and answers with series 1 and its minimum.
  int32_t series;
  int32_t category;
  double from;
  double to;
  int32_t answeredSeries;
  double answeredValue;
};

struct ChartCase {
  const char* name;
  int32_t type;
  std::vector<std::vector<double>> series;  // series 1 up, categories 1 up
  std::vector<BarAt> bars;
};

// The static casts rely on the reported chart class. Any class other than the first two is taken
// as min-max, so another chart type in the table needs its own case here.
const chart::BarGeometry& BarsOf(CXAxisChart& chart) {
  switch (chart.GetChartClass()) {
    case chart::ChartClass::kColumn:
      return static_cast<CXColumnChart&>(chart).Bars();
    case chart::ChartClass::kStackedColumn:
      return static_cast<CXStackedColumnChart&>(chart).Bars();
    default:
      return static_cast<CXMinMaxChart&>(chart).Bars();
  }
}

TEST(BarCharts, EachBarIsDrawnAndFoundWhereTheMappingPutsIt) {
  const std::vector<ChartCase> cases = {
      {"columns", 1, {{12, 30, 18}, {25, -10, 8}, {5, 22, 27}},
       {{1, 1, 0, 12, 1, 12}, {2, 2, 0, -10, 2, -10}, {3, 3, 0, 27, 3, 27}, {2, 3, 0, 8, 2, 8}}},
      {"stacked", 9, {{12, 30, 18}, {-25, 10, 8}},
       {{1, 1, 0, 12, 1, 12}, {2, 1, 12, 37, 2, -25}, {2, 2, 30, 40, 2, 10}}},
      {"min-max", 8, {{4, 7, 5}, {15, 19, 14}, {6, 9, 6}, {12, 17, 11}},
       {{1, 1, 4, 15, 1, 4}, {1, 2, 7, 19, 1, 7}, {1, 3, 5, 14, 1, 5}}},
  };
  for (const ChartCase& chart_case : cases) {
    for (BarLayout layout : {BarLayout::kVertical, BarLayout::kHorizontal}) {
      SCOPED_TRACE(testing::Message() << chart_case.name
                                      << (layout == BarLayout::kVertical ? " upright" : " across"));
      ChartOwner owner(CreateChartObject(chart_case.type));
      CXAxisChart& chart = Axes(owner);
      for (size_t s = 0; s < chart_case.series.size(); ++s) {
        const int32_t series = static_cast<int32_t>(s) + 1;
        for (size_t c = 0; c < chart_case.series[s].size(); ++c) {
          chart.Series().SetValue(series, static_cast<int32_t>(c) + 1, chart_case.series[s][c]);
        }
        chart.Series().SetColor(series, kSeriesColours[s]);
      }
      CXChartParams& applied = chart.Applied();
      applied.m_style.xAxisHorizontal = layout == BarLayout::kVertical ? 1 : 0;
      // Without a gradient the fill should be the plain series colour, which the pixel comparison
      // below needs exactly.
      applied.m_style.gradient = 0;
      applied.m_style.legendPosition = 1;
      applied.m_outputRect = ChartRect{0, 0, 320, 240};
      DrawingCanvas canvas(320, 240);
      canvas.Attach(chart);
      // Counted after the canvas is attached, so the comparison covers only what Draw creates and
      // releases.
      const int objects = PlatformGdiObjectCount();
      chart.Draw();
      EXPECT_EQ(PlatformGdiObjectCount(), objects);

      // Only columns set their series side by side, three to a slot here. Stacked and min-max
      // charts have one bar per category, hence bar index 0 below.
      const int32_t bars_per_category = chart_case.type == 1 ? chart.Series().GetCount() : 1;
      const chart::BarPositions positions(chart, BarsOf(chart), bars_per_category);
      for (const BarAt& bar : chart_case.bars) {
        SCOPED_TRACE(testing::Message() << "series " << bar.series << ", category " << bar.category);
        const int32_t along_x =
            positions.CentrePixel(bar.category, chart_case.type == 1 ? bar.series - 1 : 0);
        // Halfway between the two ends keeps the probe off the outline, and works for hanging bars
        // such as 0 to -10 too.
        const int32_t along_y =
            (chart::ValuePixel(chart, bar.from) + chart::ValuePixel(chart, bar.to)) / 2;
        // Positions are computed along the category and value axes, so bars drawn across exchange
        // them to get screen coordinates.
        const int32_t x = layout == BarLayout::kVertical ? along_x : along_y;
        const int32_t y = layout == BarLayout::kVertical ? along_y : along_x;
        EXPECT_EQ(canvas.Pixel(x, y), kSeriesColours[bar.series - 1]);
        const HitAnswer answer = AskHit(chart, x, y);
        EXPECT_EQ(answer.series, bar.answeredSeries);
        EXPECT_EQ(answer.category, bar.category);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(answer.values[0].has_value());
        EXPECT_DOUBLE_EQ(*answer.values[0], bar.answeredValue);
      }
      // The canvas is declared after the owner and so is destroyed first; the chart must let go of
      // its context before that.
      chart.SetDC(nullptr);
    }
  }
}

}  // namespace
}  // namespace chart_test
