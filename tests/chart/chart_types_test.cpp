// Chart types and classes: folding, the factory, the class slots called by
// number, and the type change that replaces a chart's object before a draw.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "chart/chart_table.h"
#include "chart/chart_types.h"
#include "support/chart_fakes.h"

namespace {

using chart::ChartClass;
using chart_test::ChartOwner;
using chart_test::FakeDatabase;
using chart_test::FakePersistence;
using chart_test::FakeTable;
using chart_test::FakeVM;
using chart_test::SlotOf;

TEST(ChartTypes, TheFactoryFoldsTypesOntoTheirClasses) {
  struct Case {
    int32_t type;
    ChartClass chart_class;
    int32_t values_per_point;
    int32_t requested;  // the requested and applied types of the new object
    int32_t applied;
    uint32_t error;
  } cases[] = {
      {0, ChartClass::kPie, 1, 0, 0, 60000},
      {3, ChartClass::kPie, 1, 3, 3, 60000},
      {10, ChartClass::kPie, 1, 10, 10, 60000},
      {17, ChartClass::kPie, 1, 0, 0, 60000},
      {1, ChartClass::kColumn, 1, 1, 1, 60000},
      {4, ChartClass::kColumn, 1, 4, 4, 60000},
      {11, ChartClass::kColumn, 1, 1, 1, 60000},
      {15, ChartClass::kColumn, 1, 1, 1, 60000},
      {2, ChartClass::kCurve, 1, 2, 2, 60000},
      {19, ChartClass::kCurve, 1, 2, 2, 60000},
      {5, ChartClass::kScatter, 2, 5, 5, 60000},
      {22, ChartClass::kScatter, 2, 5, 5, 60000},
      {6, ChartClass::kCandleStick, 4, 6, 6, 60000},
      {7, ChartClass::kBarCharts, 4, 7, 7, 60000},
      {8, ChartClass::kMinMax, 4, 8, 8, 60000},
      {21, ChartClass::kMinMax, 4, 8, 8, 60000},
      {9, ChartClass::kStackedColumn, 1, 9, 9, 60000},
      {12, ChartClass::kStackedColumn, 1, 9, 9, 60000},
      {16, ChartClass::kStackedColumn, 1, 9, 9, 60000},
      // Outside 0-22: a curve whose applied type is the type as given and
      // whose requested type keeps its default, with 60003 pending.
      {23, ChartClass::kCurve, 1, 2, 23, 60003},
      {99, ChartClass::kCurve, 1, 2, 99, 60003},
      {-1, ChartClass::kCurve, 1, 2, -1, 60003},
      {INT_MIN, ChartClass::kCurve, 1, 2, INT_MIN, 60003},
  };
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(c.type));
    ASSERT_NE(chart.chart, nullptr) << c.type;
    EXPECT_EQ(chart->GetChartClass(), c.chart_class) << c.type;
    EXPECT_EQ(chart->GetValuesPerPoint(), c.values_per_point) << c.type;
    EXPECT_EQ(chart->Requested().m_style.type, c.requested) << c.type;
    EXPECT_EQ(chart->Applied().m_style.type, c.applied) << c.type;
    EXPECT_EQ(chart->TakePendingError(), c.error) << c.type;
    EXPECT_EQ(chart->TakePendingError(), 60000u) << c.type;
  }
  EXPECT_EQ(ChartTypeFold(13), 1);
  EXPECT_EQ(ChartTypeFold(20), 2);
  EXPECT_EQ(ChartTypeFold(23), 23);
  EXPECT_EQ(ChartTypeFold(-5), -5);
}

TEST(ChartTypes, ClassSlotsAnswerByNumber) {
  using IntSlot = int32_t (*)(CXChart*);
  using PixelSlot = double (*)(CXChart*, int32_t);
  struct Case {
    int32_t type;
    int32_t bar_slots;  // slot 32 with three series
    int32_t bar_like;   // slot 33
    bool category_ticks;  // slot 14 names the category of the tick
  } cases[] = {{1, 3, 1, true},  {9, 1, 1, true},  {8, 1, 1, true}, {2, 0, 0, true},
               {5, 0, 0, false}, {6, 0, 1, true}, {7, 0, 1, true}};
  using TickLabelSlot = void (*)(CXChart*, int32_t, CXWString*, void*);
  using OverlaySlot = CXChart* (*)(CXChart*);
  using SetOverlaySlot = void (*)(CXChart*, CXChart*);
  ChartOwner curve(CreateChartObject(2));
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(c.type));
    for (int32_t n = 1; n <= 3; ++n) chart->AddData(n, 1.0);
    EXPECT_EQ(SlotOf<IntSlot>(chart.chart, 32)(chart.chart), c.bar_slots) << c.type;
    EXPECT_EQ(SlotOf<IntSlot>(chart.chart, 33)(chart.chart), c.bar_like) << c.type;
    EXPECT_EQ(SlotOf<IntSlot>(chart.chart, 6)(chart.chart), 3) << c.type;
    // Before any drawing the X scale is 0: no value under a pixel.
    EXPECT_EQ(SlotOf<PixelSlot>(chart.chart, 1)(chart.chart, 40), -1.0) << c.type;
    // Undrawn, every tick sits at 0: the label of category 0, or for a
    // scatter chart the X value's text (0, printed without a mask).
    chart->SetCategoryLabel(0, u"Zéro");
    CXWString label(u"old");
    SlotOf<TickLabelSlot>(chart.chart, 14)(chart.chart, 3, &label, nullptr);
    EXPECT_EQ(std::u16string(label.GetText()), c.category_ticks ? u"Zéro" : u"0") << c.type;
    SlotOf<SetOverlaySlot>(chart.chart, 12)(chart.chart, curve.chart);
    EXPECT_EQ(SlotOf<OverlaySlot>(chart.chart, 10)(chart.chart), curve.chart) << c.type;
  }
  // A pie counts its points: from the first to the last category index.
  ChartOwner pie(CreateChartObject(0));
  EXPECT_EQ(SlotOf<IntSlot>(pie.chart, 6)(pie.chart), 0);
  pie->AddDataAt(1, 2, 5.0);
  pie->AddDataAt(1, 6, 5.0);
  EXPECT_EQ(SlotOf<IntSlot>(pie.chart, 6)(pie.chart), 5);
  EXPECT_EQ(SlotOf<PixelSlot>(pie.chart, 1)(pie.chart, 40), -1.0);
  SlotOf<SetOverlaySlot>(pie.chart, 12)(pie.chart, curve.chart);  // a pie has none
  EXPECT_EQ(SlotOf<OverlaySlot>(pie.chart, 10)(pie.chart), nullptr);
  pie->AddDataAt(1, 1, 5.0);
  EXPECT_EQ(SlotOf<IntSlot>(pie.chart, 6)(pie.chart), 6);
  // Legend entries are the categories.
  pie->SetCategoryLabel(3, u"Mars");
  EXPECT_EQ(std::u16string(pie->GetSeriesLabel(3)), u"Mars");
  EXPECT_EQ(pie->NextLegendSeries(0), 1);
  EXPECT_EQ(pie->NextLegendSeries(4), 5);
  EXPECT_EQ(pie->NextLegendSeries(6), -1);
}

TEST(ChartTypes, OverlaysContinueTheLegendAndStopAtACycle) {
  ChartOwner scatter(CreateChartObject(5));
  ChartOwner curve(CreateChartObject(2));
  for (int32_t n = 1; n <= 4; ++n) scatter->AddData(n, 1.0);
  curve->AddData(1, 1.0);
  curve->AddData(2, 1.0);
  curve->Series().SetLabel(2, u"Objectif");
  curve->Series().SetColor(1, 0x0000AA);
  scatter->SetOverlay(curve.chart);
  EXPECT_EQ(scatter->GetSeriesCount(), 6);
  EXPECT_EQ(scatter->GetSeriesOffset(1), 2 + 2);
  EXPECT_EQ(std::u16string(scatter->GetSeriesLabel(6)), u"Objectif");
  EXPECT_EQ(scatter->GetSeriesColor(5), 0x0000AAu);
  // The scatter's entries step by pairs, the curve's one by one.
  std::vector<int32_t> entries;
  for (int32_t n = scatter->NextLegendSeries(0); n > 0 && entries.size() < 10;
       n = scatter->NextLegendSeries(n)) {
    entries.push_back(n);
  }
  EXPECT_EQ(entries, (std::vector<int32_t>{1, 3, 5, 6}));
  // A chain that comes back to a chart already in it ends there.
  curve->SetOverlay(scatter.chart);
  EXPECT_EQ(scatter->GetSeriesCount(), 6);
  EXPECT_EQ(curve->GetSeriesCount(), 6);
  curve->SetOverlay(nullptr);
}

TEST(ChartTypes, ATypeChangeMovesTheChartIntoANewObject) {
  FakeVM vm;
  FakeDatabase database;
  FakePersistence persistence;
  vm.database = &database;
  FakeTable table;
  CXChart* chart = CreateChartObject(1);
  table.held = chart;
  chart->SetName(u"Ventes");
  chart->BindVM(&vm);
  chart->GetDatabase();
  chart->SetPersistence(&persistence);
  chart->AddData(1, 4.0);
  chart->SetCategoryLabel(1, u"Jan");
  chart->SetUserWord(&table);
  chart->HitZones().zones[2] = ChartRect{1, 2, 3, 4};
  chart->SetPendingError(60004);
  chart->SetChecksum(4242);
  chart->SetChangedFlag(1);
  ChartOwner overlay(CreateChartObject(2));
  chart->SetOverlay(overlay.chart);
  CXNumericSeries* series = chart->Series().GetSeries(1, false);
  CXChart* handle_chart = nullptr;
  auto* handle = reinterpret_cast<IChartHandle*>(&handle_chart);
  chart->AttachHandle(handle, &handle_chart);
  chart->SetType(13);

  CXChart* const old_chart = chart;
  ASSERT_TRUE(ChangeChartType(chart, &table));
  ASSERT_NE(chart, old_chart);
  EXPECT_EQ(table.held, chart);
  EXPECT_EQ(handle_chart, chart);
  EXPECT_EQ(chart->GetHandle(), handle);
  EXPECT_EQ(chart->GetChartClass(), ChartClass::kColumn);
  EXPECT_EQ(std::u16string(chart->GetName().GetText()), u"Ventes");
  EXPECT_EQ(chart->Series().GetSeries(1, false), series);
  EXPECT_EQ(std::u16string(chart->Series().GetLabels()->GetText(1)), u"Jan");
  EXPECT_EQ(chart->GetChecksum(), 4242);
  EXPECT_EQ(chart->GetChangedFlag(), 1);
  EXPECT_EQ(chart->GetOverlay(), overlay.chart);
  EXPECT_EQ(chart->HitInfo().GetOwner(), chart);
  // What belongs to the object starts afresh.
  EXPECT_EQ(chart->GetPendingError(), 60000u);
  EXPECT_EQ(chart->GetUserWord(), nullptr);
  const ChartHitZones empty{};
  EXPECT_EQ(std::memcmp(&chart->HitZones(), &empty, sizeof empty), 0);
  // The host objects passed over with one reference each.
  EXPECT_EQ(vm.refs, 1);
  EXPECT_EQ(database.refs, 1);
  EXPECT_EQ(persistence.refs, 1);
  // The draw applies the requested type as the script gave it.
  chart->ApplyRequested();
  EXPECT_EQ(chart->Applied().m_style.type, 13);
  // Drawing again builds nothing.
  CXChart* const drawn = chart;
  ASSERT_TRUE(ChangeChartType(chart, &table));
  EXPECT_EQ(chart, drawn);

  chart->DeletingDestructor(1);
  EXPECT_EQ(handle_chart, nullptr);
  EXPECT_EQ(vm.refs, 0);
  EXPECT_EQ(database.refs, 0);
  EXPECT_EQ(persistence.refs, 0);
}

TEST(ChartTypes, AnUnknownTypeDrawsAsACurveOfType2) {
  CXChart* chart = CreateChartObject(99);
  EXPECT_EQ(chart->TakePendingError(), 60003u);
  CXChart* const old_chart = chart;
  ASSERT_TRUE(ChangeChartType(chart, nullptr));
  EXPECT_NE(chart, old_chart);
  chart->ApplyRequested();
  EXPECT_EQ(chart->Applied().m_style.type, 2);
  EXPECT_EQ(chart->GetChartClass(), ChartClass::kCurve);
  chart->DeletingDestructor(1);
}

TEST(ChartTypes, ABusyChartKeepsItsObjectAndItsSources) {
  ChartOwner chart(CreateChartObject(2));
  chart->SetType(0);
  chart->AddData(1, 3.0);
  CXChart* pointer = chart.chart;
  chart->BeginBusy();
  EXPECT_FALSE(ChangeChartType(pointer, nullptr));
  EXPECT_EQ(pointer, chart.chart);
  EXPECT_EQ(chart->TakePendingError(), 60015u);
  const SourceDescription description{kSourceProgramming, chart.chart, u"1;2", nullptr, nullptr, 0};
  for (int32_t n : {1, -1}) {
    uint32_t error = 60000;
    EXPECT_EQ(chart->SetSeriesSource(n, &description, &error), 0) << n;
    EXPECT_EQ(error, 60015u) << n;
  }
  EXPECT_EQ(chart->Series().GetSeries(1, false)->GetSlotCount(), 3);  // its value stays
  chart->EndBusy();
  // The object that could not change draws with its own class and keeps its
  // applied type, so the next draw tries again.
  chart->ApplyRequested();
  EXPECT_EQ(chart->Applied().m_style.type, 2);
  EXPECT_EQ(chart->Requested().m_style.type, 0);
}

}  // namespace
