// Another component's use of the charts: the factory, the manager, chart
// handles and series, all called by raw slot number through the host's peer
// client.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_records.h"
#include "framework/error.h"
#include "framework/ref_holder.h"
#include "framework/value.h"
#include "host/chart_peer.h"
#include "host/host.h"
#include "host/property_value.h"
#include "support/chart_component.h"
#include "support/chart_peer_fixture.h"

namespace {

using chart_test::B;
using chart_test::ChartComponent;
using chart_test::N;
using chart_test::R;
using chart_test::T;
using host::ChartPeer;

using ChartPeers = chart_test::WithChartPeer<ChartComponent>;

TEST_F(ChartPeers, CreatedChartsTakeFreeNamesAndOwningHandlesDeleteThem) {
  void* first = ChartPeer::CreateChart(manager, u"Sales", 1);
  void* second = ChartPeer::CreateChart(manager, u"Sales", 1);
  void* third = ChartPeer::CreateChart(manager, u"Sales", 2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(ChartPeer::Name(first), u"Sales");
  EXPECT_EQ(ChartPeer::Name(second), u"Sales_1");
  EXPECT_EQ(ChartPeer::Name(third), u"Sales_2");
  EXPECT_EQ(ChartPeer::IsOwner(first), 1);
  EXPECT_EQ(Value(u"grExist", {T(u"Sales_1")}), B(true));
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, second), 0);
  EXPECT_EQ(Value(u"grExist", {T(u"Sales_1")}), B(false));
  // A handle released by its own slot leaves the chart, which forgets it.
  EXPECT_EQ(ChartPeer::HandleRelease(third), 0);
  EXPECT_EQ(Value(u"grExist", {T(u"Sales_2")}), B(true));
  EXPECT_EQ(ErrorOf(u"grDeleteAll", {T(u"Sales_2")}), 0u);
  // Deleted by a script, the chart leaves its handle detached.
  EXPECT_EQ(ErrorOf(u"grDeleteAll", {T(u"Sales")}), 0u);
  EXPECT_EQ(ChartPeer::IsAttached(first), 0);
  EXPECT_EQ(ChartPeer::Name(first), u"");
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, first), 0);
}

TEST_F(ChartPeers, FoundChartsGetNonOwningHandles) {
  ASSERT_EQ(ErrorOf(u"grCreate", {T(u"Ventes"), N(1)}), 0u);
  EXPECT_EQ(ChartPeer::FindChart(manager, u"Absent"), nullptr);
  void* handle = ChartPeer::FindChart(manager, u"Ventes");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ChartPeer::FindChart(manager, u"Ventes"), handle);  // the chart's one handle
  EXPECT_EQ(ChartPeer::IsOwner(handle), 0);
  // The grType change replaces the chart object; the handle follows it.
  ASSERT_EQ(ErrorOf(u"grType", {T(u"Ventes"), N(2)}), 0u);
  ErrorOf(u"grDraw", {T(u"Ventes")});
  EXPECT_EQ(ChartPeer::Name(handle), u"Ventes");
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 1);
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
  EXPECT_EQ(Value(u"grExist", {T(u"Ventes")}), B(true));
}

// A second program has a proxy and charts of its own. A handle of one of
// its charts released through the first program's manager is only
// released: neither that chart nor a chart of the same name in the first
// program goes.
TEST_F(ChartPeers, ReleasingAnotherProgramsHandleDeletesNothing) {
  host::ScriptProgram program(*component);
  ASSERT_TRUE(program.IsStarted());
  h.Program().chartProxy = program.Proxy();
  void* other_manager = peer->Manager(h.VM(), nullptr, false);
  h.Program().chartProxy = component->Proxy();
  ASSERT_NE(other_manager, nullptr);
  ASSERT_NE(other_manager, manager);
  auto exists_there = [&](const char16_t* name) {
    return program.Call(u"grExist", {T(name)}).value == B(true);
  };
  struct Case {
    const char16_t* name;
    bool here_too;  // the first program has a chart of that name
    int32_t extra_references;
  } cases[] = {{u"Sales", true, 0}, {u"Solo", false, 0}, {u"Ventes", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(host::UTF16ToUTF8(c.name));
    void* mine = c.here_too ? ChartPeer::CreateChart(manager, c.name, 1) : nullptr;
    void* theirs = ChartPeer::CreateChart(other_manager, c.name, 1);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(ChartPeer::Name(theirs), c.name);
    for (int32_t i = 0; i < c.extra_references; ++i) ChartPeer::HandleAddRef(theirs);
    EXPECT_EQ(ChartPeer::ReleaseChart(manager, theirs), c.extra_references);
    EXPECT_TRUE(exists_there(c.name));
    EXPECT_EQ(Value(u"grExist", {T(c.name)}), B(c.here_too));
    if (c.extra_references > 0) {
      EXPECT_EQ(ChartPeer::IsAttached(theirs), 1);
      EXPECT_EQ(ChartPeer::ReleaseChart(other_manager, theirs), 0);
      EXPECT_FALSE(exists_there(c.name));  // its own manager deletes it
    }
    if (mine != nullptr) {
      EXPECT_EQ(ChartPeer::IsAttached(mine), 1);
      EXPECT_EQ(ChartPeer::ReleaseChart(manager, mine), 0);
    }
  }
  // The second program's charts, handles released, are still its own.
  void* found = ChartPeer::FindChart(other_manager, u"Sales");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(ChartPeer::IsOwner(found), 0);
  EXPECT_EQ(ChartPeer::ReleaseChart(other_manager, found), 0);
  EXPECT_TRUE(exists_there(u"Sales"));
  ChartPeer::ManagerRelease(other_manager);
}

TEST_F(ChartPeers, HandleEdgeCases) {
  void* handle = ChartPeer::CreateChart(manager, u"Zones", 1);
  ASSERT_NE(handle, nullptr);
  int32_t rect[4] = {1, 2, 3, 4};
  EXPECT_EQ(ChartPeer::HitZone(handle, 0, 0, 9, rect), 9);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), std::vector<int32_t>(4, 0));
  int32_t other[4] = {1, 2, 3, 4};
  EXPECT_EQ(ChartPeer::HitZone(handle, 0, 0, -7, other), -7);
  EXPECT_EQ(other[0], 0);
  int32_t flags[4] = {7, 7, 7, 7};
  EXPECT_EQ(ChartPeer::GetShowFlags(handle, flags, 3), 0);
  EXPECT_EQ(flags[0], 7);
  EXPECT_EQ(ChartPeer::GetShowFlags(handle, flags, 4), 1);
  EXPECT_EQ(ChartPeer::SetTitle(handle, 10, u"x"), 0);
  EXPECT_EQ(ChartPeer::SetTitle(handle, 0, u"Titre"), 1);
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
}

// A block getter is given a block of the caller's own, whose size word
// says how much it knows; it answers the chart's own block in its place.
template <class Block>
Block* ChartBlock(void* handle, int32_t slot) {
  Block mine{};
  mine.size = sizeof(Block);
  Block* place = &mine;
  if (ChartPeer::GetBlock(handle, slot, reinterpret_cast<void**>(&place)) != 1) return nullptr;
  return place;
}

// Copies the chart's block of the getter slot, changes the copy and writes
// it back through the next slot; answers the chart's block (null when
// either slot refused).
template <class Block, class Change>
Block* RewriteBlock(void* handle, int32_t slot, Change change) {
  Block* own = ChartBlock<Block>(handle, slot);
  if (own == nullptr) return nullptr;
  Block copy = *own;
  change(copy);
  return ChartPeer::SetBlock(handle, slot + 1, &copy) == 1 ? own : nullptr;
}

// The blocks, titles and show flags a peer writes through the handle are the
// chart's requested settings; the getters hand out the chart's own blocks.
TEST_F(ChartPeers, BlocksTitlesAndShowFlagsWriteTheRequestedSettings) {
  void* handle = ChartPeer::CreateChart(manager, u"Blocs", 1);
  ASSERT_NE(handle, nullptr);
  ChartStyleBlock* style = RewriteBlock<ChartStyleBlock>(handle, 28, [](ChartStyleBlock& b) {
    b.type = 2;
    b.legendPosition = 3;
  });
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->legendPosition, 3);
  ErrorOf(u"grDraw", {T(u"Blocs")});  // the drawing makes the type change
  EXPECT_EQ(Value(u"grType", {T(u"Blocs")}), N(2));
  style = ChartBlock<ChartStyleBlock>(handle, 28);  // the new chart object's block
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->legendPosition, 3);

  ChartAxisBlock* axis = RewriteBlock<ChartAxisBlock>(handle, 26, [](ChartAxisBlock& b) {
    b.yBoundsGiven = 1;
    b.yMaximum = 250.0;
  });
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->yMaximum, 250.0);
  Chart3DBlock* depth = RewriteBlock<Chart3DBlock>(handle, 30, [](Chart3DBlock& b) { b.word4 = 7; });
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->word4, 7);

  ChartFontRecord mine{};
  mine.size = sizeof(ChartFontRecord);
  ChartFontRecord* font = &mine;
  EXPECT_EQ(ChartPeer::GetFont(handle, 4, reinterpret_cast<void**>(&font)), 0);
  ASSERT_EQ(ChartPeer::GetFont(handle, 2, reinterpret_cast<void**>(&font)), 1);
  ChartFontRecord new_font = *font;
  new_font.font.lfHeight = -30;
  EXPECT_EQ(ChartPeer::SetFont(handle, 4, &new_font), 0);
  ASSERT_EQ(ChartPeer::SetFont(handle, 2, &new_font), 1);
  EXPECT_EQ(font->font.lfHeight, -30);

  ASSERT_EQ(ChartPeer::SetTitle(handle, 0, u"Titre"), 1);
  EXPECT_EQ(ChartPeer::Title(handle, 0), u"Titre");
  EXPECT_EQ(ChartPeer::Title(handle, 10), u"");
  const int32_t flags[4] = {1, 0, 1, 0};
  EXPECT_EQ(ChartPeer::SetShowFlags(handle, flags, 3), 0);
  ASSERT_EQ(ChartPeer::SetShowFlags(handle, flags, 4), 1);
  int32_t read[4] = {};
  ASSERT_EQ(ChartPeer::GetShowFlags(handle, read, 4), 1);
  EXPECT_EQ(std::vector<int32_t>(read, read + 4), std::vector<int32_t>(flags, flags + 4));
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
}

// Series made by the manager take slots of a chart, and leave them by handle
// or by index; text series become the category labels.
TEST_F(ChartPeers, SeriesSlotsAndCategoryLabels) {
  void* handle = ChartPeer::CreateChart(manager, u"Slots", 1);
  ASSERT_NE(handle, nullptr);
  void* first = ChartPeer::NewNumericSeries(manager);
  void* second = ChartPeer::NewNumericSeries(manager);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(ChartPeer::ReplaceSeries(handle, 0, first), 1);
  ASSERT_EQ(ChartPeer::ReplaceSeries(handle, 2, second), 1);
  EXPECT_EQ(ChartPeer::SeriesCount(handle), 3);
  void* held = ChartPeer::GetSeries(handle, 2);
  EXPECT_EQ(held, second);
  ChartPeer::SeriesRelease(held);
  ASSERT_EQ(ChartPeer::RemoveSeries(handle, first), 1);
  EXPECT_EQ(ChartPeer::RemoveSeries(handle, first), 0);  // no longer held
  EXPECT_EQ(ChartPeer::SeriesCount(handle), 2);
  held = ChartPeer::GetSeries(handle, 1);
  EXPECT_EQ(held, second);  // later series move down
  ChartPeer::SeriesRelease(held);
  ChartPeer::SeriesRelease(second);
  EXPECT_EQ(ChartPeer::DeleteSeries(handle, 1), 1);
  EXPECT_EQ(ChartPeer::GetSeries(handle, 1), nullptr);
  ASSERT_EQ(ErrorOf(u"grAddData", {T(u"Slots"), N(3), N(4)}), 0u);
  EXPECT_EQ(ChartPeer::DeleteAllSeries(handle), 1);
  EXPECT_EQ(ChartPeer::SeriesCount(handle), 0);

  void* texts = ChartPeer::NewTextSeries(manager);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(ChartPeer::SetCategoryLabels(handle, first), 0);  // holds no texts
  ASSERT_EQ(ChartPeer::SetCategoryLabels(handle, texts), 1);
  void* labels = ChartPeer::CategoryLabels(handle);
  EXPECT_EQ(labels, texts);
  ChartPeer::SeriesRelease(labels);
  ChartPeer::SeriesRelease(first);
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
  EXPECT_EQ(ChartPeer::SeriesRelease(texts), 0);  // the deleted chart let go of it
}

TEST_F(ChartPeers, SourceSeriesReadBackAndRebuiltFromTheirBlock) {
  h.Program().procedures.Add(u"Remplir", [](const std::vector<host::ProcedureArgument>& arguments,
                                            CXValue* result) {
    if (std::get<int32_t>(arguments[2]) <= 2) result->SetDouble(5.0);
    return true;
  });
  void* handle = ChartPeer::CreateChart(manager, u"Peer", 1);
  ASSERT_NE(handle, nullptr);
  ChartPeer::Draw(handle, h.VM());  // binds the program
  void* series = ChartPeer::AddSourceSeries(handle, 0, 1, u"Remplir");
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(ChartPeer::AddSourceSeries(handle, 0, 1, u"Remplir"), nullptr);  // below the count
  EXPECT_EQ(ChartPeer::AddSourceSeries(handle, 1 << 30, 1, u"Remplir"), nullptr);
  EXPECT_EQ(ChartPeer::AddSourceSeries(handle, 1, 1, u"Absente"), nullptr);
  EXPECT_EQ(ChartPeer::GetSeries(handle, 1), nullptr);
  EXPECT_GE(ChartPeer::SeriesCount(handle), 1);
  ErrorOf(u"grDraw", {T(u"Peer")});
  EXPECT_EQ(h.Program().procedures.CallCount(), 3);
  EXPECT_EQ(ChartPeer::SourceKind(series), 1);
  EXPECT_EQ(ChartPeer::SourceText1(series), u"Remplir");

  void* block = nullptr;
  const int32_t size = ChartPeer::Serialize(series, &block);
  ASSERT_GT(size, 36);
  void* copy = ChartPeer::NumericSeriesFromBlock(manager, block, handle);
  ChartPeer::FreeBlock(series, block);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ChartPeer::SourceKind(copy), 1);
  EXPECT_EQ(ChartPeer::SourceText1(copy), u"Remplir");
  EXPECT_EQ(ChartPeer::SeriesRelease(copy), 0);
  EXPECT_EQ(ChartPeer::NumericSeriesFromBlock(manager, nullptr, handle), nullptr);
  ChartPeer::SeriesRelease(series);
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
}

// The stored bits of a value, so that the missing value (a NaN) compares.
uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The values a peer reads at indexes 0 (before the first category) to 4.
std::vector<uint64_t> ValuesOf(void* object) {
  std::vector<uint64_t> values;
  for (int32_t index = 0; index <= 4; ++index) {
    double value = -1;
    EXPECT_EQ(ChartPeer::ValueAt(object, index, &value), 1);
    values.push_back(BitsOf(value));
  }
  return values;
}

constexpr uint64_t kMissingBits = 0xFFF8000000000000;

// A chart filled from a procedure and an array and drawn by the script: the
// peer reads each series' values, label, colour, thickness and properties
// through the series object, the script sees what the peer writes, and a
// series rebuilt from its serialized block fills with the same values.
TEST_F(ChartPeers, DrawnSeriesReadBackThroughTheirObjects) {
  h.Program().procedures.Add(u"Remplir", [](const std::vector<host::ProcedureArgument>& arguments,
                                            CXValue* result) {
    const int32_t call = std::get<int32_t>(arguments[2]);
    if (call <= 3) result->SetDouble(10.0 * call);
    return true;
  });
  h.Program().arrays.Add(u"Tableau", host::HostArrayVariable::kOneDimension).elements = {
      1.5, 2.5, -4.0};
  ASSERT_EQ(ErrorOf(u"grCreate", {T(u"Mixte"), N(1)}), 0u);
  ASSERT_EQ(ErrorOf(u"grSourceSeries", {T(u"Mixte"), N(1), N(1), T(u"Remplir")}), 0u);
  ASSERT_EQ(ErrorOf(u"grSourceSeries", {T(u"Mixte"), N(2), N(3), T(u"Tableau")}), 0u);
  ASSERT_EQ(ErrorOf(u"grSeriesLabel", {T(u"Mixte"), N(1), T(u"Nord")}), 0u);
  ASSERT_EQ(ErrorOf(u"grSeriesColor", {T(u"Mixte"), N(2), N(0x0000FF)}), 0u);
  ASSERT_EQ(ErrorOf(u"grLineThickness", {T(u"Mixte"), N(1), N(3)}), 0u);
  // Without a destination the draw fills the series, then stops.
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Mixte")}), 60001u);

  void* handle = ChartPeer::FindChart(manager, u"Mixte");
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(ChartPeer::SeriesCount(handle), 2);
  void* series[2] = {ChartPeer::GetSeries(handle, 0), ChartPeer::GetSeries(handle, 1)};
  void* objects[2] = {ChartPeer::SeriesObject(series[0]), ChartPeer::SeriesObject(series[1])};
  for (void* object : objects) {
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ChartPeer::ObjectOfFace(ChartPeer::ObjectFace(object)), object);
  }
  EXPECT_EQ(static_cast<void**>(objects[0]) + 2, series[0]);  // the handle's word

  EXPECT_EQ(ValuesOf(objects[0]), (std::vector<uint64_t>{kMissingBits, BitsOf(10), BitsOf(20),
                                                         BitsOf(30), BitsOf(0.0)}));
  EXPECT_EQ(ValuesOf(objects[1]), (std::vector<uint64_t>{kMissingBits, BitsOf(1.5), BitsOf(2.5),
                                                         BitsOf(-4.0), BitsOf(0.0)}));
  EXPECT_EQ(ChartPeer::Label(series[0]), u"Nord");
  EXPECT_EQ(ChartPeer::Label(series[1]), u"");
  EXPECT_EQ(ChartPeer::Color(series[0]), 0xFF9999u);  // palette entry 1
  EXPECT_EQ(ChartPeer::Color(series[1]), 0x0000FFu);
  EXPECT_EQ(ChartPeer::Thickness(series[0]), 3);
  EXPECT_EQ(ChartPeer::Thickness(series[1]), 0);

  const RefHolder<CXError> error = ShareRef(new CXError);
  using host::HostValue;
  const std::vector<HostValue> expected[2] = {
      {N(0xFF9999), T(u"Nord"), N(3), B(true), HostValue::Real(10), HostValue::Real(30), N(1),
       T(u"Remplir")},
      {N(0x0000FF), T(u""), N(0), B(true), HostValue::Real(-4), HostValue::Real(2.5), N(3),
       T(u"Tableau")}};
  for (int k = 0; k < 2; ++k) {
    for (int32_t index = 0; index < 8; ++index) {
      SCOPED_TRACE(testing::Message() << "series " << k + 1 << " property " << index);
      host::HostPropertyValue value;
      EXPECT_EQ(ChartPeer::GetProperty(objects[k], index, &value, error.Get()), 1);
      EXPECT_EQ(value.Value(), expected[k][index]);
    }
  }
  host::HostPropertyValue value;
  EXPECT_EQ(ChartPeer::GetProperty(objects[0], 8, &value, error.Get()), 0);
  EXPECT_EQ(error->GetIdentifier(), 60024u);
  error->Reset();
  // The category labels are texts: their object has no values or properties.
  void* labels = ChartPeer::CategoryLabels(handle);
  void* label_object = ChartPeer::SeriesObject(labels);
  double label_value = -1;
  EXPECT_EQ(ChartPeer::ValueAt(label_object, 1, &label_value), 0);
  EXPECT_EQ(label_value, -1);
  EXPECT_EQ(ChartPeer::GetProperty(label_object, 0, &value, error.Get()), 0);
  EXPECT_EQ(ChartPeer::Color(labels), 0u);
  EXPECT_EQ(ChartPeer::Thickness(labels), 1);
  ChartPeer::SeriesRelease(labels);

  // Each series rebuilt from its block takes the next slot; the draw fills
  // it from the same procedure or array.
  void* copies[2] = {};
  for (int k = 0; k < 2; ++k) {
    void* block = nullptr;
    ASSERT_GT(ChartPeer::Serialize(series[k], &block), 36);
    copies[k] = ChartPeer::NumericSeriesFromBlock(manager, block, handle);
    ChartPeer::FreeBlock(series[k], block);
    ASSERT_NE(copies[k], nullptr);
    ASSERT_EQ(ChartPeer::ReplaceSeries(handle, 2 + k, copies[k]), 1);
  }
  ErrorOf(u"grDraw", {T(u"Mixte")});
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ValuesOf(ChartPeer::SeriesObject(copies[k])), ValuesOf(objects[k]));
    EXPECT_EQ(ChartPeer::Label(copies[k]), ChartPeer::Label(series[k]));
    EXPECT_EQ(ChartPeer::Color(copies[k]), ChartPeer::Color(series[k]));
    EXPECT_EQ(ChartPeer::Thickness(copies[k]), ChartPeer::Thickness(series[k]));
    EXPECT_EQ(ChartPeer::SourceKind(copies[k]), ChartPeer::SourceKind(series[k]));
    EXPECT_EQ(ChartPeer::SourceText1(copies[k]), ChartPeer::SourceText1(series[k]));
    ChartPeer::SeriesRelease(copies[k]);
  }

  // What the peer writes, the script reads (until the next draw refills
  // the series: its source refreshes automatically).
  EXPECT_EQ(ChartPeer::SetValueAt(objects[0], 2, 25.0, error.Get()), 1);
  ASSERT_EQ(ErrorOf(u"grIncreaseData", {T(u"Mixte"), N(1), N(2), R(0.5)}), 0u);
  double read = 0;
  ChartPeer::ValueAt(objects[0], 2, &read);
  EXPECT_EQ(read, 25.5);
  EXPECT_EQ(ChartPeer::SetValueAt(objects[0], INT32_MAX, 1.0, error.Get()), 0);
  EXPECT_EQ(error->GetIdentifier(), 60004u);
  struct Write {
    int32_t index;
    HostValue value;
    int32_t answer;
  } writes[] = {
      {1, T(u"Ouest"), 1}, {2, N(4), 1}, {0, N(-5), 0},  // not a colour
      {3, B(false), 1},    {4, R(1), 0},                 // the bounds are read-only
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.index);
    host::HostPropertyValue carrier(w.value);
    EXPECT_EQ(ChartPeer::SetProperty(objects[1], w.index, &carrier, error.Get()), w.answer);
  }
  EXPECT_EQ(error->GetIdentifier(), 60024u);
  EXPECT_EQ(ChartPeer::Label(series[1]), u"Ouest");
  EXPECT_EQ(Value(u"grLineThickness", {T(u"Mixte"), N(2)}), N(4));
  EXPECT_EQ(ChartPeer::Color(series[1]), 0x0000FFu);
  EXPECT_EQ(ChartPeer::AutoRefresh(series[1]), 0);
  ChartPeer::SetColor(series[1], 0x00FF00);
  ChartPeer::SetThickness(series[1], 6);
  host::HostPropertyValue colour;
  ChartPeer::GetProperty(objects[1], 0, &colour, error.Get());
  EXPECT_EQ(colour.Value(), N(0x00FF00));
  EXPECT_EQ(Value(u"grLineThickness", {T(u"Mixte"), N(2)}), N(6));

  for (void* s : series) ChartPeer::SeriesRelease(s);
  EXPECT_EQ(ChartPeer::ReleaseChart(manager, handle), 0);
}

TEST_F(ChartPeers, TheManagerOutlivesItsProxy) {
  void* handle = ChartPeer::CreateChart(manager, u"Vieux", 1);
  ASSERT_NE(handle, nullptr);
  ChartPeer::HandleAddRef(handle);
  component->Stop();
  component->DestroyProxy();
  EXPECT_EQ(ChartPeer::IsAlive(manager), 0);
  EXPECT_EQ(ChartPeer::FindChart(manager, u"Vieux"), nullptr);
  EXPECT_EQ(ChartPeer::CreateChart(manager, u"Neuf", 1), nullptr);
  EXPECT_EQ(ChartPeer::IsAttached(handle), 0);  // the chart went with the proxy
  EXPECT_EQ(ChartPeer::HandleRelease(handle), 1);
  EXPECT_EQ(ChartPeer::HandleRelease(handle), 0);
  ChartPeer::ManagerRelease(manager);
  manager = nullptr;
  peer.reset();
  EXPECT_TRUE(component->Unload());
  component.reset();
}

}  // namespace
