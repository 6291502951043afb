// The two axes and their tick marks. A tick is a 3-pixel relief edge from
// the axis into the plot; on an axis at the top or the right it also gets a
// diagonal from the axis toward the back wall.
#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "drawing/gdi_selection.h"
#include "drawing/primitives.h"
#include "kinds/axis_decoration.h"
#include "kinds/decoration_style.h"
#include "kinds/tick_positions.h"

namespace chart {
namespace {

constexpr int32_t kTickLength = 3;

// The line from the axis toward the back, d pixels up and right.
void DrawTickDiagonal(CXAxisChart& chart, int32_t x, int32_t y) {
  const int32_t d = AppliedDepth(chart);
  const HDC dc = DrawingDc(chart);
  SolidPen pen(dc, 1, StyleColour(chart, kColourAxis));
  DrawLine(dc, x, y, x + d, y - d);
}

// The bar charts' X ticks, at the category boundaries.
void DrawCategoryBoundaryTicks(CXAxisChart& chart) {
  const bool on_vertical_axis = !IsXAxisHorizontal(chart);
  ForEachCategoryBoundary(chart, [&](int32_t pixel) { DrawTick(chart, on_vertical_axis, pixel); });
}

}  // namespace

void DrawAxes(CXAxisChart& chart) {
  const ChartRect plot = chart.PlotRect();
  const AxisState& axis = chart.Axis();
  const COLORREF line = StyleColour(chart, kColourAxis);
  const COLORREF face = StyleColour(chart, kColourAxisSide);
  chart.Axis().recordAxisZones = 1;
  chart.DrawHorizontalEdge(plot.left, plot.right, axis.crossingY, line, face, line);
  chart.DrawVerticalEdge(plot.top, plot.bottom, axis.crossingX, line, face, line);
  chart.Axis().recordAxisZones = 0;
}

void DrawTick(CXAxisChart& chart, bool on_vertical_axis, int32_t position) {
  const AxisState& axis = chart.Axis();
  const COLORREF line = StyleColour(chart, kColourAxis);
  const COLORREF face = StyleColour(chart, kColourAxisSide);
  if (on_vertical_axis) {
    const int32_t x = axis.crossingX;
    if (axis.verticalAxisAtRight != 0) {
      chart.DrawHorizontalEdge(x - kTickLength, x, position, line, face, line);
      DrawTickDiagonal(chart, x, position);
    } else {
      chart.DrawHorizontalEdge(x, x + kTickLength, position, line, face, line);
    }
  } else {
    const int32_t y = axis.crossingY;
    if (axis.horizontalAxisAtTop != 0) {
      chart.DrawVerticalEdge(y, y + kTickLength, position, line, face, line);
      DrawTickDiagonal(chart, position, y);
    } else {
      chart.DrawVerticalEdge(y - kTickLength, y, position, line, face, line);
    }
  }
}

}  // namespace chart

void CXAxisChart::DrawXTicks() {
  const bool on_vertical_axis = !chart::IsXAxisHorizontal(*this);
  chart::ForEachXTick(
      *this, [&](int32_t, int32_t pixel) { chart::DrawTick(*this, on_vertical_axis, pixel); });
}

void CXAxisChart::DrawYTicks() {
  const bool on_vertical_axis = chart::IsXAxisHorizontal(*this);
  chart::ForEachYTick(
      *this, [&](int32_t, int32_t pixel) { chart::DrawTick(*this, on_vertical_axis, pixel); });
}

void CXColumnChart::DrawXTicks() { chart::DrawCategoryBoundaryTicks(*this); }
void CXStackedColumnChart::DrawXTicks() { chart::DrawCategoryBoundaryTicks(*this); }
void CXMinMaxChart::DrawXTicks() { chart::DrawCategoryBoundaryTicks(*this); }
