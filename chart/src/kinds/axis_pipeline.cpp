// The drawing of every axis chart: the layout of the chart area (title,
// legend, axis titles, labels), the graduation of the overlay chain, the
// decorations, the series and the labels, in that order. Whenever the plot
// rectangle becomes empty the drawing stops; the overlay chain is unlinked
// either way.
#include <algorithm>

#include "chart/axis_chart.h"
#include "drawing/title_legend.h"
#include "kinds/axis_decoration.h"
#include "kinds/axis_sides.h"
#include "kinds/overlay_chain.h"
#include "kinds/pixel_conversion.h"
#include "kinds/value_label_fitting.h"

namespace {

bool IsEmpty(const ChartRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// The chart rectangle (a control's size, the output rectangle or the
// default bitmap size). Output rectangles may hold any 32-bit values; kept
// within the pixel limit, every later sum of a few distances stays in 32
// bits.
ChartRect ChartArea(const CXChart& chart) {
  const ChartRect area = chart.GetChartRect();
  const auto bounded = [](LONG v) { return std::clamp(v, -chart::kPixelLimit, chart::kPixelLimit); };
  return ChartRect{bounded(area.left), bounded(area.top), bounded(area.right), bounded(area.bottom)};
}

// The direction flags of the screen axes that carry X and Y.
void SetForwardFlags(CXAxisChart& chart) {
  const ChartStyleBlock& style = chart.Applied().m_style;
  chart::AxisState& axis = chart.Axis();
  axis.xForward = style.horizontalRightward;
  axis.yForward = style.verticalUpward;
  if (style.xAxisHorizontal == 0) std::swap(axis.xForward, axis.yForward);
}

// Scales and offsets of every chart of the chain, which then all map
// values with the chart's, and the bar widths that follow from them.
void ComputeScalesAndBarWidths(CXAxisChart& chart, const chart::OverlayChain& chain) {
  chart::ApplyOverChain(chart, &CXAxisChart::ComputeScales);
  const chart::AxisState& axis = chart.Axis();
  for (size_t i = 1; i < chain.GetCount(); ++i) {
    chart::AxisState& other = chain.At(i).Axis();
    other.xScale = axis.xScale;
    other.xOffset = axis.xOffset;
    other.yScale = axis.yScale;
    other.yOffset = axis.yOffset;
    other.crossingX = axis.crossingX;
    other.crossingY = axis.crossingY;
  }
  chart::ApplyOverChain(chart, &CXAxisChart::ComputeBarWidth);
}

// The graduation of the chain, up to the axis sides.
void ComputeGraduation(CXAxisChart& chart, const chart::OverlayChain& chain) {
  chart::MergeXRanges(chart);
  chart::MergeYRanges(chart);
  chart::ApplyOverChain(chart, &CXAxisChart::ApplyUserBounds);
  chart.ComputeSteps();
  if (CXAxisChart* overlay = chain.GetOverlay()) {
    overlay->Axis().xStep = chart.Axis().xStep;
    overlay->Axis().yStep = chart.Axis().yStep;
  }
  chart::MergeXTicks(chart);
  chart::MergeYTicks(chart);
  chart::ApplyOverChain(chart, &CXAxisChart::ComputeXOrigin);
  chart::ApplyOverChain(chart, &CXAxisChart::ComputeYOrigin);
  chart::SetAxisSides(chart);
  chart::MergeVisibleCategories(chart);
}

// Everything after the layout of the title and legend; stops where the plot
// rectangle becomes empty.
void DrawPlot(CXAxisChart& chart, const chart::OverlayChain& chain) {
  ChartRect& plot = chart.PlotRect();
  const ChartRect outer = plot;
  for (size_t i = 1; i < chain.GetCount(); ++i) chain.At(i).PlotRect() = plot;

  ComputeGraduation(chart, chain);
  chart::ReserveAxisTitles(chart);
  if (IsEmpty(plot)) return;
  ComputeScalesAndBarWidths(chart, chain);
  chart::FitTickLabels(chart);
  chart::FitValueLabels(chart, chain);
  if (IsEmpty(plot)) return;
  ComputeScalesAndBarWidths(chart, chain);

  chart::DrawAxisTitles(chart, outer);
  const ChartAxisBlock& axis_block = chart.Applied().m_axis;
  CXAxisChart& bar_like = chart::FirstBarLike(chart);
  if (axis_block.xGridLines != 0 || axis_block.yGridLines != 0) chart::DrawWalls(chart);
  if (axis_block.xGridLines != 0) bar_like.DrawXGridLines();
  if (axis_block.yGridLines != 0) bar_like.DrawYGridLines();
  chart::DrawAxes(chart);
  bar_like.DrawXTicks();
  bar_like.DrawYTicks();

  // The direct overlay draws its series into this chart's context; charts
  // further out keep their own.
  CXAxisChart* const overlay = chain.GetOverlay();
  void* const overlay_dc = overlay != nullptr ? overlay->GetDC() : nullptr;
  if (overlay != nullptr) overlay->SetDC(chart.GetDC());
  if (chart.HasPointGroups()) chart::ApplyOverChain(chart, &CXAxisChart::DrawSeries);
  if (overlay != nullptr) overlay->SetDC(overlay_dc);

  chart::DrawShownValueLabels(chain);
  chart::DrawXTickLabels(chart);
  chart::DrawYTickLabels(chart);
}

}  // namespace

void CXAxisChart::Draw() {
  chart::OverlayChain chain(*this);
  if (CXAxisChart* overlay = chain.GetOverlay()) {
    overlay->ApplyRequested();
    // The overlay's sources run with this chart's host objects.
    overlay->Series().Refresh(this);
  }
  SetForwardFlags(*this);

  ChartRect& plot = PlotRect();
  plot = ChartArea(*this);
  if (IsEmpty(plot)) return;
  chart::DrawTitle(*this);
  if (IsEmpty(plot)) return;
  if (Applied().m_style.legendPosition != 0) {
    chart::DrawLegend(*this, plot);
    if (IsEmpty(plot)) return;
  }
  DrawPlot(*this, chain);
}

// The classes without a hit test of their own record nothing.
void CXAxisChart::HitTest(int32_t, int32_t) {}

// Only the bar classes have a bar width.
void CXAxisChart::ComputeBarWidth() {}

// Only the bar classes draw value labels.
void CXAxisChart::DrawValueLabels() {}

POINT CXAxisChart::ValueToPixel(double x, double y) const {
  const int32_t along_x = chart::MapToPixel(x, m_axis.xScale, m_axis.xOffset);
  const int32_t along_y = chart::MapToPixel(y, m_axis.yScale, m_axis.yOffset);
  if (Applied().m_style.xAxisHorizontal != 0) return POINT{along_x, along_y};
  return POINT{along_y, along_x};
}
