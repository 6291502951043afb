// The hit-test record: which point the chart class tests, when it tests
// again, and what each information kind answers.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "chart/axis_chart.h"
#include "exchange/chart_info.h"
#include "framework/destroy_instance.h"
#include "framework/value.h"
#include "render/chart_render.h"
#include "support/chart_component.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartOwner;

// An axis chart whose hit test records the points it is asked about and
// finds series 2, category 7 and the values 1.5, 2.5, 3.5, 4.5 (only as many
// as the chart's points carry).
class ProbeChart final : public CXAxisChart {
 public:
  explicit ProbeChart(int32_t values_per_point)
      : CXAxisChart(chart::ChartClass::kColumn, values_per_point) {
    Applied().m_style.xAxisHorizontal = 1;
  }
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }
  void DrawSeries() override {}
  void HitTest(int32_t x, int32_t y) override {
    tested.emplace_back(x, y);
    if (!found) return;
    HitInfo().SetSeries(2);
    HitInfo().SetCategory(7);
    for (int32_t kind = kInfoValue; kind < kInfoValue + GetValuesPerPoint(); ++kind)
      HitInfo().SetValue(kind, kind - 0.5);
  }

  std::vector<std::pair<int32_t, int32_t>> tested;
  bool found = true;
};

int32_t IntegerOf(const CXValue& value) {
  int32_t n = -99;
  EXPECT_EQ(value.GetInt32(&n), 0);
  return n;
}

double DoubleOf(const CXValue& value) {
  EXPECT_EQ(value.TypeWord(), 12);
  double d = 0;
  std::memcpy(&d, value.Storage()->Payload(), sizeof d);
  return d;
}

TEST(ChartInfo, TheSamePointIsTestedOnceUntilTheNextDrawing) {
  ChartOwner owner(new ProbeChart(1));
  auto& chart = static_cast<ProbeChart&>(*owner.chart);
  CXChartInfo& info = chart.HitInfo();
  uint32_t error = chart::kErrorNone;
  CXValue result;
  ASSERT_TRUE(info.Query(5, 6, kInfoSeries, result, error));
  EXPECT_EQ(IntegerOf(result), 2);
  ASSERT_TRUE(info.Query(5, 6, kInfoCategory, result, error));
  EXPECT_EQ(IntegerOf(result), 7);
  EXPECT_EQ(chart.tested.size(), 1u);
  // Another point tests again; nothing found there answers -1.
  chart.found = false;
  ASSERT_TRUE(info.Query(5, 7, kInfoSeries, result, error));
  EXPECT_EQ(IntegerOf(result), -1);
  EXPECT_EQ(chart.tested.size(), 2u);
  // A drawing (whatever its destination does) makes the same point fresh,
  // while the short form still answers the last full query.
  chart.found = true;
  chart::RenderChart(chart, 1);
  chart.Applied().m_style.xAxisHorizontal = 1;
  ASSERT_TRUE(info.QueryLast(kInfoSeries, result, error));
  EXPECT_EQ(IntegerOf(result), -1);
  EXPECT_EQ(chart.tested.size(), 2u);
  ASSERT_TRUE(info.Query(5, 7, kInfoSeries, result, error));
  EXPECT_EQ(IntegerOf(result), 2);
  EXPECT_EQ(chart.tested.size(), 3u);
  EXPECT_EQ(error, chart::kErrorNone);
}

TEST(ChartInfo, AChartWithVerticalXAxisTestsTheExchangedPoint) {
  ChartOwner owner(new ProbeChart(1));
  auto& chart = static_cast<ProbeChart&>(*owner.chart);
  chart.Applied().m_style.xAxisHorizontal = 0;
  uint32_t error = chart::kErrorNone;
  CXValue result;
  ASSERT_TRUE(chart.HitInfo().Query(5, 6, kInfoSeries, result, error));
  ASSERT_EQ(chart.tested.size(), 1u);
  EXPECT_EQ(chart.tested[0], std::make_pair(6, 5));
}

TEST(ChartInfo, KindsAndTheirErrors) {
  struct Row {
    int32_t valuesPerPoint;
    int32_t kind;
    bool answered;
    uint32_t error;
    double value;  // the double answered, or 0 for the integer 0 left
  };
  const std::vector<Row> rows = {
      {1, kInfoValue, true, chart::kErrorNone, 1.5},
      {1, kInfoYValue, false, chart::kErrorNone, 0},
      {2, kInfoYValue, true, chart::kErrorNone, 2.5},
      {2, kInfoStartValue, false, chart::kErrorNone, 0},
      {3, kInfoStartValue, true, chart::kErrorNone, 3.5},
      {3, kInfoEndValue, false, chart::kErrorNone, 0},
      {4, kInfoEndValue, true, chart::kErrorNone, 4.5},
      {4, 6, false, chart::kErrorHitInfoType, 0},
      {4, -1, false, chart::kErrorHitInfoType, 0},
  };
  for (const Row& row : rows) {
    ChartOwner owner(new ProbeChart(row.valuesPerPoint));
    uint32_t error = chart::kErrorNone;
    CXValue result;
    result.SetInt32(0);
    EXPECT_EQ(owner->HitInfo().Query(1, 1, row.kind, result, error), row.answered) << row.kind;
    EXPECT_EQ(error, row.error) << row.kind;
    if (row.value != 0)
      EXPECT_EQ(DoubleOf(result), row.value) << row.kind;
    else
      EXPECT_EQ(IntegerOf(result), 0) << row.kind;
  }
}

TEST(ChartInfo, TheShortFormNeedsAFullQueryAndMissingValuesLeaveTheResult) {
  ChartOwner owner(new ProbeChart(2));
  auto& chart = static_cast<ProbeChart&>(*owner.chart);
  uint32_t error = chart::kErrorNone;
  CXValue result;
  result.SetInt32(0);
  EXPECT_FALSE(chart.HitInfo().QueryLast(kInfoCategory, result, error));
  EXPECT_EQ(error, chart::kErrorNoHitInfo);
  error = chart::kErrorNone;
  chart.found = false;
  ASSERT_TRUE(chart.HitInfo().Query(3, 4, kInfoYValue, result, error));
  EXPECT_EQ(IntegerOf(result), 0);
  ASSERT_TRUE(chart.HitInfo().QueryLast(kInfoCategory, result, error));
  EXPECT_EQ(IntegerOf(result), -1);
  // A record without an owner refuses.
  chart.HitInfo().Finish();
  EXPECT_FALSE(chart.HitInfo().QueryLast(kInfoSeries, result, error));
  EXPECT_EQ(error, chart::kErrorInternal);
  chart.HitInfo().Initialise(&chart);
}

// Through the host, on charts of the kinds drawn so far: their class tests
// find nothing under any point.
class ChartInfoScript : public chart_test::ChartComponent {};

TEST_F(ChartInfoScript, FullAndShortForms) {
  using chart_test::N;
  using chart_test::T;
  Value(u"grCreate", {T(u"Camembert"), N(0)});
  Value(u"grCreate", {T(u"Nuage"), N(5)});
  ErrorOf(u"grDraw", {T(u"Camembert")});
  EXPECT_EQ(ErrorOf(u"grInfoXY", {T(u"Camembert"), N(1)}), 60026u);
  // A point outside every sector: series and category -1.
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(0), N(500), N(500)}), N(-1));
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(1)}), N(-1));
  // A pie's points carry one value: kind 3 answers the integer 0 quietly.
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(3), N(500), N(500)}), N(0));
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Nuage"), N(3), N(1), N(1)}), N(0));
  for (int32_t kind : {-1, 6}) {
    host::CallResult r = Call(u"grInfoXY", {T(u"Nuage"), N(kind), N(1), N(1)});
    EXPECT_EQ(r.error.identifier, 60029u) << kind;
    EXPECT_EQ(r.value, N(0)) << kind;
    EXPECT_EQ(ErrorOf(u"grInfoXY", {T(u"Nuage"), N(kind)}), 60029u) << kind;
  }
}

}  // namespace
