// The hit tests of the curve, scatter and stock charts, on a mapping set by
// hand: what each answers at chosen points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "exchange/chart_info.h"
#include "framework/value.h"
#include "mapped_axis_chart.h"

namespace chart_test {
namespace {

enum : int32_t { kCurve = 2, kScatter = 5, kCandleStick = 6, kBarCharts = 7 };

struct Hit {
  int32_t series;
  int32_t category;
  std::vector<double> values;  // NaN where the test gave none
};

// Every answer of a full query at (x, y).
Hit Probe(CXChart& chart, int32_t x, int32_t y) {
  Hit hit{-2, -2, {}};
  uint32_t error = 0;
  for (int32_t kind = kInfoSeries; kind <= kInfoCategory; ++kind) {
    CXValue result;
    EXPECT_TRUE(chart.HitInfo().Query(x, y, kind, result, error));
    int32_t n = -99;
    result.GetInt32(&n);
    (kind == kInfoSeries ? hit.series : hit.category) = n;
  }
  for (int32_t kind = kInfoValue; kind < kInfoValue + chart.GetValuesPerPoint(); ++kind) {
    CXValue result;
    EXPECT_TRUE(chart.HitInfo().Query(x, y, kind, result, error));
    double d = std::nan("");
    if (result.TypeWord() == 12) std::memcpy(&d, result.Storage()->Payload(), sizeof d);
    hit.values.push_back(d);
  }
  return hit;
}

// A chart of the type whose X axis maps category or value c to pixel
// c * x_scale + x_offset, and value v to v * y_scale + y_offset.
ChartOwner MakeChart(int32_t type, double x_scale, double x_offset, double y_scale,
                     double y_offset, double x_step, double y_step) {
  ChartOwner owner(CreateChartObject(type));
  auto& chart = static_cast<CXAxisChart&>(*owner.chart);
  chart.Applied().m_style.xAxisHorizontal = 1;
  SetMapping(chart.Axis(), x_scale, x_offset, y_scale, y_offset);
  chart.Axis().xStep = x_step;
  chart.Axis().yStep = y_step;
  return owner;
}

void ExpectHit(const Hit& hit, int32_t series, int32_t category, std::vector<double> values) {
  EXPECT_EQ(hit.series, series);
  EXPECT_EQ(hit.category, category);
  ASSERT_LE(values.size(), hit.values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(hit.values[i], values[i]) << i;
}

void ExpectMiss(const Hit& hit) {
  EXPECT_EQ(hit.series, -1);
  EXPECT_EQ(hit.category, -1);
  for (double v : hit.values) EXPECT_TRUE(std::isnan(v));
}

// Categories 50 px apart, value v at 200 - 2v, a Y step of 10: a hit lies
// within 5 of a value.
TEST(CurveHitTest, FindsTheNearestSeriesWithinHalfAStep) {
  ChartOwner owner = MakeChart(kCurve, 50, 0, -2, 200, 1, 10);
  CXSeriesList& list = owner->Series();
  list.SetValue(1, -1, 40);
  list.SetValue(1, 1, 10);
  list.SetValue(1, 2, 20);
  list.SetValue(1, 3, 30);
  list.SetValue(2, 1, 12);
  list.SetValue(2, 2, 5);
  auto at = [](double v) { return static_cast<int32_t>(200 - 2 * v); };
  ExpectHit(Probe(*owner.chart, 100, at(18)), 1, 2, {20});
  // Categories round at the half: 74 px is category 1.48, read as 1.
  ExpectHit(Probe(*owner.chart, 74, at(12.5)), 2, 1, {12});
  // Equally near: the first series keeps it.
  ExpectHit(Probe(*owner.chart, 50, at(11)), 1, 1, {10});
  ExpectMiss(Probe(*owner.chart, 100, at(30)));
  // Below 0 the category is rounded down too: -0.8 is category -1.
  ExpectHit(Probe(*owner.chart, -40, at(41)), 1, -1, {40});
  // Category 0 holds no value; 4 lies after the last.
  ExpectMiss(Probe(*owner.chart, 0, at(10)));
  ExpectMiss(Probe(*owner.chart, 200, at(30)));
}

// X value x at 50 + 10x, Y value y at 150 - 10y, steps of 2: a hit lies
// within 1 of the nearest point's values.
TEST(ScatterHitTest, FindsTheNearestPointWithinHalfAStep) {
  ChartOwner owner = MakeChart(kScatter, 10, 50, -10, 150, 2, 2);
  auto& chart = static_cast<CXAxisChart&>(*owner.chart);
  chart.ScatterAddDataXYAt(1, 1, 2, 3);
  chart.ScatterAddDataXYAt(1, 2, 4, 1);
  chart.ScatterAddDataXYAt(2, 1, 10, 10);
  chart.Series().SetValue(3, 2, 7);  // no Y: never found
  chart.Axis().firstVisibleCategory = 1;
  chart.Axis().lastVisibleCategory = 2;
  ExpectHit(Probe(chart, 71, 121), 1, 1, {2, 3});
  ExpectHit(Probe(chart, 89, 139), 1, 2, {4, 1});
  ExpectHit(Probe(chart, 150, 50), 3, 1, {10, 10});
  // Nearest is (2, 3), a whole step away in Y from (2.5, 2).
  ExpectMiss(Probe(chart, 75, 130));
  ExpectMiss(Probe(chart, 120, 150));
}

// Categories 40 px apart, value v at 300 - 2v, Y step 10.
TEST(StockHitTest, FindsTheItemAcrossItsCategoryWithinHalfAStepOfItsRange) {
  for (int32_t type : {kCandleStick, kBarCharts}) {
    SCOPED_TRACE(type);
    ChartOwner owner = MakeChart(type, 40, 0, -2, 300, 1, 10);
    CXSeriesList& list = owner->Series();
    const double items[3][4] = {{90, 110, 95, 105}, {90, 110, 120, 100}, {90, 110, 100, 100}};
    for (int32_t c = 1; c <= 3; ++c) {
      for (int32_t k = 0; k < 4; ++k) {
        if (c == 3 && k == 3) continue;  // one value missing
        list.SetValue(k + 1, c, items[c - 1][k]);
      }
    }
    auto at = [](double v) { return static_cast<int32_t>(300 - 2 * v); };
    ExpectHit(Probe(*owner.chart, 55, at(112)), 1, 1, {90, 110, 95, 105});
    ExpectHit(Probe(*owner.chart, 25, at(86)), 1, 1, {90, 110, 95, 105});
    ExpectMiss(Probe(*owner.chart, 40, at(116)));
    // Out of order (start above the maximum): not drawn, still hit.
    ExpectHit(Probe(*owner.chart, 80, at(100)), 1, 2, {90, 110, 120, 100});
    ExpectMiss(Probe(*owner.chart, 120, at(100)));
    ExpectMiss(Probe(*owner.chart, 160, at(100)));
  }
}

}  // namespace
}  // namespace chart_test
