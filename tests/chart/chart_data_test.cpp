// The series operations of the script functions: which series and index a
// value goes to, the colour of a new scatter pair, and 60003 for a series
// number out of range against 60004 for a store that fails.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "chart/chart_types.h"
#include "series/missing_value.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartOwner;

struct Stored {
  int32_t series;
  int32_t index;
  double value;  // NaN: the missing value
};

void ExpectStored(CXChart& chart, const std::vector<Stored>& stored, const char* what) {
  for (const Stored& s : stored) {
    double value = 0;
    CXNumericSeries* series = chart.Series().GetSeries(s.series, false);
    ASSERT_NE(series, nullptr) << what << " series " << s.series;
    series->GetValueAt(s.index, &value);
    if (std::isnan(s.value)) {
      EXPECT_TRUE(IsMissingValue(value)) << what << " series " << s.series;
    } else {
      EXPECT_EQ(value, s.value) << what << " series " << s.series;
    }
  }
}

TEST(ChartData, ValuesGoToTheirSeriesAndIndexes) {
  const double four[4] = {1, 2, 3, 4};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(CXChart&)> call;
    int32_t count;  // series slots afterwards
    std::vector<Stored> stored;
  } cases[] = {
      {"append", [](CXChart& c) { c.AddData(2, 7); c.AddData(2, 8); }, 2, {{2, 1, 7}, {2, 2, 8}}},
      {"at an index", [](CXChart& c) { c.AddDataAt(1, -3, 5); }, 1, {{1, -3, 5}}},
      {"increase", [](CXChart& c) { c.IncreaseData(1, 4, 2); c.IncreaseData(1, 4, 0.5); }, 1,
       {{1, 4, 2.5}}},
      {"not finite", [=](CXChart& c) { c.AddData(1, nan); c.AddData(1, inf); c.AddDataAt(1, 5, -inf); },
       1, {{1, 1, nan}, {1, 2, nan}, {1, 5, nan}}},
      {"stock 2", [&](CXChart& c) { c.StockAddData(2, four); }, 8,
       {{5, 1, 1}, {6, 1, 2}, {7, 1, 3}, {8, 1, 4}}},
      {"stock 1 at 3", [&](CXChart& c) { c.StockAddDataAt(1, 3, four); }, 4,
       {{1, 3, 1}, {4, 3, 4}}},
      {"scatter 3", [](CXChart& c) { c.ScatterAddDataXY(3, 10, 20); }, 6, {{5, 1, 10}, {6, 1, 20}}},
      {"scatter 1 at 7", [](CXChart& c) { c.ScatterAddDataXYAt(1, 7, 10, 20); }, 2,
       {{1, 7, 10}, {2, 7, 20}}},
  };
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(2));
    c.call(*chart.chart);
    EXPECT_EQ(chart->TakePendingError(), 60000u) << c.what;
    EXPECT_EQ(chart->Series().GetCount(), c.count) << c.what;
    ExpectStored(*chart.chart, c.stored, c.what);
  }
}

TEST(ChartData, BadNumbersGive60003AndFailedStores60004) {
  const double four[4] = {1, 2, 3, 4};
  struct Case {
    const char* what;
    std::function<void(CXChart&)> call;
    uint32_t error;
  } cases[] = {
      {"series 0", [](CXChart& c) { c.AddData(0, 1); }, 60003},
      {"series -1 at", [](CXChart& c) { c.AddDataAt(-1, 1, 1); }, 60003},
      {"increase series 0", [](CXChart& c) { c.IncreaseData(0, 1, 1); }, 60003},
      {"stock 0", [&](CXChart& c) { c.StockAddData(0, four); }, 60003},
      {"scatter 0", [](CXChart& c) { c.ScatterAddDataXY(0, 1, 1); }, 60003},
      // Series numbers whose product leaves 32 bits.
      {"stock INT_MAX / 2", [&](CXChart& c) { c.StockAddData(INT_MAX / 2, four); }, 60003},
      {"scatter INT_MAX", [](CXChart& c) { c.ScatterAddDataXY(INT_MAX, 1, 1); }, 60003},
      {"scatter INT_MIN at", [](CXChart& c) { c.ScatterAddDataXYAt(INT_MIN, 1, 1, 1); }, 60003},
      // Numbers that fit but name no series, and stores beyond the caps.
      {"stock -1", [&](CXChart& c) { c.StockAddData(-1, four); }, 60004},
      {"series beyond the cap", [](CXChart& c) { c.AddData(1 << 20, 1); }, 60004},
      {"index beyond the cap", [](CXChart& c) { c.AddDataAt(1, 1 << 24, 1); }, 60004},
      {"index INT_MIN", [](CXChart& c) { c.IncreaseData(1, INT_MIN, 1); }, 60004},
      {"label beyond the cap", [](CXChart& c) { c.SetCategoryLabel(INT_MAX, u"x"); }, 60004},
  };
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(2));
    c.call(*chart.chart);
    EXPECT_EQ(chart->TakePendingError(), c.error) << c.what;
    EXPECT_EQ(chart->TakePendingError(), 60000u) << c.what;
    // Nothing refused leaves a value behind.
    EXPECT_EQ(chart->Series().GetHighIndex(), INT_MIN) << c.what;
  }
}

TEST(ChartData, AScatterPairColoursOnlyTheXSeriesItMakes) {
  ChartOwner chart(CreateChartObject(5));
  chart->ScatterAddDataXY(3, 1, 2);
  EXPECT_EQ(chart->Series().GetColor(5), 0x35ABFDu);  // the palette entry of pair 3
  EXPECT_EQ(chart->Series().GetColor(6), 0xCC6600u);  // series 6's own entry
  // A colour chosen for the pair before its first point stays.
  chart->Series().SetColor(7, 0x010203);
  chart->ScatterAddDataXY(4, 1, 2);
  EXPECT_EQ(chart->Series().GetColor(7), 0x010203u);
  chart->ScatterAddDataXY(3, 5, 6);
  EXPECT_EQ(chart->Series().GetColor(5), 0x35ABFDu);
  // A series made empty by a later one is still new to the pair.
  ChartOwner other(CreateChartObject(5));
  other->AddData(8, 1);
  other->ScatterAddDataXYAt(1, 2, 1, 2);
  EXPECT_EQ(other->Series().GetColor(1), 0xFF9999u);
  EXPECT_EQ(other->TakePendingError(), 60000u);
}

TEST(ChartData, CategoryLabelsGoToTheLabelSeries) {
  ChartOwner chart(CreateChartObject(1));
  chart->SetCategoryLabel(2, u"Fév");
  chart->SetCategoryLabel(-1, u"Avant");
  EXPECT_EQ(std::u16string(chart->Series().GetLabels()->GetText(2)), u"Fév");
  EXPECT_EQ(std::u16string(chart->Series().GetLabels()->GetText(-1)), u"Avant");
  EXPECT_EQ(chart->Series().GetCount(), 0);
  EXPECT_EQ(chart->TakePendingError(), 60000u);
}

}  // namespace
