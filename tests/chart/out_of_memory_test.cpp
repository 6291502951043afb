// Every allocation made to fail in turn (out_of_memory/allocation_failures.h):
// one script call of each chart function through the host stand-in, over a
// column chart and a pie with series, labels and destinations, and the
// manager and chart handle slots another component calls. A script call
// ends either done, with the answer of a run where nothing failed, or with
// an error raised; a slot answers null or 0. The sanitizer build also sees
// any leak, and the graphics objects are counted after each run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "framework/string_block.h"
#include "host/chart_peer.h"
#include "host/host_controls.h"
#include "masks/percent_text.h"
#include "out_of_memory/allocation_failures.h"
#include "platform/core.h"
#include "platform/gdi.h"
#include "platform/settings.h"
#include "support/chart_component.h"
#include "support/chart_peer_fixture.h"
#include "support/scratch_file_root.h"

namespace chart_test {
namespace {

using host::ChartPeer;

// The charts every case starts from: a column chart drawn into a picture
// control and a pie drawn into a bitmap file.
constexpr const char16_t* kColumns = u"Ventes";
constexpr const char16_t* kPie = u"Camembert";

struct Step {
  const char16_t* name;
  std::vector<HostValue> arguments;
};

struct FunctionCall {
  const char16_t* name;
  std::vector<HostValue> arguments;
  // Calls made first, with nothing failing.
  std::vector<Step> before;
  // The parameter texts go through the XML component's document object.
  bool needsXML = false;
  // A run that claims success drew the same picture and wrote the same files.
  bool draws = false;
};

const Step kDrawColumns{u"grDraw", {T(kColumns)}};

// Values of which one is written with more digits than a number usually has.
constexpr const char16_t* kLongNumbers =
    u"12;7.000000000000000000000000000000000000000000000000000000000000000000000000000001;3";

const std::vector<FunctionCall>& EveryFunction() {
  static const std::vector<FunctionCall> calls = {
      {u"grCreate", {T(u"Nouveau"), N(1)}, {}},
      {u"grCreate", {T(kColumns), N(2), B(true)}, {}},
      {u"grType", {T(kColumns), N(2)}, {}},
      {u"grType", {T(kColumns)}, {}},
      {u"grTitle", {T(kColumns), T(u"Chiffre d'affaires")}, {}},
      {u"grTitle", {T(kColumns), T(u"Titre"), N(2)}, {}},
      {u"grDestinationControl", {T(kColumns), HostValue::Control(u"IMG2")}, {}},
      {u"grAddData", {T(kColumns), N(1), N(9), R(4.5)}, {}},
      {u"grAddData", {T(kColumns), N(3), R(4.5)}, {}},
      {u"grSeriesColor", {T(kColumns), N(1), N(0x123456)}, {}},
      {u"grSeriesLabel", {T(kColumns), N(2), T(u"Nord")}, {}},
      {u"grCategoryLabel", {T(kColumns), N(4), T(u"Avril")}, {}},
      {u"grLabel", {T(kColumns), N(0), B(true)}, {}},
      {u"grLegend", {T(kColumns), N(1)}, {}},
      {u"grGridLines", {T(kColumns), B(true), N(2)}, {}},
      {u"grAxisTitle", {T(kColumns), T(u"Euros"), N(2)}, {}},
      {u"grGraduate", {T(kColumns), R(5.0), N(2)}, {}},
      {u"grColumnSpacing", {T(kColumns), N(4)}, {}},
      {u"grRaised", {T(kColumns), N(6)}, {}},
      {u"grScatterLinkPoint", {T(kColumns), B(true)}, {}},
      {u"grScatterPointSize", {T(kColumns), N(4)}, {}},
      {u"grScatterAddDataXY", {T(kColumns), N(1), N(2), R(1.0), R(2.0)}, {}},
      {u"grDraw", {T(kColumns)}, {}, false, true},
      {u"grDraw", {T(kPie)}, {}, false, true},
      {u"grDeleteSeries", {T(kColumns), N(1)}, {}},
      {u"grDeleteSeries", {T(kColumns)}, {}},
      {u"grDeleteAll", {T(kColumns)}, {kDrawColumns}},
      {u"grClearPict", {T(kColumns)}, {kDrawColumns}, false, true},
      {u"grPiePullOut", {T(kPie), N(2), N(30)}, {}},
      {u"grCreateFont", {N(3), N(12), N(2), T(u"Arial"), N(0xFF)}, {}},
      {u"grTitleFont", {T(kColumns), N(3)}, {{u"grCreateFont", {N(3), N(-24), N(8), T(u"Arial")}}}},
      {u"grAxisTitleFont", {T(kColumns), N(3)}, {{u"grCreateFont", {N(3), N(12), N(0), T(u"Arial")}}}},
      {u"grLegendFont", {T(kColumns), N(3)}, {{u"grCreateFont", {N(3), N(12), N(0), T(u"Arial")}}}},
      {u"grLabelFont", {T(kColumns), N(3)}, {{u"grCreateFont", {N(3), N(12), N(0), T(u"Arial")}}}},
      {u"grOrigin", {T(kColumns), R(1.0), R(2.0), N(7)}, {}},
      {u"grExist", {T(kColumns)}, {}},
      {u"grIncreaseData", {T(kColumns), N(1), N(2), R(1.5)}, {}},
      {u"grStockAddData", {T(kColumns), N(1), N(2), R(1), R(4), R(0.5), R(3)}, {}},
      {u"grSmoothing", {T(kColumns), B(true)}, {}},
      {u"grDestinationBMP", {T(kColumns), T(u"\\Images\\ventes.bmp")}, {}},
      {u"grSaveBMP", {T(kColumns), T(u"\\Images\\copie.bmp")}, {kDrawColumns}, false, true},
      {u"grSaveBMP", {T(kPie), T(u"\\Images\\camembert.png")}, {{u"grDraw", {T(kPie)}}}, false, true},
      {u"grGradient", {T(kColumns), B(true)}, {}},
      {u"grOrientation", {T(kColumns), N(1), N(1), N(5)}, {}},
      {u"grScatterSeriesLabel", {T(kColumns), N(1), T(u"Points")}, {}},
      {u"grScatterSeriesColor", {T(kColumns), N(1), N(0xFF)}, {}},
      {u"grMask", {T(kColumns), N(1), T(u"# ##0,00")}, {}},
      {u"grLineThickness", {T(kColumns), N(2), N(3)}, {}},
      {u"grLineThickness", {T(kColumns), N(2)}, {}},
      {u"grSaveParameter", {T(kColumns)}, {}, true},
      {u"grLoadParameter",
       {T(kColumns), T(u"<Kalder_Graphe><Type>2</Type><Titre>Neuf</Titre></Kalder_Graphe>")},
       {},
       true},
      {u"grAutoRefreshSeries", {T(kColumns), N(1), B(true)}, {}},
      {u"grAutoRefreshSeries", {T(kColumns), N(1)}, {}},
      {u"grSourceSeries", {T(kColumns), N(1), N(0), T(u"1;2;3;4")}, {}},
      {u"grOverlayChart", {T(kColumns), T(u"Courbe")}, {{u"grCreate", {T(u"Courbe"), N(2)}}}},
      {u"grInfoXY", {T(kColumns), N(0), N(100), N(300)}, {kDrawColumns}},
      {u"grInfoXY", {T(kColumns), N(1)}, {kDrawColumns, {u"grInfoXY", {T(kColumns), N(0), N(100), N(300)}}}},
      {u"grSourceCategoryLabel", {T(kColumns), N(0), T(u"a;b;c")}, {}},
      {u"grAutoRefreshCategoryLabel", {T(kColumns), B(true)}, {}},
      {u"grAutoRefreshCategoryLabel", {T(kColumns)}, {}},
      {u"grInfoX", {T(kColumns), N(100)}, {kDrawColumns}},
      {u"grColor", {T(kColumns), N(2), N(0x123456)}, {}},
      {u"grColor", {T(kColumns), N(2)}, {}},
      // Draws whose lists grow as they go: an overlay chain, the category
      // totals of stacked columns, a number text longer than the usual.
      {u"grDraw",
       {T(kColumns)},
       {{u"grCreate", {T(u"Courbe"), N(2)}},
        {u"grAddData", {T(u"Courbe"), N(1), N(2), R(15.0)}},
        {u"grOverlayChart", {T(kColumns), T(u"Courbe")}}},
       false,
       true},
      {u"grDraw", {T(kColumns)}, {{u"grType", {T(kColumns), N(9)}}}, false, true},
      {u"grDraw", {T(kColumns)}, {{u"grSourceSeries", {T(kColumns), N(1), N(0), T(kLongNumbers)}}}, false, true},
  };
  return calls;
}

std::string Describe(const FunctionCall& call) {
  return host::UTF16ToUTF8(call.name) + "/" + std::to_string(call.arguments.size());
}

class OutOfMemoryCharts : public ChartComponent {
 protected:
  void SetUp() override {
    ChartComponent::SetUp();
    h.AddControl(u"IMG", host::kControlKindPicture);
    h.AddControl(u"IMG2", host::kControlKindPicture);
    // The component's own code fails on a throwing new as on every other:
    // none may reach a slot.
    throwing_new.emplace(reinterpret_cast<const void*>(GetProcAddressA(component->Module(), "DllMain")));
  }
  void TearDown() override {
    throwing_new.reset();
    DeleteCharts();
    ChartComponent::TearDown();
    StopXMLDocuments();
  }

  void DeleteCharts() {
    for (const char16_t* name : {kColumns, kPie, u"Nouveau", u"Courbe"}) component->Call(u"grDeleteAll", {T(name)});
  }

  // Fresh charts: two series of four columns with their labels in a control,
  // a pie of three sectors saved to a bitmap at each draw.
  void Prepare(const std::vector<Step>& before) {
    DeleteCharts();
    files.Clear();
    ClearControl();
    ASSERT_EQ(ErrorOf(u"grCreate", {T(kColumns), N(1)}), 0u);
    ASSERT_EQ(ErrorOf(u"grTitle", {T(kColumns), T(u"Ventes")}), 0u);
    for (int32_t series = 1; series <= 2; ++series) {
      ASSERT_EQ(ErrorOf(u"grSeriesLabel", {T(kColumns), N(series), T(series == 1 ? u"Est" : u"Ouest")}), 0u);
      for (int32_t category = 1; category <= 4; ++category)
        ASSERT_EQ(ErrorOf(u"grAddData", {T(kColumns), N(series), N(category), R(series * 10.0 + category)}), 0u);
    }
    for (int32_t category = 1; category <= 4; ++category) {
      const std::u16string label = u"Mois " + std::u16string(1, static_cast<char16_t>(u'0' + category));
      ASSERT_EQ(ErrorOf(u"grCategoryLabel", {T(kColumns), N(category), T(label.c_str())}), 0u);
    }
    ASSERT_EQ(ErrorOf(u"grLegend", {T(kColumns), N(1)}), 0u);
    ASSERT_EQ(ErrorOf(u"grLabel", {T(kColumns), N(0), B(true)}), 0u);
    ASSERT_EQ(ErrorOf(u"grAxisTitle", {T(kColumns), T(u"Euros"), N(2)}), 0u);
    ASSERT_EQ(ErrorOf(u"grDestinationControl", {T(kColumns), HostValue::Control(u"IMG")}), 0u);

    ASSERT_EQ(ErrorOf(u"grCreate", {T(kPie), N(0)}), 0u);
    int32_t category = 1;
    for (double value : {1.0, 1.0, 2.0}) ASSERT_EQ(ErrorOf(u"grAddData", {T(kPie), N(1), N(category++), R(value)}), 0u);
    ASSERT_EQ(ErrorOf(u"grLabel", {T(kPie), N(1), B(true)}), 0u);
    ASSERT_EQ(ErrorOf(u"grDestinationBMP", {T(kPie), T(u"\\Images\\camembert.bmp")}), 0u);
    for (const Step& step : before) ASSERT_TRUE(Call(step.name, step.arguments).called);
  }

  // Black, which no chart here draws in full: a draw that left part of the
  // control alone shows.
  void ClearControl() {
    host::HostControl& control = h.FindControl(u"IMG").Control();
    PatBlt(control.GetDrawingDC(), 0, 0, host::HostControl::kDefaultWidth, host::HostControl::kDefaultHeight,
           BLACKNESS);
  }

  // The picture control's pixels and the files written.
  std::string Picture() {
    host::HostControl& control = h.FindControl(u"IMG").Control();
    std::string picture;
    for (int y = 0; y < host::HostControl::kDefaultHeight; ++y)
      for (int x = 0; x < host::HostControl::kDefaultWidth; ++x) picture += std::to_string(control.Pixel(x, y)) + ",";
    return picture + files.Contents();
  }

  ScratchFileRoot files;
  std::optional<FailingThrowingNewIn> throwing_new;
};

class OutOfMemoryCalls : public OutOfMemoryCharts, public ::testing::WithParamInterface<size_t> {};

TEST_P(OutOfMemoryCalls, EndsDoneOrWithAnError) {
  const FunctionCall& call = EveryFunction()[GetParam()];
  SCOPED_TRACE(Describe(call));
  if (call.needsXML) ServeXMLDocuments();
  Prepare(call.before);
  const host::CallResult expected = Call(call.name, call.arguments);
  ASSERT_TRUE(expected.called) << host::UTF16ToUTF8(expected.failure);
  const uint32_t expected_error = expected.hasError ? expected.error.identifier : 0;
  const int expected_objects = PlatformGdiObjectCount();
  const std::string expected_picture = call.draws ? Picture() : std::string();
  std::set<uint32_t> errors;
  const int runs = RunWithFailingAllocations(
      [&](FailureMode mode, int nth) {
        const host::CallResult r = component->Call(call.name, call.arguments);
        if (!r.called) return false;  // the host itself ran out before the call
        UncountedAllocations checking;
        EXPECT_EQ(PlatformGdiObjectCount(), expected_objects)
            << "graphics objects left after the run failing allocation " << nth
            << (mode == FailureMode::kOnlyNth ? " alone" : " on");
        const uint32_t error = r.hasError ? r.error.identifier : 0;
        if (error == expected_error) {
          EXPECT_EQ(r.value, expected.value) << "an answer that claims success is the full one (allocation "
                                             << nth << (mode == FailureMode::kOnlyNth ? " alone): " : " on): ")
                                             << host::UTF16ToUTF8(r.value.text);
          if (call.draws) {
            EXPECT_TRUE(Picture() == expected_picture)
                << "a draw that claims success drew the whole picture (allocation " << nth
                << (mode == FailureMode::kOnlyNth ? " alone)" : " on)");
          }
          return r.value == expected.value;
        }
        errors.insert(error);
        EXPECT_NE(error, 0u) << "a call that was not done raises an error (allocation " << nth
                             << (mode == FailureMode::kOnlyNth ? " alone)" : " on)");
        return false;
      },
      [&] { Prepare(call.before); });
  EXPECT_GE(runs, 2);
  for (uint32_t error : errors) {
    EXPECT_TRUE(error == kStringStatusOutOfMemory || (error >= 60000 && error <= 60040))
        << "error " << error << " is neither the framework's out-of-memory status nor the component's";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, OutOfMemoryCalls, ::testing::Range<size_t>(0, EveryFunction().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = std::to_string(info.param) + "_" + Describe(EveryFunction()[info.param]);
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A parameter text whose reading runs out of memory applies nothing: the
// chart draws as before the call, and a call that claims success draws as a
// load where nothing failed. Every kind of element is there: integers,
// booleans, the title and a font element.
TEST_F(OutOfMemoryCharts, LoadedParametersApplyWholeOrNotAtAll) {
  ServeXMLDocuments();
  const std::vector<HostValue> load = {
      T(kColumns),
      T(u"<Kalder_Graphe><Type>2</Type><Titre>Neuf</Titre><PositionTitre>4</PositionTitre>"
        u"<PosLegende>2</PosLegende><Degrade>1</Degrade><QuadrillageY>1</QuadrillageY>"
        u"<PoliceTitre><lfHeight>-20</lfHeight><lfWeight>700</lfWeight><lfFaceName>Arial</lfFaceName>"
        u"</PoliceTitre><CouleurTitre>255</CouleurTitre></Kalder_Graphe>")};
  auto drawn = [&] {
    ClearControl();
    EXPECT_EQ(ErrorOf(u"grDraw", {T(kColumns)}), 0u);
    return Picture();
  };
  Prepare({});
  const std::string before = drawn();
  Prepare({});
  ASSERT_EQ(ErrorOf(u"grLoadParameter", load), 0u);
  const std::string after = drawn();
  ASSERT_FALSE(before == after);
  int failures = 0;
  RunWithFailingAllocations(
      [&](FailureMode mode, int nth) {
        const host::CallResult r = component->Call(u"grLoadParameter", load);
        UncountedAllocations checking;
        const bool done = r.called && !r.hasError && r.value == B(true);
        if (!done) {
          ++failures;
          EXPECT_TRUE(r.hasError) << "a text that did load answers False without an error (allocation " << nth
                                  << (mode == FailureMode::kOnlyNth ? " alone)" : " on)");
        }
        EXPECT_TRUE(drawn() == (done ? after : before))
            << (done ? "a load that claims success applied part of the text"
                     : "a load that failed changed the chart")
            << " (allocation " << nth << (mode == FailureMode::kOnlyNth ? " alone)" : " on)");
        return done;
      },
      [&] { Prepare({}); });
  EXPECT_GT(failures, 0);
}

// Percent texts pad the fraction: with memory gone the padding must end
// (the pie's percent labels hung on it).
TEST(OutOfMemoryTexts, PercentTextsEndWhateverFails) {
  for (const auto& [value, percent] : {std::pair{u"0.5", u"50"}, std::pair{u"0.125", u"12.5"},
                                       std::pair{u"3", u"300"}, std::pair{u"-0.0", u"-0"}}) {
    SCOPED_TRACE(host::UTF16ToUTF8(value));
    RunWithFailingAllocations([&](FailureMode, int) {
      const CXWString text = chart::PercentText(value);
      UncountedAllocations checking;
      return std::u16string(text.GetText()) == percent;
    });
  }
}

// ---- the manager and chart handle slots another component calls ----

class OutOfMemoryPeers : public WithChartPeer<OutOfMemoryCharts> {
 protected:
  void TearDown() override {
    ReleaseHandle();
    WithChartPeer::TearDown();
  }

  // Fresh charts, and the column chart's handle.
  void PrepareHandle() {
    ReleaseHandle();
    Prepare({});
    handle = ChartPeer::FindChart(manager, kColumns);
    ASSERT_NE(handle, nullptr);
  }
  void ReleaseHandle() {
    if (handle != nullptr) ChartPeer::ReleaseChart(manager, handle);
    handle = nullptr;
  }

  void* handle = nullptr;
};

// A chart made, or null and no chart of the name.
TEST_F(OutOfMemoryPeers, CreateChartAnswersAChartOrNull) {
  const int objects = PlatformGdiObjectCount();
  const int runs = RunWithFailingAllocations([&](FailureMode, int) {
    void* created = ChartPeer::CreateChart(manager, u"Peer", 1);
    UncountedAllocations checking;
    EXPECT_EQ(PlatformGdiObjectCount(), objects);
    if (created == nullptr) {
      EXPECT_EQ(Value(u"grExist", {T(u"Peer")}), B(false)) << "a chart nobody holds";
      return false;
    }
    EXPECT_EQ(ChartPeer::Name(created), u"Peer");
    EXPECT_EQ(ChartPeer::IsOwner(created), 1);
    EXPECT_EQ(ChartPeer::ReleaseChart(manager, created), 0);
    EXPECT_EQ(Value(u"grExist", {T(u"Peer")}), B(false));
    return true;
  });
  EXPECT_GT(runs, 2);
}

// A series added and answered, or null and the series unchanged.
TEST_F(OutOfMemoryPeers, AddSourceSeriesAnswersTheSeriesOrNull) {
  PrepareHandle();
  const int count = ChartPeer::SeriesCount(handle);
  const int runs = RunWithFailingAllocations(
      [&](FailureMode, int) {
        void* series = ChartPeer::AddSourceSeries(handle, count, 0, u"1;2;3");
        UncountedAllocations checking;
        if (series == nullptr) {
          EXPECT_EQ(ChartPeer::SeriesCount(handle), count) << "a series added but not answered";
          return false;
        }
        EXPECT_EQ(ChartPeer::SeriesCount(handle), count + 1);
        EXPECT_EQ(ChartPeer::SourceText1(series), u"1;2;3");
        ChartPeer::SeriesRelease(series);
        return true;
      },
      [&] { PrepareHandle(); });
  EXPECT_GT(runs, 2);
}

// A new source that could not be made whole leaves the series as it was: its
// source kind and text, and its values and labels as the next draw shows
// them; a series the call would have made is not there.
TEST_F(OutOfMemoryPeers, AFailedSourceLeavesTheSeriesAsItWas) {
  struct SourceCase {
    const char* what;
    int32_t series;  // 0: the category labels
    std::vector<HostValue> arguments;
    std::vector<Step> before;
  };
  const std::vector<HostValue> new_values = {T(kColumns), N(1), N(0), T(u"1;2;3;4")};
  const SourceCase cases[] = {
      {"values given one by one", 1, new_values, {}},
      {"a source text drawn", 1, new_values,
       {{u"grSourceSeries", {T(kColumns), N(1), N(0), T(u"7;8;9")}}, kDrawColumns}},
      {"a source text not drawn yet", 2, {T(kColumns), N(2), N(0), T(u"1;2;3;4")},
       {{u"grSourceSeries", {T(kColumns), N(2), N(0), T(u"7;8;9")}}}},
      {"a series still to make", 3, {T(kColumns), N(3), N(0), T(u"1;2;3;4")}, {}},
      {"labels given one by one", 0, {T(kColumns), N(0), T(u"a;b;c")}, {}},
  };
  // The source kind and text of the series, or -1 when there is none.
  auto source_of = [&](int32_t series) {
    void* object = series == 0 ? ChartPeer::CategoryLabels(handle) : ChartPeer::GetSeries(handle, series - 1);
    if (object == nullptr) return std::pair<int32_t, std::u16string>{-1, u""};
    std::pair<int32_t, std::u16string> source{ChartPeer::SourceKind(object), ChartPeer::SourceText1(object)};
    ChartPeer::SeriesRelease(object);
    return source;
  };
  for (const SourceCase& source_case : cases) {
    SCOPED_TRACE(source_case.what);
    const char16_t* function = source_case.series == 0 ? u"grSourceCategoryLabel" : u"grSourceSeries";
    auto prepare = [&] {
      PrepareHandle();
      for (const Step& step : source_case.before) ASSERT_TRUE(Call(step.name, step.arguments).called);
    };
    prepare();
    const auto source_before = source_of(source_case.series);
    const int count_before = ChartPeer::SeriesCount(handle);
    ClearControl();
    ASSERT_EQ(ErrorOf(u"grDraw", {T(kColumns)}), 0u);
    const std::string picture_before = Picture();
    int failures = 0;
    RunWithFailingAllocations(
        [&](FailureMode mode, int nth) {
          const host::CallResult r = component->Call(function, source_case.arguments);
          UncountedAllocations checking;
          if (r.called && !r.hasError) return true;
          ++failures;
          EXPECT_EQ(source_of(source_case.series), source_before) << "allocation " << nth;
          EXPECT_EQ(ChartPeer::SeriesCount(handle), count_before) << "allocation " << nth;
          ClearControl();
          EXPECT_EQ(ErrorOf(u"grDraw", {T(kColumns)}), 0u);
          EXPECT_TRUE(Picture() == picture_before)
              << "the series drawn after the failure differ (allocation " << nth
              << (mode == FailureMode::kOnlyNth ? " alone)" : " on)");
          return false;
        },
        prepare);
    EXPECT_GT(failures, 0);
  }
}

// The draw slot answers nothing: whatever fails, it leaves no object behind
// and the next draw, with nothing failing, draws the whole chart.
TEST_F(OutOfMemoryPeers, DrawLeavesNothingBehind) {
  PrepareHandle();
  ChartPeer::Draw(handle, h.VM());
  const int objects = PlatformGdiObjectCount();
  const std::string expected = Picture();
  const int runs = RunWithFailingAllocations(
      [&](FailureMode, int) {
        ChartPeer::Draw(handle, h.VM());
        UncountedAllocations checking;
        EXPECT_EQ(PlatformGdiObjectCount(), objects);
        ClearControl();
        ChartPeer::Draw(handle, h.VM());
        EXPECT_TRUE(Picture() == expected) << "a failed draw left the chart unable to draw";
        return true;
      },
      [&] { PrepareHandle(); });
  EXPECT_GT(runs, 2);
}

}  // namespace
}  // namespace chart_test
