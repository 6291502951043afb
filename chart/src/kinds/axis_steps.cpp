// Slot 18: the graduation steps, the user's or chosen for the axis length.

#include <algorithm>
#include <climits>
#include <cmath>

#include "chart/axis_chart.h"
#include "chart/point_charts.h"
#include "drawing/value_labels.h"
#include "kinds/graduation_step.h"

namespace {

int32_t PlotWidth(CXChart& chart) {
  const ChartRect& plot = chart.PlotRect();
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{plot.right} - plot.left, INT_MIN, INT_MAX));
}

int32_t PlotHeight(CXChart& chart) {
  const ChartRect& plot = chart.PlotRect();
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{plot.bottom} - plot.top, INT_MIN, INT_MAX));
}

// The user's step, or the one ComputeStep chooses when it is 0.
double ValueStep(double user_step, double range, int32_t pixels, int32_t automatic_requested,
                 CXNumericMask* mask) {
  if (user_step != 0.0) return chart::UsableStep(user_step);
  return chart::ComputeStep(range, pixels, false, automatic_requested != 0, mask);
}

}  // namespace

// Categories go by whole steps: the user's X step rounded, at least 1 and
// at most INT_MAX categories.
void CXAxisChart::ComputeSteps() {
  const ChartAxisBlock& user = Applied().m_axis;
  chart::AxisState& axis = Axis();
  double x_step = std::floor(user.xStep + 0.5);
  if (!(x_step >= 1.0)) x_step = 1.0;  // 0, negative, NaN
  axis.xStep = std::min(x_step, static_cast<double>(INT_MAX));
  const bool x_horizontal = Applied().m_style.xAxisHorizontal != 0;
  const chart::ValueMask mask = chart::MakeValueMask(*this, kTextAxisMask);
  axis.yStep = ValueStep(user.yStep, axis.yMaximum - axis.yMinimum,
                         x_horizontal ? PlotHeight(*this) : PlotWidth(*this), user.yStepAutomatic,
                         mask.get());
}

// X along the plot's width and Y along its height, whatever the
// orientation; only Y reads the axis mask.
void CXScatterChart::ComputeSteps() {
  const ChartAxisBlock& user = Applied().m_axis;
  chart::AxisState& axis = Axis();
  axis.xStep = ValueStep(user.xStep, axis.xMaximum - axis.xMinimum, PlotWidth(*this),
                         user.xStepAutomatic, nullptr);
  const chart::ValueMask mask = chart::MakeValueMask(*this, kTextAxisMask);
  axis.yStep = ValueStep(user.yStep, axis.yMaximum - axis.yMinimum, PlotHeight(*this),
                         user.yStepAutomatic, mask.get());
}
