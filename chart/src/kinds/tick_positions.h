// Where the ticks of an axis chart lie: the pixel along X of each X tick,
// along Y of each Y tick, and along X of each category boundary (the bar
// charts' ticks and grid lines). The tick numbers come from the graduation,
// which caps their count, so these loops are as short as the graduation
// allows; a tick whose position is not a number is left out.
#pragma once

#include <cstdint>

#include "chart/axis_chart.h"
#include "kinds/pixel_conversion.h"

namespace chart {

// visit(tick number, pixel) for each tick from first to last, the pixel
// mapped from value_of(tick) by scale and offset.
template <class TickValue, class Visit>
void ForEachTick(int32_t first, int32_t last, double scale, double offset, TickValue&& value_of,
                 Visit&& visit) {
  for (int64_t i = first; i <= last; ++i) {
    const int32_t tick = static_cast<int32_t>(i);
    int32_t pixel = 0;
    if (TryMapToPixel(value_of(tick), scale, offset, &pixel)) visit(tick, pixel);
  }
}

// visit(tick number, pixel along X) for each X tick, first to last.
template <class Visit>
void ForEachXTick(CXAxisChart& chart, Visit&& visit) {
  const AxisState& axis = chart.Axis();
  ForEachTick(
      axis.xFirstTick, axis.xLastTick, axis.xScale, axis.xOffset,
      [&](int32_t tick) { return chart.GetXTickValue(tick); }, visit);
}

// visit(tick number, pixel along Y) for each Y tick, first to last.
template <class Visit>
void ForEachYTick(CXAxisChart& chart, Visit&& visit) {
  const AxisState& axis = chart.Axis();
  ForEachTick(
      axis.yFirstTick, axis.yLastTick, axis.yScale, axis.yOffset,
      [&](int32_t tick) { return chart.GetYTickValue(tick); }, visit);
}

// visit(pixel along X) at the lower edge of each X tick's category slot
// (tick value - 0.5), then at the upper edge of the last one.
template <class Visit>
void ForEachCategoryBoundary(CXAxisChart& chart, Visit&& visit) {
  const AxisState& axis = chart.Axis();
  const auto visit_value = [&](double value) {
    int32_t pixel = 0;
    if (TryMapToPixel(value, axis.xScale, axis.xOffset, &pixel)) visit(pixel);
  };
  for (int64_t i = axis.xFirstTick; i <= axis.xLastTick; ++i) {
    visit_value(chart.GetXTickValue(static_cast<int32_t>(i)) - 0.5);
  }
  visit_value(chart.GetXTickValue(axis.xLastTick) + axis.xStep - 0.5);
}

}  // namespace chart
