// What grInfoXY finds under a point of a column, stacked or min-max chart,
// at points chosen from the known mapping of bar_chart_fixture.h.
#include <gtest/gtest.h>

#include <vector>

#include "support/bar_chart_fixture.h"

namespace chart_test {
namespace {

struct HitRow {
  int32_t x;
  int32_t y;
  int32_t series;  // -1: nothing found
  double value;
};

void ExpectHits(CXChart& chart, int32_t category, const std::vector<HitRow>& rows) {
  for (const HitRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "at (" << row.x << ", " << row.y << ")");
    const HitAnswer answer = AskHit(chart, row.x, row.y);
    EXPECT_EQ(answer.series, row.series);
    if (row.series < 0) {
      EXPECT_EQ(answer.category, -1);
      EXPECT_FALSE(answer.values[0].has_value());
      continue;
    }
    EXPECT_EQ(answer.category, category);
    ASSERT_TRUE(answer.values[0].has_value());
    EXPECT_DOUBLE_EQ(*answer.values[0], row.value);
  }
}

// Three series at categories 0-2; category 1 holds 4, -2 and 3.
ChartOwner MakeColumns(BarLayout layout) {
  ChartOwner owner = MakeBarChart(1, layout);
  CXAxisChart& chart = Axes(owner);
  const double values[3][3] = {{1, 4, 1}, {1, -2, 1}, {1, 3, 1}};
  for (int32_t series = 1; series <= 3; ++series) {
    for (int32_t category = 0; category < 3; ++category) {
      chart.Series().SetValue(series, category, values[series - 1][category]);
    }
  }
  chart.ComputeBarWidth();
  return owner;
}

// The slot between its gaps (x 50-69 of slot 1) splits in three equal
// parts, so x = 55 answers series 2 although the first column covers it;
// each column is found from half a step beyond its base to half a step
// beyond its end.
TEST(BarHitTest, ColumnsSplitTheSlotBetweenTheGaps) {
  ChartOwner owner = MakeColumns(BarLayout::kVertical);
  ExpectHits(*owner.chart, 1,
             {
                 {52, 50, 1, 4.0},    // on the first column
                 {52, 46, 1, 4.0},    // 0.4 above its end
                 {52, 44, -1, 0},     // 0.6 above
                 {52, 94, 1, 4.0},    // 0.4 below the base
                 {52, 95, -1, 0},     // half a step below
                 {55, 105, 2, -2.0},  // the second third, hanging column
                 {60, 60, -1, 0},     // above the hanging column
                 {68, 60, 3, 3.0},
                 {45, 60, -1, 0},     // in the gap before the bars
                 {70, 60, -1, 0},     // in the gap after them
                 {130, 60, -1, 0},    // category 3 holds nothing
             });
}

// A reversed X axis puts series 1 at the right of its slot.
TEST(BarHitTest, ColumnsOnAReversedAxis) {
  ChartOwner owner = MakeColumns(BarLayout::kVertical);
  CXAxisChart& chart = Axes(owner);
  chart.Axis().xScale = -40.0;
  chart.Axis().xOffset = 100.0;
  chart.ComputeBarWidth();
  ExpectHits(chart, 1, {{68, 50, 1, 4.0}, {52, 60, 3, 3.0}, {72, 60, -1, 0}});
}

// A horizontal chart is asked with screen points; the record tests them
// exchanged.
TEST(BarHitTest, HorizontalBarsAreAskedOnTheScreen) {
  ChartOwner owner = MakeColumns(BarLayout::kHorizontal);
  ExpectHits(*owner.chart, 1, {{90, 52, 1, 4.0}, {30, 60, 2, -2.0}, {90, 60, -1, 0}});
}

// On a logarithmic scale the columns stand for log10(|v|): 1000 is 3,
// -0.01 hangs as -2, and 0 has no logarithm, so nothing is found there.
TEST(BarHitTest, LogarithmicColumnsAnswerTheLogarithm) {
  ChartOwner owner = MakeBarChart(1);
  CXAxisChart& chart = Axes(owner);
  chart.Applied().m_style.logarithmic = 1;
  chart.Series().SetValue(1, 1, 1000.0);
  chart.Series().SetValue(2, 1, -0.01);
  chart.Series().SetValue(3, 1, 0.0);
  chart.ComputeBarWidth();
  ExpectHits(chart, 1, {{52, 65, 1, 3.0}, {60, 105, 2, -2.0}, {68, 90, -1, 0}});
}

// Category 1 stacks -5 and 3 (segments of 5 and 3, total 8); category 2
// holds only series 2 = 3; category 0 lies before the data.
TEST(BarHitTest, StackSegmentsAndTheirTop) {
  ChartOwner owner = MakeBarChart(9);
  CXAxisChart& chart = Axes(owner);
  chart.Series().SetValue(1, 1, -5.0);
  chart.Series().SetValue(2, 1, 3.0);
  chart.Series().SetValue(2, 2, 3.0);
  chart.ComputeBarWidth();
  ExpectHits(chart, 1,
             {
                 {60, 70, 1, -5.0},   // inside the first segment
                 {60, 120, 1, -5.0},  // below the base: a segment follows
                 {60, 30, 2, 3.0},    // inside the top segment
                 {60, 6, 2, 3.0},     // 0.4 above the total
                 {60, 4, -1, 0},      // 0.6 above
                 {45, 70, -1, 0},     // in the gap
             });
  ExpectHits(chart, 2, {{100, 70, 2, 3.0}, {100, 100, -1, 0}});
  ExpectHits(chart, 0, {{20, 90, -1, 0}});
}

// Min-max points are hit anywhere across their slot between the minimum
// and the maximum, drawn or not: this one starts below its minimum.
TEST(BarHitTest, MinMaxAnswersItsFourValues) {
  ChartOwner owner = MakeBarChart(8);
  CXAxisChart& chart = Axes(owner);
  const double point[4] = {2.0, 6.0, 1.0, 5.0};
  for (int32_t series = 1; series <= 4; ++series) chart.Series().SetValue(series, 1, point[series - 1]);
  chart.Series().SetValue(1, 2, 2.0);  // category 2 lacks three values
  chart.ComputeBarWidth();
  const HitAnswer answer = AskHit(chart, 42, 50);
  EXPECT_EQ(answer.series, 1);
  EXPECT_EQ(answer.category, 1);
  for (int32_t k = 0; k < 4; ++k) {
    ASSERT_TRUE(answer.values[k].has_value());
    EXPECT_DOUBLE_EQ(*answer.values[k], point[k]);
  }
  ExpectHits(chart, 1, {{79, 26, 1, 2.0}, {60, 24, -1, 0}, {60, 74, 1, 2.0}, {60, 76, -1, 0}});
  ExpectHits(chart, 2, {{100, 70, -1, 0}});
}

// Before any drawing the scales are 0: nothing is ever found.
TEST(BarHitTest, AnUndrawnChartFindsNothing) {
  for (int32_t type : {1, 8, 9}) {
    ChartOwner owner(CreateChartObject(type));
    for (int32_t series = 1; series <= 4; ++series) owner->Series().SetValue(series, 0, 1.0);
    EXPECT_EQ(AskHit(*owner.chart, 0, 0).series, -1);
  }
}

}  // namespace
}  // namespace chart_test
