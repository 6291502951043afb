// Column, stacked and min-max bars drawn by their slot into a canvas with
// the known mapping of bar_chart_fixture.h, read back on the pixels the
// layout gives.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chart/column_charts.h"
#include "drawing/primitives.h"
#include "support/bar_canvas.h"

namespace chart_test {
namespace {

// On row y, columns first..last hold a box of the colour: outline at both
// ends, fill between, white just outside unless a neighbour is there.
void ExpectColumnSpan(const DrawingCanvas& canvas, int y, int first, int last, COLORREF fill) {
  SCOPED_TRACE(testing::Message() << "columns " << first << ".." << last << " on row " << y);
  EXPECT_EQ(canvas.Pixel(first, y), kOutline);
  EXPECT_EQ(canvas.Pixel(last, y), kOutline);
  EXPECT_EQ(canvas.Count(fill, first + 1, y, last, y + 1), last - first - 1);
}

// The 40-pixel slot with spacing 10: three series keep their gaps with bars
// of 6.67 px that land on the rounded unrounded sums, four keep them with
// 5 px, five give them up for 8 px.
TEST(BarDrawing, ColumnsShareTheSlotAsTheirCountAllows) {
  struct Row {
    int32_t series;
    std::vector<std::pair<int, int>> spans;  // category 0, series 1 up
  };
  const std::vector<Row> rows = {
      {3, {{10, 17}, {17, 23}, {23, 30}}},
      {4, {{10, 15}, {15, 20}, {20, 25}, {25, 30}}},
      {5, {{0, 8}, {8, 16}, {16, 24}, {24, 32}, {32, 40}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.series << " series");
    BarCanvas bars(1);
    for (int32_t s = 1; s <= row.series; ++s) {
      for (int32_t c = 0; c < 3; ++c) bars.Set(s, c, 2.0);
    }
    const int before = PlatformGdiObjectCount();
    bars.DrawSeries();
    EXPECT_EQ(PlatformGdiObjectCount(), before);
    for (size_t k = 0; k < row.spans.size(); ++k) {
      ExpectColumnSpan(bars.Canvas(), 80, row.spans[k].first, row.spans[k].second, kColours[k]);
      // Category 1 repeats the layout 40 px on.
      ExpectColumnSpan(bars.Canvas(), 80, row.spans[k].first + 40, row.spans[k].second + 40,
                       kColours[k]);
    }
    // Columns stand on the base at V(0) = 90 and end at V(2) = 70.
    const int inside = row.spans[0].first + 2;
    EXPECT_EQ(bars.Canvas().Pixel(inside, 70), kOutline);
    EXPECT_EQ(bars.Canvas().Pixel(inside, 90), kOutline);
    EXPECT_EQ(bars.Canvas().Pixel(inside, 69), kWhite);
    EXPECT_EQ(bars.Canvas().Pixel(inside, 91), kWhite);
    if (row.spans[0].first > 0) EXPECT_EQ(bars.Canvas().Pixel(row.spans[0].first - 1, 80), kWhite);
  }
}

// Negative values hang below the base; a missing value leaves its place
// empty.
TEST(BarDrawing, ColumnsHangAndLeaveGaps) {
  BarCanvas bars(1);
  bars.Set(1, 0, -3.0);
  bars.Set(2, 0, 4.0);
  bars.Set(3, 1, 1.0);  // series 3 holds nothing at category 0
  bars.DrawSeries();
  EXPECT_EQ(bars.Canvas().Pixel(13, 110), kColours[0]);  // V(-3) = 120
  EXPECT_EQ(bars.Canvas().Pixel(13, 120), kOutline);
  EXPECT_EQ(bars.Canvas().Pixel(13, 80), kWhite);
  EXPECT_EQ(bars.Canvas().Pixel(20, 60), kColours[1]);
  EXPECT_EQ(bars.Canvas().Count(kColours[2], 0, 0, 40, 150), 0);
}

// Values far beyond the plot saturate to pixels the platform clips: the
// columns run off the canvas, and thousands of narrow categories still
// draw each bar once.
TEST(BarDrawing, ExtremeValuesAndManyCategoriesDrawSoundBars) {
  BarCanvas bars(1);
  bars.Set(1, 0, 1e300);
  bars.Set(2, 0, -1e300);
  bars.Set(3, 0, 1e-300);
  bars.DrawSeries();
  const DrawingCanvas& canvas = bars.Canvas();
  EXPECT_EQ(canvas.Pixel(13, 0), kColours[0]);
  EXPECT_EQ(canvas.Pixel(13, 89), kColours[0]);
  EXPECT_EQ(canvas.Pixel(20, 149), kColours[1]);
  EXPECT_EQ(canvas.Pixel(27, 90), kOutline);  // a column of no height
  EXPECT_EQ(canvas.Pixel(27, 89), kWhite);

  BarCanvas narrow(1);
  narrow.Chart().Axis().xScale = 0.04;
  narrow.Chart().Axis().xOffset = 0.02;
  narrow.Chart().Axis().lastVisibleCategory = 4999;
  for (int32_t c = 0; c < 5000; ++c) narrow.Set(1, c, 2.0);
  narrow.DrawSeries();
  // 25 categories to a pixel, each bar 0.04 px wide with no gaps.
  EXPECT_EQ(static_cast<CXColumnChart&>(narrow.Chart()).Bars().spacing, 0);
  EXPECT_EQ(narrow.Canvas().Count(kOutline, 0, 80, 200, 81), 200);
  EXPECT_EQ(narrow.Canvas().Pixel(0, 80), kOutline);
}

// A reversed X axis lays the slot out from its right edge: series 1 at the
// right, the same widths.
TEST(BarDrawing, AReversedAxisDrawsFromTheRight) {
  BarCanvas bars(1);
  bars.Chart().Axis().xScale = -40.0;
  bars.Chart().Axis().xOffset = 100.0;  // category 0's slot spans x 80..120
  bars.Chart().Axis().xForward = 0;
  for (int32_t s = 1; s <= 3; ++s) bars.Set(s, 0, 2.0);
  bars.DrawSeries();
  ExpectColumnSpan(bars.Canvas(), 80, 103, 110, kColours[0]);
  ExpectColumnSpan(bars.Canvas(), 80, 97, 103, kColours[1]);
  ExpectColumnSpan(bars.Canvas(), 80, 90, 97, kColours[2]);
  EXPECT_EQ(bars.Canvas().Pixel(111, 80), kWhite);
}

// Horizontal bars: categories down the screen, values to the right from
// x = 50.
TEST(BarDrawing, HorizontalBarsRunAcrossTheScreen) {
  BarCanvas bars(1, BarLayout::kHorizontal);
  for (int32_t s = 1; s <= 3; ++s) bars.Set(s, 0, 2.0);
  bars.DrawSeries();
  const DrawingCanvas& canvas = bars.Canvas();
  EXPECT_EQ(canvas.Pixel(60, 13), kColours[0]);
  EXPECT_EQ(canvas.Pixel(60, 20), kColours[1]);
  EXPECT_EQ(canvas.Pixel(60, 26), kColours[2]);
  EXPECT_EQ(canvas.Pixel(50, 13), kOutline);
  EXPECT_EQ(canvas.Pixel(70, 13), kOutline);
  EXPECT_EQ(canvas.Pixel(49, 13), kWhite);
  EXPECT_EQ(canvas.Pixel(71, 13), kWhite);
  EXPECT_EQ(canvas.Pixel(60, 9), kWhite);
}

// -5 and 3 stack as segments of 5 and 3 from 0 (rows 90..40 and 40..10).
// With relief, the painting order shows where the segments meet: painted
// upward the upper segment covers the lower one's top face, painted
// downward the face stays on top.
TEST(BarDrawing, StacksPaintInTheValueAxisDirection) {
  for (int32_t upward : {1, 0}) {
    SCOPED_TRACE(upward != 0 ? "painted upward" : "painted downward");
    BarCanvas bars(9);
    bars.Chart().Applied().m_style.depth = 5;
    bars.Chart().Axis().yForward = upward;
    bars.Set(1, 1, -5.0);
    bars.Set(2, 1, 3.0);
    bars.DrawSeries();
    const DrawingCanvas& canvas = bars.Canvas();
    EXPECT_EQ(canvas.Pixel(60, 60), kColours[0]);
    EXPECT_EQ(canvas.Pixel(60, 25), kColours[1]);
    EXPECT_EQ(canvas.Pixel(60, 90), kOutline);
    EXPECT_EQ(canvas.Pixel(60, 10), kOutline);
    EXPECT_EQ(canvas.Pixel(60, 91), kWhite);
    EXPECT_EQ(canvas.Pixel(60, 37), upward != 0 ? kColours[1] : chart::LightenColor(kColours[0]));
    // The stack spans x 50..70 (one bar of 20 px between 10-px gaps).
    EXPECT_EQ(canvas.Pixel(50, 60), kOutline);
    EXPECT_EQ(canvas.Pixel(49, 60), kWhite);
  }
}

// Min-max bars run from the minimum to the maximum of the first point
// group; a start below the minimum draws nothing, and further series never
// draw.
TEST(BarDrawing, MinMaxBarsDrawOnlyTheFirstGroup) {
  BarCanvas bars(8);
  const double drawn[8] = {2, 6, 3, 5, 7, 9, 8, 8};
  const double start_below[4] = {2, 6, 1, 5};
  for (int32_t s = 1; s <= 8; ++s) bars.Set(s, 1, drawn[s - 1]);
  for (int32_t s = 1; s <= 4; ++s) bars.Set(s, 2, start_below[s - 1]);
  bars.DrawSeries();
  const DrawingCanvas& canvas = bars.Canvas();
  EXPECT_EQ(canvas.Pixel(60, 50), kColours[0]);
  EXPECT_EQ(canvas.Pixel(60, 30), kOutline);  // V(6)
  EXPECT_EQ(canvas.Pixel(60, 70), kOutline);  // V(2)
  EXPECT_EQ(canvas.Count(kWhite, 0, 0, 200, 30), 200 * 30);
  EXPECT_EQ(canvas.Count(kWhite, 80, 0, 200, 150), 120 * 150);
}

}  // namespace
}  // namespace chart_test
