// The series list: numbering, series made on demand, getters that make
// nothing, bounds, sharing, sources and the refresh before a draw.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_types.h"
#include "series/missing_value.h"
#include "series/series_list.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartOwner;

// Exercises the series list directly and through a chart that owns one. Series numbers start at 1;
// for some calls 0 addresses the whole list and -1 the category labels. Values enter one by one or
// from a source text that Refresh parses, so the source tests set the source, refresh, then read.
// Series are reference counted and may be shared between lists or held by a busy chart, which is
// why several tests compare pointers and counts as well as values.
std::u16string S(const WCHAR* text) { return text; }

TEST(SeriesList, StoringIntoSeriesFiveMakesFourEmptySlotsAndAPaletteColour) {
  CXSeriesList list;
  ASSERT_EQ(list.AppendValue(5, 2.0), 1);
  EXPECT_EQ(list.GetCount(), 5);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_FALSE(list.Exists(n)) << n;
  EXPECT_EQ(list.GetSeries(5, false)->GetColor(), 0x8080FFu);
  // The palette starts again after twelve colours: number 13 gets 0xFF9999, the colour series 1
  // gets, while number 12 still has its own. Neither series exists here, so the colour comes from
  // the number alone.
  EXPECT_EQ(list.GetColor(13), 0xFF9999u);
  EXPECT_EQ(list.GetColor(12), 0x808000u);
  // The first value appended to a series lands at index 1, whatever the number of the series.
  EXPECT_EQ(list.GetLowIndex(), 1);
  EXPECT_EQ(list.GetHighIndex(), 1);
  // Numbers below 1 give null even when the second argument asks for the series to be made.
  EXPECT_EQ(list.GetSeries(0, true), nullptr);
  EXPECT_EQ(list.GetSeries(-1, true), nullptr);
  EXPECT_EQ(list.AppendValue(1 << 20, 1.0), 0);  // beyond the series cap
}

TEST(SeriesList, GettersMakeNoSeries) {
  CXSeriesList list;
  // The 7 is a marker: a failed GetValue must leave the caller's variable as it was.
  double value = 7;
  EXPECT_EQ(list.GetValue(3, 1, &value), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(list.GetThickness(3), 0);
  EXPECT_EQ(S(list.GetLabel(3)), u"");
  EXPECT_EQ(list.GetAutoRefresh(3), 0);
  EXPECT_EQ(list.GetColor(3), 0x35ABFDu);
  EXPECT_EQ(list.GetSeries(3, false), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  // Auto-refresh for every series touches only those that exist.
  EXPECT_EQ(list.SetAutoRefresh(0, 1), 1);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(SeriesList, IncreaseReadsMissingAsZeroAndBoundsTrackEveryStore) {
  CXSeriesList list;
  // Index 3 holds nothing yet, so the first call stores 0 + 2 = 2 and the second 2 + 3 = 5.
  ASSERT_EQ(list.IncreaseValue(1, 3, 2.0), 1);
  ASSERT_EQ(list.IncreaseValue(1, 3, 3.0), 1);
  double value = 0;
  ASSERT_EQ(list.GetValue(1, 3, &value), 1);
  EXPECT_EQ(value, 5.0);
  // Indexes may be negative. The bounds span both series: low -4 comes from series 2, high 3 from
  // series 1.
  ASSERT_EQ(list.SetValue(2, -4, -1.0), 1);
  EXPECT_EQ(list.GetLowIndex(), -4);
  EXPECT_EQ(list.GetHighIndex(), 3);
  EXPECT_EQ(list.GetMinimum(), -1.0);
  EXPECT_EQ(list.GetMaximum(), 5.0);
  EXPECT_TRUE(list.IsAllInteger());
  ASSERT_EQ(list.SetValue(2, 1, MissingValue()), 1);
  EXPECT_EQ(list.GetMinimum(), -1.0);  // a missing value leaves the range
  // Index 1 was just stored as missing, so it counts as 0 and becomes 0.5, the first value that is
  // not whole.
  ASSERT_EQ(list.IncreaseValue(2, 1, 0.5), 1);
  EXPECT_FALSE(list.IsAllInteger());
}

TEST(SeriesList, DeletingASeriesMovesTheLaterOnesDown) {
  CXSeriesList list;
  for (int32_t n = 1; n <= 3; ++n) list.AppendValue(n, n * 10.0);
  // The pointer is kept to show that deletion moves the same object from number 3 to number 2
  // instead of making a copy.
  CXNumericSeries* third = list.GetSeries(3, false);
  list.DeleteSeries(2);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSeries(2, false), third);
  EXPECT_EQ(list.GetMaximum(), 30.0);
  list.DeleteSeries(5);  // out of range: nothing
  list.DeleteSeries(0);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(SeriesList, DefaultThicknessAppliesUntilTheNextDraw) {
  CXSeriesList list;
  list.AppendValue(1, 1.0);
  // Number 0 sets the existing series and also leaves a default for series made later, as series 2
  // shows.
  ASSERT_EQ(list.SetThickness(0, 3), 1);
  EXPECT_EQ(list.GetThickness(1), 3);
  EXPECT_EQ(list.GetThickness(0), 3);
  list.AppendValue(2, 1.0);
  EXPECT_EQ(list.GetThickness(2), 3);
  // Refresh ends the default even without a chart. Series 3, made afterwards, has thickness 0,
  // while series 1 keeps the 3 already stored in it.
  list.Refresh(nullptr);
  list.AppendValue(3, 1.0);
  EXPECT_EQ(list.GetThickness(3), 0);
  EXPECT_EQ(list.GetThickness(1), 3);
}

TEST(SeriesList, ReplacingASeriesByItselfKeepsIt) {
  CXSeriesList list;
  list.AppendValue(1, 1.0);
  // GetAt and ReplaceAt count from 0, GetSeries from 1, so this is series 1.
  CXNumericSeries* series = list.GetAt(0);
  ASSERT_EQ(series->GetRefCount(), 1);
  // The list holds the sole reference. Releasing the old entry before taking a reference on the
  // new one would destroy the series being stored, and a missed release would leave the count at
  // 2.
  ASSERT_EQ(list.ReplaceAt(0, series), 1);
  EXPECT_EQ(list.GetAt(0), series);
  EXPECT_EQ(series->GetRefCount(), 1);
  EXPECT_EQ(list.ReplaceAt(-1, series), 0);
  // The label series can be replaced only by a text series.
  EXPECT_EQ(list.SetCategoryLabelSeries(series), 0);
  CXTextSeries* labels = list.GetLabels();
  EXPECT_EQ(list.SetCategoryLabelSeries(labels), 1);
  EXPECT_EQ(list.GetLabels(), labels);
  EXPECT_EQ(labels->GetRefCount(), 1);
}

TEST(SeriesList, CopySharesTheSeriesAndExchangesTheLabels) {
  CXSeriesList source;
  source.AppendValue(2, 4.0);
  source.GetLabels()->SetText(1, u"Jan");
  CXTextSeries* source_labels = source.GetLabels();
  CXSeriesList target;
  CXTextSeries* target_labels = target.GetLabels();
  // The source is changed too: numeric series gain a second owner, but the two label series trade
  // places, so each list still has one of its own.
  target.CopyFrom(source);
  EXPECT_EQ(target.GetSeries(2, false), source.GetSeries(2, false));
  EXPECT_EQ(target.GetSeries(2, false)->GetRefCount(), 2);
  EXPECT_EQ(target.GetLabels(), source_labels);
  EXPECT_EQ(source.GetLabels(), target_labels);
  EXPECT_EQ(target.GetHighIndex(), 1);
  // A change through one list shows in the other.
  target.AppendValue(2, 6.0);
  double value = 0;
  // The target's append followed 4.0 at index 1, so 6.0 is found at index 2 through the source.
  EXPECT_EQ(source.GetValue(2, 2, &value), 1);
  EXPECT_EQ(value, 6.0);
}

TEST(SeriesList, ProgrammingSourceRefillsAtTheRefresh) {
  const double missing = MissingValue();
  // Empty pieces are skipped without using an index: "1;;3" fills indexes 1 and 2 with 1 and 3. A
  // piece that is not a number does use one: "5;x" stores 5, then a missing value, and the high
  // index is 2.
  struct Case {
    const char16_t* text;
    std::vector<double> values;  // indexes 1, 2, ...
  } cases[] = {{u"1;2;3", {1, 2, 3}}, {u"1;;3", {1, 3}}, {u";4;", {4}}, {u"5;x", {5, missing}},
                 // A piece longer than any usual number.
                 {u"1;00000000000000000000000000000000000000000000000000000000000000000000000000002;3",
                  {1, 2, 3}}};
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(2));
    CXSeriesList& list = chart->Series();
    // The 99 must be gone after the refresh; left in place, it would show up in the high index or
    // in the first value.
    list.AppendValue(1, 99.0);
    const SourceDescription description{kSourceProgramming, chart.chart, c.text, nullptr, nullptr, 0};
    // Success leaves the error variable alone, so the starting 60000 must still be there
    // afterwards.
    uint32_t error = 60000;
    ASSERT_EQ(chart->SetSeriesSource(1, &description, &error), 1);
    EXPECT_EQ(error, 60000u);
    EXPECT_EQ(list.Refresh(chart.chart), 1);
    CXNumericSeries* series = list.GetSeries(1, false);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetHighIndex(), static_cast<int32_t>(c.values.size()));
    for (size_t i = 0; i < c.values.size(); ++i) {
      double value = 0;
      series->GetValueAt(static_cast<int32_t>(i + 1), &value);
      if (IsMissingValue(c.values[i])) {
        EXPECT_TRUE(IsMissingValue(value));
      } else {
        EXPECT_EQ(value, c.values[i]);
      }
    }
  }
}

TEST(SeriesList, AnEmptyProgrammingTextKeepsTheValuesGivenOneByOne) {
  ChartOwner chart(CreateChartObject(2));
  chart->AddData(1, 4.0);
  chart->AddData(1, 6.0);
  // With no text to parse, the refresh must not clear the series, or values added by hand would
  // vanish at the first draw.
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  double value = 0;
  EXPECT_EQ(chart->Series().GetValue(1, 2, &value), 1);
  EXPECT_EQ(value, 6.0);
  EXPECT_EQ(chart->Series().GetMaximum(), 6.0);
}

TEST(SeriesList, SourceNumbersAndKindsAreChecked) {
  CXSeriesList list;
  const SourceDescription programming{kSourceProgramming, nullptr, u"1", nullptr, nullptr, 0};
  uint32_t error = 60000;
  EXPECT_EQ(list.SetSource(0, &programming, &error), 0);
  EXPECT_EQ(error, 60003u);
  // Reset before the next call, so that a 60003 left from the previous refusal cannot satisfy the
  // check.
  error = 60000;
  EXPECT_EQ(list.SetSource(-2, &programming, &error), 0);
  EXPECT_EQ(error, 60003u);
  const SourceDescription unknown{9, nullptr, u"1", nullptr, nullptr, 0};
  error = 60000;
  EXPECT_EQ(list.SetSource(2, &unknown, &error), 0);
  EXPECT_EQ(error, 60003u);
  EXPECT_FALSE(list.Exists(2));
  // The refused series leaves no slots behind.
  EXPECT_EQ(list.GetCount(), 0);
  // The label series takes a source too, and answers 1 whatever its source
  // says.
  error = 60000;
  EXPECT_EQ(list.SetSource(-1, &programming, &error), 1);
  EXPECT_EQ(S(list.GetLabels()->GetSourceText1()), u"1");
}


TEST(SeriesList, OnlyAutoRefreshSourcesFillAgainAtTheNextDraw) {
  struct Case {
    int32_t auto_refresh;
    // Both cases fill 1;2;3 at the first refresh, then append 9 at index 4. Without auto-refresh
    // the second refresh keeps it, giving 4; with auto-refresh the text is read again and 9 is
    // dropped, giving 3.
    int32_t high_after_second_draw;  // a value added between the draws
  } cases[] = {{0, 4}, {1, 3}};
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(1));
    const SourceDescription description{kSourceProgramming, chart.chart, u"1;2;3", nullptr, nullptr, 0};
    uint32_t error = 60000;
    ASSERT_EQ(chart->SetSeriesSource(1, &description, &error), 1);
    chart->Series().SetAutoRefresh(1, c.auto_refresh);
    ASSERT_EQ(chart->Series().Refresh(chart.chart), 1);
    chart->AddData(1, 9.0);
    ASSERT_EQ(chart->Series().Refresh(chart.chart), 1);
    EXPECT_EQ(chart->Series().GetSeries(1, false)->GetHighIndex(), c.high_after_second_draw);
    EXPECT_EQ(chart->Series().GetHighIndex(), c.high_after_second_draw);
  }
}

TEST(SeriesList, ANewSourceKeepsTheAutoRefreshAndTheHandleSeesItsTexts) {
  ChartOwner chart(CreateChartObject(1));
  CXSeriesList& list = chart->Series();
  list.AppendValue(1, 5.0);
  ASSERT_EQ(list.SetAutoRefresh(1, 1), 1);
  const SourceDescription description{kSourceProgramming, chart.chart, u"4;5", nullptr, nullptr, 0};
  uint32_t error = 60000;
  ASSERT_EQ(list.SetSource(1, &description, &error), 1);
  EXPECT_EQ(list.GetAutoRefresh(1), 1);
  CXNumericSeries* series = list.GetSeries(1, false);
  EXPECT_EQ(series->GetSlotCount(), 0);  // a new source clears its series

  ISeriesHandle* handle = series;
  EXPECT_EQ(handle->GetSourceKind(), kSourceProgramming);
  EXPECT_EQ(S(handle->GetSourceText1()), u"4;5");
  EXPECT_EQ(S(handle->GetSourceText2()), u"");
  // The texts are shown only while the recorded kind is the source's own.
  handle->SetSourceKind(kSourceCallback);
  EXPECT_EQ(S(handle->GetSourceText1()), u"");
  handle->SetSourceKind(kSourceProgramming);
  // New texts replace the stored ones at once, but the values follow at the next refresh, when
  // 7;8;9 gives a high index of 3.
  EXPECT_EQ(handle->SetSourceTexts(u"7;8;9", nullptr, nullptr), 1);
  EXPECT_EQ(S(handle->GetSourceText1()), u"7;8;9");
  EXPECT_EQ(list.Refresh(chart.chart), 1);
  EXPECT_EQ(series->GetHighIndex(), 3);

  // The category labels refill from a source of their own.
  const SourceDescription labels{kSourceProgramming, chart.chart, u"Jan;Fév", nullptr, nullptr, 0};
  ASSERT_EQ(list.SetSource(-1, &labels, &error), 1);
  ASSERT_EQ(list.SetAutoRefresh(-1, 1), 1);
  EXPECT_EQ(list.GetAutoRefresh(-1), 1);
  EXPECT_EQ(list.Refresh(chart.chart), 1);
  EXPECT_EQ(S(list.GetLabels()->GetText(2)), u"Fév");
  EXPECT_EQ(error, 60000u);
}

// While its chart is busy (drawn), a series refuses a new source through its
// handle, and a series deleted meanwhile stays alive until the chart is no
// longer busy.
TEST(SeriesList, ABusyChartsSeriesRefuseNewSourcesAndOutliveTheirDeletion) {
  ChartOwner chart(CreateChartObject(1));
  CXSeriesList& list = chart->Series();
  list.AppendValue(1, 5.0);
  list.AppendValue(2, 6.0);
  CXNumericSeries* first = list.GetSeries(1, false);
  ISeriesHandle* handle = first;
  ISeriesHandle* labels = list.GetLabels();
  // AddRef returns the new count, so subtracting 1 gives the count before this call. It is taken
  // before the busy marks, which add a hold of their own.
  const int32_t references = first->AddRef() - 1;
  first->Release();

  chart->BeginBusy();
  chart->BeginBusy();  // nested marks count once
  EXPECT_EQ(handle->SetSourceTexts(u"7;8", nullptr, nullptr), 0);
  EXPECT_EQ(labels->SetSourceTexts(u"a;b", nullptr, nullptr), 0);
  // This drops the list's reference; the busy hold is now what keeps the series alive. The old
  // series 2 becomes number 1, which the later GetSeries(1) calls reach.
  list.DeleteSeries(1);
  EXPECT_EQ(first->AddRef(), 2);  // the chart's busy hold and this one
  first->Release();
  // One of two marks is removed, so the chart is still busy and the next source is refused.
  chart->EndBusy();
  EXPECT_EQ(list.GetSeries(1, false)->SetSourceTexts(u"7;8", nullptr, nullptr), 0);
  // The last mark ends the hold on the deleted series, so neither first nor handle may be used
  // from here on.
  chart->EndBusy();
  EXPECT_EQ(list.GetSeries(1, false)->SetSourceTexts(u"7;8", nullptr, nullptr), 1);
  EXPECT_EQ(references, 1);
}

TEST(SeriesList, ThicknessForEverySeriesFillsTheEmptySlots) {
  CXSeriesList list;
  list.AppendValue(3, 1.0);
  // Unlike auto-refresh for number 0, which makes no series, this creates series 1 and 2 in the
  // slots left empty by storing into series 3.
  ASSERT_EQ(list.SetThickness(0, 4), 1);
  for (int32_t n = 1; n <= 3; ++n) {
    ASSERT_TRUE(list.Exists(n)) << n;
    EXPECT_EQ(list.GetThickness(n), 4) << n;
  }
  EXPECT_EQ(list.GetColor(1), 0xFF9999u);  // made with its palette colour
}

}  // namespace
