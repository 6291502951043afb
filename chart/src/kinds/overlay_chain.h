// The overlay chain of an axis chart being drawn: the chart, the chart its
// applied block names as overlay, that chart's overlay, and so on. The
// charts of a chain are drawn together on the first chart's axes: their
// ranges and ticks are merged, every slot of the graduation runs on each,
// and each keeps a pointer to the next only while the drawing runs.
//
// A chain ends at an empty name, a name the owning proxy does not know, a
// chart that is not drawn on axes, or a chart already in the chain (type
// changes after an overlay was named can close a loop).
#pragma once

#include <cstddef>

#include "core/linked_chain.h"
#include "core/noted_vector.h"

class CXAxisChart;

namespace chart {

// Links the chain for one drawing and unlinks it at the end. Every chart of
// the chain is marked busy meanwhile, so that script code run by a series
// refresh cannot delete or change one of them under the drawing.
class OverlayChain {
 public:
  explicit OverlayChain(CXAxisChart& chart);
  // Clears every overlay pointer from the chart outward.
  ~OverlayChain();
  OverlayChain(const OverlayChain&) = delete;
  OverlayChain& operator=(const OverlayChain&) = delete;

  size_t GetCount() const { return 1 + m_overlays.size(); }
  CXAxisChart& At(size_t i) const { return i == 0 ? m_chart : *m_overlays[i - 1]; }
  // The chart's direct overlay, or null.
  CXAxisChart* GetOverlay() const { return m_overlays.empty() ? nullptr : m_overlays[0]; }

 private:
  // Out of memory for the list ends the chain at the overlays listed.
  CXAxisChart& m_chart;
  NotedVector<CXAxisChart*> m_overlays;
};

// The operations below follow the overlay pointers that an OverlayChain
// set, from the given chart outward.

// The chart, then each overlay.
LinkedChain<CXAxisChart> LinkedCharts(CXAxisChart& chart);
// Calls slot on each chart, the given chart first.
void ApplyOverChain(CXAxisChart& chart, void (CXAxisChart::*slot)());

// Each merge runs its slot on every chart, then, from the far end inward,
// gives each chart and its overlay both the smaller minimum and the larger
// maximum of the two.
void MergeXRanges(CXAxisChart& chart);        // slot 15: X minimum, maximum
void MergeYRanges(CXAxisChart& chart);        // slot 16: Y minimum, maximum
void MergeXTicks(CXAxisChart& chart);         // slot 21: first, last X tick, X range
void MergeYTicks(CXAxisChart& chart);         // slot 22: first, last Y tick, Y range
void MergeVisibleCategories(CXAxisChart& chart);  // slot 23

// The first chart whose categories occupy slots (slot 33), else the chart
// itself: it draws the grid lines and ticks of the whole chain.
CXAxisChart& FirstBarLike(CXAxisChart& chart);

}  // namespace chart
