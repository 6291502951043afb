// What lies under a point of a bar-family chart. The point arrives in axis
// order (along X, along Y); the answers go to the chart's hit-test record.
#include <cmath>

#include "chart/column_charts.h"
#include "kinds/bar_geometry.h"
#include "kinds/min_max_point.h"

namespace {

// The point in values: the category whose slot holds it, where it lies
// inside that slot (0 to 1 from the slot's low-value edge), its Y value, and
// the tolerance of half a Y step.
struct SlotPoint {
  int32_t category = 0;
  double inSlot = 0.0;
  double value = 0.0;
  double tolerance = 0.0;
};

// False when the point lies in no category of the series list (or the
// chart has not been drawn).
bool FindSlot(CXAxisChart& chart, int32_t x, int32_t y, SlotPoint* point) {
  const chart::AxisState& axis = chart.Axis();
  const double vx = (x - axis.xOffset) / axis.xScale;
  const double vy = (y - axis.yOffset) / axis.yScale;
  if (!std::isfinite(vx) || !std::isfinite(vy)) return false;
  const double category = std::floor(vx + 0.5);
  if (category < chart.Series().GetLowIndex() || category > chart.Series().GetHighIndex()) {
    return false;
  }
  point->category = static_cast<int32_t>(category);
  point->inSlot = vx + 0.5 - category;
  point->value = vy;
  point->tolerance = std::fabs(axis.yStep / 2.0);
  return true;
}

// Between the slot's two gaps.
bool IsBetweenGaps(const CXAxisChart& chart, const chart::BarGeometry& bars, double in_slot) {
  const double gap = bars.spacing / chart.Axis().xScale;
  return gap <= in_slot && in_slot < 1.0 - gap;
}

void RecordHit(CXAxisChart& chart, int32_t series, int32_t category, double value) {
  chart.HitInfo().SetSeries(series);
  chart.HitInfo().SetCategory(category);
  chart.HitInfo().SetValue(kInfoValue, value);
}

}  // namespace

// The slot between its gaps splits evenly among the series, gaps or not;
// a column is hit from half a Y step beyond its base to half a step beyond
// its end.
void CXColumnChart::HitTest(int32_t x, int32_t y) {
  SlotPoint point;
  if (!FindSlot(*this, x, y, &point) || !IsBetweenGaps(*this, m_bars, point.inSlot)) return;
  const int32_t series_count = Series().GetCount();
  const int32_t series = 1 + static_cast<int32_t>(series_count * point.inSlot);
  double value = 0.0;
  if (!chart::GetPlottedValue(*this, series, point.category, &value)) return;
  const double h = point.tolerance;
  const bool hit = value >= 0.0 ? -h < point.value && point.value < value + h
                                : value - h < point.value && point.value < h;
  if (hit) RecordHit(*this, series, point.category, value);
}

// The segment is that of the first series whose running total reaches the
// point; above the whole stack the top segment, which is hit only near the
// total (or inside a stack standing above the base).
void CXStackedColumnChart::HitTest(int32_t x, int32_t y) {
  SlotPoint point;
  if (!FindSlot(*this, x, y, &point) || !IsBetweenGaps(*this, m_bars, point.inSlot)) return;
  const int32_t series_count = Series().GetCount();
  int32_t chosen = 0;
  double chosen_value = 0.0;
  bool reached = false;
  double sum = 0.0;
  int32_t series = 1;
  for (; series <= series_count; ++series) {
    double value = 0.0;
    if (!chart::GetPlottedValue(*this, series, point.category, &value)) continue;
    chosen = series;
    chosen_value = value;
    sum += std::fabs(value);
    if (sum >= point.value) {
      reached = true;
      break;
    }
  }
  if (chosen == 0) return;
  bool is_top = true;
  double total = sum;
  if (reached) {
    for (++series; series <= series_count; ++series) {
      double value = 0.0;
      if (!chart::GetPlottedValue(*this, series, point.category, &value)) continue;
      is_top = false;
      total += std::fabs(value);
    }
  }
  if (is_top) {
    const double h = point.tolerance;
    const bool near_total = std::fabs(total - point.value) < h;
    const bool inside = std::fabs(total) > std::fabs(point.value) && point.value >= 0.0;
    if (!near_total && !inside) return;
  }
  RecordHit(*this, chosen, point.category, chosen_value);
}

// No slot test: anywhere across the category, between the minimum and the
// maximum give or take half a Y step, whether the bar is drawn or not.
void CXMinMaxChart::HitTest(int32_t x, int32_t y) {
  SlotPoint point;
  if (!FindSlot(*this, x, y, &point)) return;
  chart::MinMaxPoint values;
  if (!chart::ReadMinMaxPoint(*this, point.category, &values)) return;
  const double low = std::fmin(values.minimum, values.maximum) - point.tolerance;
  const double high = std::fmax(values.minimum, values.maximum) + point.tolerance;
  if (point.value < low || point.value > high) return;
  RecordHit(*this, 1, point.category, values.minimum);
  HitInfo().SetValue(kInfoYValue, values.maximum);
  HitInfo().SetValue(kInfoStartValue, values.start);
  HitInfo().SetValue(kInfoEndValue, values.end);
}
