// Another component's use of the charts: the factory, the manager, chart
// handles and series, all called by raw slot number through the host's peer
// client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/value.h"
#include "host/chart_peer.h"
#include "support/chart_component.h"

namespace {

using chart_test::B;
using chart_test::ChartComponent;
using chart_test::N;
using chart_test::T;
using host::ChartPeer;

class ChartPeers : public ChartComponent {
 protected:
  void SetUp() override {
    ChartComponent::SetUp();
    h.Program().chartProxy = component->Proxy();
    peer = std::make_unique<ChartPeer>(*component);
    ASSERT_TRUE(peer->Valid());
    manager = peer->Manager(h.VM(), nullptr, false);
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    if (manager != nullptr) ChartPeer::ManagerRelease(manager);
    peer.reset();
    ChartComponent::TearDown();
  }

  std::unique_ptr<ChartPeer> peer;
  void* manager = nullptr;
};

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
