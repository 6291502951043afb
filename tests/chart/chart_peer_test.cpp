// Another component's use of the charts: the factory, the manager, chart
// handles and series, all called by raw slot number through the host's peer
// client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_records.h"
#include "framework/value.h"
#include "host/chart_peer.h"
#include "host/host.h"
#include "support/chart_component.h"
#include "support/chart_peer_fixture.h"

namespace {

using chart_test::B;
using chart_test::ChartComponent;
using chart_test::N;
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
