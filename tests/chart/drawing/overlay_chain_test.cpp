// The overlay chain: which charts a drawing links, how their ranges merge,
// and that everything is unlinked and no longer busy afterwards.
#include "kinds/overlay_chain.h"

#include <gtest/gtest.h>

#include "chart/chart_types.h"
#include "component/chart_proxy.h"
#include "support/probe_axis_chart.h"

namespace chart_test {
namespace {

class OverlayChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_proxy = static_cast<CXChartProxy*>(CreateChartProxy());
    ASSERT_NE(m_proxy, nullptr);
  }
  void TearDown() override { m_proxy->DeletingDestructor(1); }

  // A chart of the proxy named name, overlaid by the chart named overlay.
  template <class Chart>
  Chart& Add(Chart* chart, const WCHAR* name, const WCHAR* overlay) {
    chart->SetName(name);
    chart->SetEnvironment(&m_proxy->Environment());
    chart->Applied().m_overlayName.Assign(overlay);
    EXPECT_TRUE(m_proxy->AddChart(name, chart));
    return *chart;
  }
  ProbeAxisChart& Probe(const WCHAR* name, const WCHAR* overlay) {
    return Add(new ProbeAxisChart(), name, overlay);
  }

  CXChartProxy* m_proxy = nullptr;
};

TEST_F(OverlayChainTest, FollowsNamesUntilEmptyUnknownOrRepeated) {
  struct Case {
    const char* what;
    const WCHAR* names[3][2];
    size_t count;
  };
  const Case cases[] = {
      {"no overlay", {{u"A", u""}, {u"B", u""}, {u"C", u""}}, 1},
      {"unknown name", {{u"A", u"Z"}, {u"B", u""}, {u"C", u""}}, 1},
      {"own name", {{u"A", u"a"}, {u"B", u""}, {u"C", u""}}, 1},
      {"overlay of the overlay", {{u"A", u"B"}, {u"B", u"C"}, {u"C", u""}}, 3},
      {"loop back to the first", {{u"A", u"B"}, {u"B", u"C"}, {u"C", u"A"}}, 3},
      {"loop inside the chain", {{u"A", u"B"}, {u"B", u"C"}, {u"C", u"B"}}, 3},
  };
  for (const Case& c : cases) {
    ProbeAxisChart* charts[3];
    for (int k = 0; k < 3; ++k) charts[k] = &Probe(c.names[k][0], c.names[k][1]);
    {
      chart::OverlayChain chain(*charts[0]);
      ASSERT_EQ(chain.GetCount(), c.count) << c.what;
      for (size_t k = 0; k < c.count; ++k) {
        EXPECT_EQ(&chain.At(k), charts[k]) << c.what;
        EXPECT_TRUE(charts[k]->IsBusy()) << c.what;
      }
      EXPECT_EQ(chart::LinkedCharts(*charts[0]).size(), c.count) << c.what;
      EXPECT_EQ(charts[c.count - 1]->GetOverlay(), nullptr) << c.what;
    }
    for (ProbeAxisChart* chart : charts) {
      EXPECT_EQ(chart->GetOverlay(), nullptr) << c.what;
      EXPECT_FALSE(chart->IsBusy()) << c.what;
    }
    // A fresh proxy for the next case.
    TearDown();
    SetUp();
  }
}

// A pie is not drawn on axes: the chain ends before it.
TEST_F(OverlayChainTest, EndsAtAChartWithoutAxes) {
  ProbeAxisChart& base = Probe(u"Base", u"Pie");
  Add(CreateChartObject(0), u"Pie", u"");
  chart::OverlayChain chain(base);
  EXPECT_EQ(chain.GetCount(), 1u);
  EXPECT_EQ(chain.GetOverlay(), nullptr);
}

// A stale link left from elsewhere is cleared when the chain is built.
TEST_F(OverlayChainTest, ClearsAStaleLink) {
  ProbeAxisChart& base = Probe(u"Base", u"");
  ProbeAxisChart& other = Probe(u"Other", u"");
  base.SetOverlay(&other);
  chart::OverlayChain chain(base);
  EXPECT_EQ(base.GetOverlay(), nullptr);
}

// Each chart's slot runs once, the chart first; the chart gets the bounds
// of the whole chain and each overlay those from itself outward, the
// direct overlay also the chart's.
TEST_F(OverlayChainTest, MergesFromTheFarEndInward) {
  ProbeAxisChart& a = Probe(u"A", u"B");
  ProbeAxisChart& b = Probe(u"B", u"C");
  ProbeAxisChart& c = Probe(u"C", u"");
  a.Axis().yMinimum = -1;
  a.Axis().yMaximum = 50;
  b.Axis().yMinimum = 0;
  b.Axis().yMaximum = 9;
  c.Axis().yMinimum = -7;
  c.Axis().yMaximum = 2;
  a.Axis().firstVisibleCategory = 3;
  a.Axis().lastVisibleCategory = 4;
  b.Axis().firstVisibleCategory = 1;
  b.Axis().lastVisibleCategory = 2;
  c.Axis().firstVisibleCategory = 5;
  c.Axis().lastVisibleCategory = 8;
  chart::OverlayChain chain(a);
  chart::MergeYRanges(a);
  chart::MergeVisibleCategories(a);
  for (ProbeAxisChart* chart : {&a, &b, &c}) {
    EXPECT_EQ(chart->m_calls, (std::vector<std::string>{"y-range", "categories"}));
  }
  EXPECT_EQ(a.Axis().yMinimum, -7);
  EXPECT_EQ(a.Axis().yMaximum, 50);
  EXPECT_EQ(b.Axis().yMinimum, -7);
  EXPECT_EQ(b.Axis().yMaximum, 50);
  // C met B before B met A.
  EXPECT_EQ(c.Axis().yMinimum, -7);
  EXPECT_EQ(c.Axis().yMaximum, 9);
  EXPECT_EQ(a.Axis().firstVisibleCategory, 1);
  EXPECT_EQ(a.Axis().lastVisibleCategory, 8);

  c.m_xTicks[0] = -3;
  b.m_xTicks[1] = 12;
  a.Axis().xMinimum = 0.5;
  c.Axis().xMaximum = 40;
  chart::MergeXTicks(a);
  EXPECT_EQ(a.Axis().xFirstTick, -3);
  EXPECT_EQ(a.Axis().xLastTick, 12);
  EXPECT_EQ(a.Axis().xMaximum, 40);
  EXPECT_EQ(a.Axis().xMinimum, 0);
}

TEST_F(OverlayChainTest, FirstBarLikeOrTheChartItself) {
  ProbeAxisChart& a = Probe(u"A", u"B");
  ProbeAxisChart& b = Probe(u"B", u"C");
  ProbeAxisChart& c = Probe(u"C", u"");
  chart::OverlayChain chain(a);
  EXPECT_EQ(&chart::FirstBarLike(a), &a);
  c.m_barLike = 1;
  EXPECT_EQ(&chart::FirstBarLike(a), &c);
  b.m_barLike = 1;
  EXPECT_EQ(&chart::FirstBarLike(a), &b);
}

}  // namespace
}  // namespace chart_test
