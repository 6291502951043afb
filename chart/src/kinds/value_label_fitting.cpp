/*
 * The fit is measured by running the ordinary label drawing against a memory context and reading
 * back the extent rectangle. The chart and its overlay share that context for the pass and get
 * their own back before it is deleted. The same chain walk that draws value labels is used here to
 * measure them.
 */
#include "kinds/value_label_fitting.h"

#include "chart/axis_chart.h"
#include "drawing/primitives.h"
#include "kinds/axis_decoration.h"
#include "kinds/overlay_chain.h"

namespace chart {

void DrawShownValueLabels(const OverlayChain& chain) {
  for (size_t i = 0; i < chain.GetCount(); ++i) {
    CXAxisChart& each = chain.At(i);
    if (each.Applied().m_showFlags[kShowValue] != 0) each.DrawValueLabels();
  }
}

void FitValueLabels(CXAxisChart& chart, const OverlayChain& chain) {
  CXAxisChart* const overlay = chain.GetOverlay();
  void* const chart_dc = chart.GetDC();
  void* const overlay_dc = overlay != nullptr ? overlay->GetDC() : nullptr;
  const HDC memory = CreateCompatibleDC(nullptr);
  chart.SetDC(memory);
  if (overlay != nullptr) overlay->SetDC(memory);

  ChartRect& plot = chart.PlotRect();
  ChartRect& extent = chart.ExtentRect();
  const int32_t depth = AppliedDepth(chart);
  extent = plot;
  extent.top -= depth;
  extent.right += depth;
  DrawXTickLabels(chart);
  DrawYTickLabels(chart);
  DrawShownValueLabels(chain);

  chart.SetDC(chart_dc);
  // The overlay gets its own context back too: the memory context is
  // deleted here and its handle must not stay in use.
  if (overlay != nullptr) overlay->SetDC(overlay_dc);
  if (memory != nullptr) DeleteDC(memory);
  if (overlay != nullptr) overlay->ExtentRect() = extent;

  // Each side moves in by what the extent passes it: with plot.right 400 and extent.right 412, 2 *
  // 400 - 412 gives 388. A side that nothing passes keeps its place.
  if (extent.right > plot.right) plot.right = 2 * plot.right - extent.right;
  if (extent.left < plot.left) plot.left = 2 * plot.left - extent.left;
  if (extent.top < plot.top) plot.top = 2 * plot.top - extent.top;
  if (extent.bottom > plot.bottom) plot.bottom = 2 * plot.bottom - extent.bottom;
}

}  // namespace chart
