// The proxy's chart table and the glue's mapping of script numbers onto
// series, seen inside the component.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/chart.h"
#include "component/chart_proxy.h"
#include "component/font_description.h"
#include "framework/error.h"
#include "functions/chart_functions.h"
#include "functions/functions_table.h"
#include "functions/series_functions.h"
#include "platform/settings.h"
#include "series/missing_value.h"
#include "support/chart_fakes.h"

namespace {

TEST(ChartTable, NamesMeetIgnoringCaseAndAccents) {
  EXPECT_EQ(CXChartTable::HashName(u"Sal"), CXChartTable::HashName(u"Sales"));
  EXPECT_EQ(CXChartTable::HashName(u"\u00e9t\u00e9"), CXChartTable::HashName(u"\u00c9T\u00c9"));
  EXPECT_EQ(CXChartTable::HashName(u""), 0u);

  CXChartTable table;
  EXPECT_FALSE(table.HasBuckets());
  CXChart* const a = reinterpret_cast<CXChart*>(0x10);
  CXChart* const b = reinterpret_cast<CXChart*>(0x20);
  *table.SetAt(u"Sales") = a;
  EXPECT_EQ(table.Find(u"SALES"), a);
  *table.SetAt(u"\u00e9t\u00e9") = b;
  EXPECT_EQ(table.Find(u"\u00c9T\u00c9"), b);
  EXPECT_EQ(table.Find(u"Sal"), nullptr);
  EXPECT_EQ(table.GetCount(), 2);
  // More entries than one node block holds.
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    const char16_t name[] = {u'n', c, 0};
    *table.SetAt(name) = a;
  }
  EXPECT_EQ(table.GetCount(), 28);
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    const char16_t name[] = {u'N', c, 0};
    EXPECT_TRUE(table.RemoveKey(name));
  }
  EXPECT_TRUE(table.RemoveKey(u"sales"));
  EXPECT_FALSE(table.RemoveKey(u"sales"));
  EXPECT_TRUE(table.HasBuckets());
  EXPECT_TRUE(table.RemoveKey(u"ETE"));
  // The last entry frees the bucket array; the next one makes it again.
  EXPECT_FALSE(table.HasBuckets());
  *table.SetAt(u"x") = a;
  EXPECT_TRUE(table.HasBuckets());
}

// Script calls made straight on a proxy of this process, so that the series
// they fill can be read back.
class ChartGlue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors are raised through the chart's own table.
    ASSERT_EQ(gComponentErrorInfo.table, gstErrorDef);
    proxy = static_cast<CXChartProxy*>(CreateChartProxy());
    ASSERT_NE(proxy, nullptr);
    context.vm = &vm;
    context.callHandle = 0x10000;
    proxy->SwapCallContext(&context);
    Run(&StubCreate_sI, {&name, &type});
  }
  void TearDown() override {
    proxy->SwapCallContext(nullptr);
    proxy->DeletingDestructor(1);
    EXPECT_EQ(vm.refs, 0);
  }

  void Run(ScriptHandlerFunction* handler, std::vector<void*> arguments) {
    proxy->GetError()->Reset();
    handler(&context, proxy, arguments.data());
  }
  uint32_t Error() { return proxy->GetError()->GetLevel() == 1 ? 0 : proxy->GetError()->GetIdentifier(); }
  CXSeriesList& Series() { return proxy->FindChart(name)->Series(); }
  double ValueAt(int32_t series, int32_t index) {
    double value = 0;
    EXPECT_EQ(Series().GetValue(series, index, &value), 1) << series << " " << index;
    return value;
  }

  chart_test::FakeVM vm;
  CXCallContext context{};
  CXChartProxy* proxy = nullptr;
  const WCHAR* name = u"Cours";
  int32_t type = 6;
};

TEST_F(ChartGlue, StockValuesGoToFourSeriesAPoint) {
  int32_t point = 2;
  double v[4] = {10, 20, 5, 15};
  Run(&StubStockAddData_sIRRRR, {&name, &point, &v[0], &v[1], &v[2], &v[3]});
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(Series().GetCount(), 8);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_FALSE(Series().Exists(n)) << n;
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(ValueAt(5 + k, 1), v[k]) << k;
  int32_t index = -3;
  Run(&StubStockAddData_sIIRRRR, {&name, &point, &index, &v[3], &v[2], &v[1], &v[0]});
  EXPECT_EQ(ValueAt(5, -3), 15);
  EXPECT_EQ(ValueAt(8, -3), 10);
}

TEST_F(ChartGlue, ScatterPairsColourANewXSeries) {
  int32_t pair = 3;
  double x = 1.5;
  double y = 2.5;
  Run(&StubScatterAddDataXY_sIRR, {&name, &pair, &x, &y});
  EXPECT_EQ(ValueAt(5, 1), 1.5);
  EXPECT_EQ(ValueAt(6, 1), 2.5);
  EXPECT_EQ(Series().GetColor(5), 0x35ABFDu);
  // An X series that exists keeps its colour.
  int32_t colour = 0x123456;
  Run(&StubScatterSeriesColor_sII, {&name, &pair, &colour});
  Run(&StubScatterAddDataXY_sIRR, {&name, &pair, &x, &y});
  EXPECT_EQ(Series().GetColor(5), 0x123456u);
}

TEST_F(ChartGlue, ValuesThatAreNotFiniteAreMissing) {
  int32_t series = 1;
  for (double value : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1.0 / 0.0}) {
    Run(&StubAddData_sIR, {&name, &series, &value});
    EXPECT_EQ(Error(), 0u);
  }
  // Three indexes stored, each holding the missing value.
  EXPECT_EQ(Series().GetHighIndex(), 3);
  for (int32_t index = 1; index <= 3; ++index) {
    double value = 0;
    Series().GetSeries(1, false)->GetValueAt(index, &value);
    EXPECT_TRUE(IsMissingValue(value)) << index;
  }
}

TEST_F(ChartGlue, GettersMakeNoSeries) {
  int32_t series = 9;
  Run(&StubLineThickness_si, {&name, &series});
  Run(&StubAutoRefreshSeries_sI, {&name, &series});
  EXPECT_EQ(Series().GetCount(), 0);
  // A store far past the cap fails cleanly.
  int32_t index = 1 << 30;
  double value = 1;
  Run(&StubAddData_sIIR, {&name, &series, &index, &value});
  EXPECT_EQ(Error(), 60004u);
}

// While a chart is drawn (script code called back by its sources), nothing
// may delete it, draw it again or replace its sources.
TEST_F(ChartGlue, ABusyChartRefusesWhatWouldPullItAway) {
  CXChart* chart = proxy->FindChart(name);
  chart->BeginBusy();
  Run(&StubDeleteAll_s, {&name});
  EXPECT_EQ(Error(), 60015u);
  Run(&StubCreate_sI, {&name, &type});
  EXPECT_EQ(Error(), 60015u);
  Run(&StubDraw_s, {&name});
  EXPECT_EQ(Error(), 60015u);
  const WCHAR* path = u"\\c.bmp";
  Run(&StubSaveBMP_ss, {&name, &path});
  EXPECT_EQ(Error(), 60015u);
  int32_t series = 1;
  int32_t kind = 0;
  Run(&StubSourceSeries_sIi, {&name, &series, &kind});
  EXPECT_EQ(Error(), 60015u);
  // Values still go in.
  double value = 4;
  Run(&StubAddData_sIR, {&name, &series, &value});
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(proxy->FindChart(name), chart);
  chart->EndBusy();
  Run(&StubDeleteAll_s, {&name});
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(proxy->FindChart(name), nullptr);
}

TEST_F(ChartGlue, DeletingAChartByItsOwnName) {
  const WCHAR* own = proxy->FindChart(name)->GetName().GetText();
  EXPECT_TRUE(proxy->DeleteChart(own));
  EXPECT_EQ(proxy->FindChart(name), nullptr);
}

}  // namespace

namespace {

// The font description's two slots, by number; the last release destroys it.
TEST(FontDescription, SlotsByNumberAndDefaults) {
  auto* font = new CXFontDescription();
  EXPECT_EQ(std::u16string(font->m_faceName), u"Arial");
  EXPECT_EQ(font->m_size, 12);
  EXPECT_EQ(font->m_style, 1);
  EXPECT_EQ(font->m_colour, kFontDefaultColour);
  font->SetFace(u"A face name far longer than the thirty-one units it keeps");
  EXPECT_EQ(std::u16string(font->m_faceName).size(), 31u);
  font->m_refCount = 2;
  using Release = int32_t (*)(void*);
  EXPECT_EQ(chart_test::SlotOf<Release>(font, 1)(font), 1);
  EXPECT_EQ(chart_test::SlotOf<Release>(font, 1)(font), 0);  // destroyed here
}

TEST(FontDescription, LogfontFromTheStyleBits) {
  auto* made = new CXFontDescription();
  CXFontDescription& font = *made;
  font.m_size = -INT32_MAX - 1;
  font.m_style = kFontBold | kFontItalic | kFontStrikeOut;
  // The host may hand a face without a terminator.
  for (WCHAR& unit : font.m_faceName) unit = u'x';
  ChartLogFont logfont;
  LogfontFromDescription(font, logfont);
  EXPECT_EQ(logfont.lfWeight, 700);
  EXPECT_EQ(logfont.lfItalic, 1);
  EXPECT_EQ(logfont.lfUnderline, 0);
  EXPECT_EQ(logfont.lfStrikeOut, 1);
  EXPECT_EQ(logfont.lfFaceName[30], u'x');
  EXPECT_EQ(logfont.lfFaceName[31], 0);
  EXPECT_EQ(logfont.lfHeight, 1);  // a size beyond 32 bits of pixels: -(-1)
  font.m_size = 12;
  LogfontFromDescription(font, logfont);
  EXPECT_EQ(logfont.lfHeight, -16);
  made->DeletingDestructor(1);
}

}  // namespace

namespace {

// The environment takes GradientFill from the platform library; a platform
// that hides it leaves the band fallback.
TEST(ChartEnvironment, GradientFillThroughTheLoader) {
  CXChartProxy* proxy = static_cast<CXChartProxy*>(CreateChartProxy());
  ASSERT_NE(proxy, nullptr);
  EXPECT_NE(proxy->Environment().GetGradientFill(), nullptr);
  EXPECT_TRUE(proxy->Environment().IsNotStarted());
  // A start without the host's services answers 0 but counts as started.
  using Start = intptr_t (*)(void*);
  EXPECT_EQ(chart_test::SlotOf<Start>(proxy, 38)(proxy), 0);
  EXPECT_FALSE(proxy->Environment().IsNotStarted());
  EXPECT_EQ(chart_test::SlotOf<Start>(proxy, 39)(proxy), 0);
  proxy->DeletingDestructor(1);

  PlatformHidePlatformExport("GradientFill", TRUE);
  proxy = static_cast<CXChartProxy*>(CreateChartProxy());
  EXPECT_EQ(proxy->Environment().GetGradientFill(), nullptr);
  proxy->DeletingDestructor(1);
  PlatformHidePlatformExport("GradientFill", FALSE);
}

// The program's interface a chart asks for: the current call's, else the
// held one while it is alive.
TEST(ChartEnvironment, CurrentProgram) {
  CXChartProxy* proxy = static_cast<CXChartProxy*>(CreateChartProxy());
  ASSERT_NE(proxy, nullptr);
  CXChartEnvironment& environment = proxy->Environment();
  chart_test::FakeVM held;
  chart_test::FakeVM calling;
  EXPECT_EQ(environment.GetCurrentVM(), nullptr);
  environment.SetHeldVM(&held);
  EXPECT_EQ(held.refs, 1);
  EXPECT_EQ(environment.GetCurrentVM(), &held);
  held.alive = 0;
  EXPECT_EQ(environment.GetCurrentVM(), nullptr);
  CXCallContext context{};
  context.vm = &calling;
  proxy->SwapCallContext(&context);
  EXPECT_EQ(environment.GetCurrentVM(), &calling);
  proxy->SwapCallContext(nullptr);
  environment.SetHeldVM(&held);  // the same one again: still one reference
  EXPECT_EQ(held.refs, 1);
  proxy->DeletingDestructor(1);
  EXPECT_EQ(held.refs, 0);
  EXPECT_EQ(calling.refs, 0);
}

}  // namespace
