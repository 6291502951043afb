#include "kinds/overlay_chain.h"

#include <algorithm>
#include <new>

#include "chart/axis_chart.h"
#include "component/chart_environment.h"

namespace chart {

namespace {

// The chart named as the overlay of chart in its applied block; null when
// the name is empty or unknown, or the chart has no owning proxy.
CXChart* FindNamedOverlay(CXChart& chart) {
  const CXWString& name = chart.Applied().m_overlayName;
  if (name.IsEmpty()) return nullptr;
  const CXChartEnvironment* environment = chart.GetEnvironment();
  return environment != nullptr ? environment->FindChart(name.GetText()) : nullptr;
}

CXAxisChart* NextLinked(CXAxisChart& chart) { return dynamic_cast<CXAxisChart*>(chart.GetOverlay()); }

bool IsInChain(const CXAxisChart& chart, const NotedVector<CXAxisChart*>& overlays, const CXAxisChart* candidate) {
  return candidate == &chart || std::find(overlays.begin(), overlays.end(), candidate) != overlays.end();
}

// The smaller minimum and the larger maximum of a pair, given to both.
void MergeBounds(double& minimum_a, double& maximum_a, double& minimum_b, double& maximum_b) {
  minimum_a = minimum_b = std::min(minimum_a, minimum_b);
  maximum_a = maximum_b = std::max(maximum_a, maximum_b);
}

void MergeTicks(int32_t& first_a, int32_t& last_a, int32_t& first_b, int32_t& last_b) {
  first_a = first_b = std::min(first_a, first_b);
  last_a = last_b = std::max(last_a, last_b);
}

// Runs slot on every chart, then merges each chart with its overlay with
// merge_pair, from the far end inward: the chart ends up with the bounds of
// the whole chain, each overlay with those of the rest of the chain.
template <class MergePair>
void MergeOverChain(CXAxisChart& chart, void (CXAxisChart::*slot)(), MergePair merge_pair) {
  const LinkedChain<CXAxisChart> charts = LinkedCharts(chart);
  for (CXAxisChart* each : charts) (each->*slot)();
  for (size_t k = charts.size(); k-- > 1;) merge_pair(charts[k - 1]->Axis(), charts[k]->Axis());
}

}  // namespace

OverlayChain::OverlayChain(CXAxisChart& chart) : m_chart(chart) {
  chart.BeginBusy();
  for (CXAxisChart* last = &chart;;) {
    last->SetOverlay(nullptr);
    CXAxisChart* next = dynamic_cast<CXAxisChart*>(FindNamedOverlay(*last));
    if (next == nullptr || IsInChain(m_chart, m_overlays, next)) break;
    try {
      m_overlays.push_back(next);
    } catch (const std::bad_alloc&) {
      break;
    }
    last->SetOverlay(next);
    next->BeginBusy();
    last = next;
  }
}

OverlayChain::~OverlayChain() {
  m_chart.SetOverlay(nullptr);
  for (CXAxisChart* chart : m_overlays) chart->SetOverlay(nullptr);
  m_chart.EndBusy();
  for (CXAxisChart* chart : m_overlays) chart->EndBusy();
}

LinkedChain<CXAxisChart> LinkedCharts(CXAxisChart& chart) { return LinkedChain<CXAxisChart>(chart, &NextLinked); }

void ApplyOverChain(CXAxisChart& chart, void (CXAxisChart::*slot)()) {
  for (CXAxisChart* each : LinkedCharts(chart)) (each->*slot)();
}

void MergeXRanges(CXAxisChart& chart) {
  MergeOverChain(chart, &CXAxisChart::ComputeXRange, [](AxisState& a, AxisState& b) {
    MergeBounds(a.xMinimum, a.xMaximum, b.xMinimum, b.xMaximum);
  });
}

void MergeYRanges(CXAxisChart& chart) {
  MergeOverChain(chart, &CXAxisChart::ComputeYRange, [](AxisState& a, AxisState& b) {
    MergeBounds(a.yMinimum, a.yMaximum, b.yMinimum, b.yMaximum);
  });
}

void MergeXTicks(CXAxisChart& chart) {
  MergeOverChain(chart, &CXAxisChart::ComputeXTicks, [](AxisState& a, AxisState& b) {
    MergeTicks(a.xFirstTick, a.xLastTick, b.xFirstTick, b.xLastTick);
    MergeBounds(a.xMinimum, a.xMaximum, b.xMinimum, b.xMaximum);
  });
}

void MergeYTicks(CXAxisChart& chart) {
  MergeOverChain(chart, &CXAxisChart::ComputeYTicks, [](AxisState& a, AxisState& b) {
    MergeTicks(a.yFirstTick, a.yLastTick, b.yFirstTick, b.yLastTick);
    MergeBounds(a.yMinimum, a.yMaximum, b.yMinimum, b.yMaximum);
  });
}

void MergeVisibleCategories(CXAxisChart& chart) {
  MergeOverChain(chart, &CXAxisChart::ComputeVisibleCategories, [](AxisState& a, AxisState& b) {
    MergeTicks(a.firstVisibleCategory, a.lastVisibleCategory, b.firstVisibleCategory,
               b.lastVisibleCategory);
  });
}

CXAxisChart& FirstBarLike(CXAxisChart& chart) {
  for (CXAxisChart* each : LinkedCharts(chart)) {
    if (each->IsBarLike() == 1) return *each;
  }
  return chart;
}

}  // namespace chart
