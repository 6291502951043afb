// Slot 24: pixels per unit and the pixel of 0 on each axis, from the plot
// rectangle and the axis directions, and the point where the axes cross.

#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "chart/point_charts.h"

namespace {

// Where an axis starts and ends on the screen.
struct ScreenSpan {
  double start;
  double end;
};

struct AxisSpans {
  ScreenSpan x;
  ScreenSpan y;
};

// The horizontal screen axis runs from left to right when it runs
// rightward, the vertical one from bottom to top when it runs upward; X
// takes the horizontal one unless the chart is horizontal.
AxisSpans GetAxisSpans(CXChart& chart) {
  const ChartRect& plot = chart.PlotRect();
  const ChartStyleBlock& style = chart.Applied().m_style;
  const ScreenSpan horizontal = style.horizontalRightward != 0
                                    ? ScreenSpan{double(plot.left), double(plot.right)}
                                    : ScreenSpan{double(plot.right), double(plot.left)};
  const ScreenSpan vertical = style.verticalUpward != 0
                                  ? ScreenSpan{double(plot.bottom), double(plot.top)}
                                  : ScreenSpan{double(plot.top), double(plot.bottom)};
  if (style.xAxisHorizontal != 0) return AxisSpans{horizontal, vertical};
  return AxisSpans{vertical, horizontal};
}

// Pixels per unit of a range of that many units; a range of no width (or
// none at all) keeps the pixel length as its scale.
double ScaleOver(const ScreenSpan& span, double units) {
  const double length = span.end - span.start;
  return units > 0.0 ? length / units : length;
}

// Y as on a point axis: the minimum at the start, the maximum at the end.
void ComputeYScale(chart::AxisState& axis, const ScreenSpan& span) {
  axis.yScale = ScaleOver(span, axis.yMaximum - axis.yMinimum);
  axis.yOffset = span.start - axis.yMinimum * axis.yScale;
}

void SetCrossing(CXAxisChart& chart, double x) {
  const POINT crossing = chart.ValueToPixel(x, chart.Axis().yOrigin);
  chart.Axis().crossingX = crossing.x;
  chart.Axis().crossingY = crossing.y;
}

// The point variant: the X minimum on the start of the axis, the X maximum
// on its end.
void ComputePointScales(CXAxisChart& chart) {
  chart::AxisState& axis = chart.Axis();
  const AxisSpans spans = GetAxisSpans(chart);
  axis.xScale = ScaleOver(spans.x, axis.xMaximum - axis.xMinimum);
  axis.xOffset = spans.x.start - axis.xMinimum * axis.xScale;
  ComputeYScale(axis, spans.y);
  SetCrossing(chart, axis.xOrigin);
}

}  // namespace

// The category-slot variant: each category from the X minimum to the X
// maximum gets one slot of X scale pixels and sits at its centre; the axes
// cross at the edge of the origin's slot.
void CXAxisChart::ComputeScales() {
  chart::AxisState& axis = Axis();
  const AxisSpans spans = GetAxisSpans(*this);
  axis.xScale = ScaleOver(spans.x, axis.xMaximum - axis.xMinimum + 1.0);
  axis.xOffset = spans.x.start + 0.5 * axis.xScale - axis.xMinimum * axis.xScale;
  ComputeYScale(axis, spans.y);
  SetCrossing(*this, axis.xOrigin - 0.5);
}

void CXColumnBase::ComputeScales() { ComputePointScales(*this); }
void CXColumnChart::ComputeScales() { CXAxisChart::ComputeScales(); }
void CXCurveChart::ComputeScales() { ComputePointScales(*this); }
void CXScatterChart::ComputeScales() { ComputePointScales(*this); }
