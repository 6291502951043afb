// Slots 21 and 22 (tick numbers and the axis ends rounded to whole steps)
// and slots 13 and 14 with the Y tick values: where each tick lies and what
// it reads.

#include <algorithm>
#include <cmath>

#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "chart/point_charts.h"
#include "drawing/value_labels.h"
#include "kinds/graduation_step.h"
#include "kinds/tick_numbers.h"
#include "kinds/user_bounds.h"

namespace {

// Either side of the plot bounds the ticks of both axes.
int64_t AxisTickCap(CXChart& chart) {
  const ChartRect& plot = chart.PlotRect();
  return chart::TickCap(std::max(int64_t{plot.right} - plot.left, int64_t{plot.bottom} - plot.top));
}

// Ticks first .. last at whole multiples of the step from a range.
struct TickSpan {
  double step = 1.0;
  int32_t first = 0;
  int32_t last = -1;
  // Both numbers are exact: the ends may move onto them.
  bool exact = false;
};

// Ticks at floor(minimum / step) .. ceil(maximum / step); none for a
// range that is not finite.
TickSpan MultipleTicks(double minimum, double maximum, double step, int64_t cap) {
  TickSpan span;
  if (!std::isfinite(maximum - minimum)) return span;
  const auto count = [&](double s) {
    return std::ceil(maximum / s) - std::floor(minimum / s) + 1.0;
  };
  span.step = chart::CapTickCount(chart::UsableStep(step), maximum - minimum, cap, count);
  if (!std::isfinite(span.step)) {
    span.step = 1.0;
    return span;
  }
  span.exact = chart::ToTickNumber(std::floor(minimum / span.step), &span.first);
  span.exact = chart::ToTickNumber(std::ceil(maximum / span.step), &span.last) && span.exact;
  return span;
}

// Ticks 0 .. last over the whole categories of the X range, each tick
// starting a group of step categories. extra is 1 when the last group
// counts its own category (a category-slot axis), 0 when the last tick
// sits on the last category (a point axis).
TickSpan CategoryTicks(const chart::AxisState& axis, double extra, int64_t cap) {
  TickSpan span;
  const double categories = std::floor(axis.xMaximum) - std::ceil(axis.xMinimum) + extra;
  if (!std::isfinite(categories)) return span;
  const auto count = [&](double s) { return std::ceil(categories / s) + 1.0 - extra; };
  span.step = chart::CapTickCount(chart::UsableStep(axis.xStep), std::fabs(categories), cap, count);
  if (!std::isfinite(span.step)) {
    span.step = 1.0;
    return span;
  }
  span.first = 0;
  span.exact = chart::ToTickNumber(std::ceil(categories / span.step) - extra, &span.last);
  return span;
}

// Slot 21 of the categories. Without user bounds the X minimum moves onto
// the first whole category and the X maximum onto the end of the last
// tick's group: the group's last category on a category-slot axis (extra
// 1), the last tick itself on a point axis (extra 0).
void ComputeCategoryXTicks(CXAxisChart& chart, double extra) {
  chart::AxisState& axis = chart.Axis();
  const ChartAxisBlock& user = chart.Applied().m_axis;
  const TickSpan span = CategoryTicks(axis, extra, AxisTickCap(chart));
  axis.xStep = span.step;
  axis.xFirstTick = span.first;
  axis.xLastTick = span.last;
  const double start = std::ceil(axis.xMinimum);
  if (!chart::HasUserXMinimum(user)) axis.xMinimum = start;
  if (!chart::HasUserXMaximum(user) && span.exact) {
    axis.xMaximum = start + (span.last + extra) * span.step - extra;
  }
}

}  // namespace

void CXAxisChart::ComputeXTicks() { ComputeCategoryXTicks(*this, 1.0); }
void CXColumnBase::ComputeXTicks() { ComputeCategoryXTicks(*this, 0.0); }
void CXColumnChart::ComputeXTicks() { CXAxisChart::ComputeXTicks(); }
void CXCurveChart::ComputeXTicks() { ComputeCategoryXTicks(*this, 0.0); }

void CXScatterChart::ComputeXTicks() {
  chart::AxisState& axis = Axis();
  const ChartAxisBlock& user = Applied().m_axis;
  const TickSpan span = MultipleTicks(axis.xMinimum, axis.xMaximum, axis.xStep, AxisTickCap(*this));
  axis.xStep = span.step;
  axis.xFirstTick = span.first;
  axis.xLastTick = span.last;
  if (!span.exact) return;
  if (!chart::HasUserXMinimum(user)) axis.xMinimum = span.first * span.step;
  if (!chart::HasUserXMaximum(user)) axis.xMaximum = span.last * span.step;
}

void CXAxisChart::ComputeYTicks() {
  chart::AxisState& axis = Axis();
  const TickSpan span = MultipleTicks(axis.yMinimum, axis.yMaximum, axis.yStep, AxisTickCap(*this));
  axis.yStep = span.step;
  axis.yFirstTick = span.first;
  axis.yLastTick = span.last;
  if (!span.exact || chart::HasUserYBounds(Applied().m_axis)) return;
  axis.yMinimum = span.first * span.step;
  axis.yMaximum = span.last * span.step;
}

double CXAxisChart::GetXTickValue(int32_t i) {
  return std::ceil(Axis().xMinimum) + i * Axis().xStep;
}

// The end ticks sit at the ends, which user bounds may put between two
// multiples of the step.
double CXScatterChart::GetXTickValue(int32_t i) {
  if (i == Axis().xFirstTick) return Axis().xMinimum;
  if (i == Axis().xLastTick) return Axis().xMaximum;
  return i * Axis().xStep;
}

double CXAxisChart::GetYTickValue(int32_t j) const {
  if (j == Axis().yFirstTick) return Axis().yMinimum;
  if (j == Axis().yLastTick) return Axis().yMaximum;
  return j * Axis().yStep;
}

void CXScatterChart::GetXTickLabel(int32_t i, CXWString* out, void* display_mask) {
  if (out == nullptr) return;
  chart::FormatValueLabel(*this, GetXTickValue(i), *out, static_cast<CXNumericMask*>(display_mask),
                          -1);
}
