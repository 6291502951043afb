// The bar width and spacing inside a category slot, and the pixel spans of
// bars laid side by side.
#include "kinds/bar_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "support/bar_chart_fixture.h"

namespace chart_test {
namespace {

TEST(BarGeometry, WidthAndSpacingInsideASlot) {
  struct Row {
    double xScale;
    int32_t spacing;
    int32_t bars;
    double width;
    int32_t expectedSpacing;
  };
  const std::vector<Row> rows = {
      {40, 10, 3, 20.0 / 3, 10},   // gaps kept
      {40, 10, 4, 5.0, 10},        // exactly 5 px keeps them
      {40, 10, 5, 8.0, 0},         // 4 px would be too narrow: no gaps, 40 / 5
      {-40, 10, 3, -20.0 / 3, -10},  // a reversed axis negates both
      {40, 30, 1, 40.0, 0},        // gaps wider than the slot go
      {40, -5, 2, 25.0, -5},       // a negative spacing widens the bars
      {40, 10, 0, 0.0, 0},         // no bars (a curve overlay alone)
      {NAN, 10, 3, 0.0, 0},
      {INFINITY, 10, 3, 0.0, 0},
      {40, INT_MIN, 3, (40.0 + 2.0 * (1 << 26)) / 3, -(1 << 26)},  // capped, never overflowing
      {1e12, INT_MAX, 1, 1e12 - 2.0 * (1 << 26), 1 << 26},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.xScale << " " << row.spacing << " " << row.bars);
    const chart::BarGeometry bars = chart::ComputeBarGeometry(row.xScale, row.spacing, row.bars);
    EXPECT_DOUBLE_EQ(bars.width, row.width);
    EXPECT_EQ(bars.spacing, row.expectedSpacing);
  }
}

// Slot 29 counts the bars of the chart's own series (a column chart) or one
// (stacked, min-max).
TEST(BarGeometry, EachClassCountsItsBars) {
  for (int32_t type : {1, 8, 9}) {
    ChartOwner owner = MakeBarChart(type);
    CXAxisChart& chart = Axes(owner);
    for (int32_t series = 1; series <= 5; ++series) chart.Series().SetValue(series, 0, 1.0);
    EXPECT_EQ(chart.CountOverlaySeries(), type == 1 ? 5 : 1);
  }
}

// Overlaid charts share the slot: a curve adds no bar, a stacked chart one;
// a chain that loops back is counted once.
TEST(BarGeometry, OverlaysAddTheirBars) {
  ChartOwner columns = MakeBarChart(1);
  ChartOwner curve(CreateChartObject(2));
  ChartOwner stacked = MakeBarChart(9);
  for (int32_t series = 1; series <= 3; ++series) Axes(columns).Series().SetValue(series, 0, 1.0);
  Axes(columns).SetOverlay(curve.chart);
  EXPECT_EQ(Axes(columns).CountOverlaySeries(), 3);
  Axes(curve).SetOverlay(stacked.chart);
  Axes(stacked).SetOverlay(columns.chart);
  EXPECT_EQ(Axes(columns).CountOverlaySeries(), 4);
  EXPECT_EQ(Axes(stacked).CountOverlaySeries(), 4);
  for (const ChartOwner* owner : {&columns, &curve, &stacked}) Axes(*owner).SetOverlay(nullptr);
}

// Positions accumulate as doubles: 6.67-px bars land on the pixels the
// unrounded sums give, the same forward as backward, with no drift over
// many categories.
TEST(BarGeometry, PositionsAreUnroundedSums) {
  ChartOwner owner = MakeBarChart(1);
  CXAxisChart& chart = Axes(owner);
  const chart::BarGeometry bars{20.0 / 3, 10};
  const chart::BarPositions positions(chart, bars, 3);
  // Slot 0 spans [0, 40): bars start at 10, 16.67, 23.33.
  EXPECT_DOUBLE_EQ(positions.Start(0, 0), 10.0);
  EXPECT_EQ(positions.FirstPixel(positions.Start(0, 1)), 17);
  EXPECT_EQ(positions.LastPixel(positions.Start(0, 1)), 23);
  EXPECT_EQ(positions.LastPixel(positions.Start(0, 2)), 30);
  EXPECT_EQ(positions.CentrePixel(0, 1), 20);
  EXPECT_DOUBLE_EQ(positions.Start(1, 0), 50.0);
  EXPECT_NEAR(positions.Start(100000, 2), 10.0 + 100000 * 40.0 + 40.0 / 3, 1e-6);
}

}  // namespace
}  // namespace chart_test
