/*
 * Derives the side of the plot for each screen axis from the ranges and origins, so the origins
 * must be set before it runs.
 */
#include "kinds/axis_sides.h"

#include "chart/axis_chart.h"

namespace chart {

namespace {

// 1 when the axis's origin lies at its end.
int32_t OriginAtEnd(double minimum, double maximum, double origin) {
  // Exact equality works because clamping copies the maximum into the origin: -8 to -2 gives
  // origin -2 and 1. A range of no width gives 0.
  return maximum > minimum && origin == maximum ? 1 : 0;
}

}  // namespace

void SetAxisSides(CXAxisChart& chart) {
  AxisState& axis = chart.Axis();
  const ChartStyleBlock& style = chart.Applied().m_style;
  const int32_t x_at_end = OriginAtEnd(axis.xMinimum, axis.xMaximum, axis.xOrigin);
  const int32_t y_at_end = OriginAtEnd(axis.yMinimum, axis.yMaximum, axis.yOrigin);
  if (style.xAxisHorizontal != 0) {
    axis.horizontalAxisAtTop = y_at_end;
    axis.verticalAxisAtRight = x_at_end;
  } else {
    axis.horizontalAxisAtTop = x_at_end;
    axis.verticalAxisAtRight = y_at_end;
  }
  if (style.horizontalRightward == 0) axis.verticalAxisAtRight ^= 1;
  if (style.verticalUpward == 0) axis.horizontalAxisAtTop ^= 1;
}

}  // namespace chart
