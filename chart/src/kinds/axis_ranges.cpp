// Slots 15-17: the X and Y ranges from the series list and the user bounds
// of the applied axis block. Every range is built from present values only;
// on the logarithmic scale from log10(|v|), values of 0 left out.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <new>

#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "chart/point_charts.h"
#include "chart/stock_charts.h"
#include "framework/allocation_failures.h"
#include "kinds/plot_values.h"
#include "kinds/user_bounds.h"

namespace {

bool IsLogarithmic(const CXChart& chart) { return chart.Applied().m_style.logarithmic != 0; }

// The smallest and largest placed value seen; empty while minimum > maximum.
struct ValueBounds {
  double minimum = DBL_MAX;
  double maximum = -DBL_MAX;

  void Widen(double value) {
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }
};

// Widens bounds by every placed value of series n.
void WidenBySeries(const CXSeriesList& list, int32_t n, bool logarithmic, ValueBounds& bounds) {
  const CXNumericSeries* series = list.GetAt(n - 1);
  if (series == nullptr || !series->HasIndexes()) return;
  for (int64_t index = series->GetLowIndex(); index <= series->GetHighIndex(); ++index) {
    double placed = 0.0;
    if (chart::ReadPlotValue(list, logarithmic, n, static_cast<int32_t>(index), &placed)) {
      bounds.Widen(placed);
    }
  }
}

// The list's value range as the value axis places it: the list's own
// bounds, or those of the logarithms.
ValueBounds GetValueBounds(CXChart& chart) {
  const CXSeriesList& list = chart.Series();
  ValueBounds bounds;
  if (!IsLogarithmic(chart)) {
    bounds.minimum = list.GetMinimum();
    bounds.maximum = list.GetMaximum();
    return bounds;
  }
  for (int32_t n = 1; n <= list.GetCount(); ++n) WidenBySeries(list, n, true, bounds);
  return bounds;
}

// Over the series first, first + 2, ...: the range of their values, always
// holding 0 (the scatter's X and Y ranges).
void ComputeScatterRange(CXChart& chart, int32_t first_series, double& minimum, double& maximum) {
  const CXSeriesList& list = chart.Series();
  ValueBounds bounds;
  for (int32_t n = first_series; n <= list.GetCount(); n += 2) {
    WidenBySeries(list, n, IsLogarithmic(chart), bounds);
  }
  minimum = bounds.minimum < 0.0 ? bounds.minimum : 0.0;
  maximum = bounds.maximum > 0.0 ? bounds.maximum : 0.0;
}

// The range of the values without 0 (stock and min-max); [0, 0] when empty.
void ComputeOwnValueRange(CXAxisChart& chart) {
  const ValueBounds bounds = GetValueBounds(chart);
  chart::AxisState& axis = chart.Axis();
  axis.yMinimum = bounds.minimum;
  axis.yMaximum = bounds.maximum;
  if (axis.yMaximum < axis.yMinimum) {
    axis.yMinimum = 0.0;
    axis.yMaximum = 0.0;
  }
}

// The largest category total of |v| over every series. The totals are
// gathered series by series in one array over the list's categories, so
// the work follows the values stored rather than categories times series.
double LargestStack(CXAxisChart& chart) {
  const CXSeriesList& list = chart.Series();
  const int64_t categories = chart.CountCategories();
  if (categories == 0) return 0.0;
  const std::unique_ptr<double[]> totals(
      NotedIfNull(new (std::nothrow) double[static_cast<size_t>(categories)]()));
  if (totals == nullptr) return 0.0;
  const bool logarithmic = IsLogarithmic(chart);
  const int64_t low = list.GetLowIndex();
  for (int32_t n = 1; n <= list.GetCount(); ++n) {
    const CXNumericSeries* series = list.GetAt(n - 1);
    if (series == nullptr || !series->HasIndexes()) continue;
    const int64_t from = std::max<int64_t>(series->GetLowIndex(), low);
    const int64_t to = std::min<int64_t>(series->GetHighIndex(), low + categories - 1);
    for (int64_t index = from; index <= to; ++index) {
      double placed = 0.0;
      if (chart::ReadPlotValue(list, logarithmic, n, static_cast<int32_t>(index), &placed)) {
        totals[index - low] += std::fabs(placed);
      }
    }
  }
  return *std::max_element(totals.get(), totals.get() + categories);
}

}  // namespace

// Categories from 1, or from the first index when it lies below 1.
void CXAxisChart::ComputeXRange() {
  const CXSeriesList& list = Series();
  chart::AxisState& axis = Axis();
  axis.xMinimum = list.GetLowIndex() < 1 ? static_cast<double>(list.GetLowIndex()) : 1.0;
  axis.xMaximum = list.GetHighIndex() > axis.xMinimum ? static_cast<double>(list.GetHighIndex())
                                                        : axis.xMinimum;
}

// The value range, always holding 0.
void CXAxisChart::ComputeYRange() {
  const ValueBounds bounds = GetValueBounds(*this);
  chart::AxisState& axis = Axis();
  axis.yMinimum = bounds.minimum < 0.0 ? bounds.minimum : 0.0;
  axis.yMaximum = bounds.maximum > 0.0 ? bounds.maximum : 0.0;
}

void CXAxisChart::ApplyUserBounds() {
  const ChartAxisBlock& user = Applied().m_axis;
  chart::AxisState& axis = Axis();
  if (chart::HasUserXMaximum(user)) {
    axis.xMaximum = user.xMaximum;
    if (!(axis.xMinimum < axis.xMaximum)) axis.xMinimum = axis.xMaximum;
  }
  if (chart::HasUserXMinimum(user)) {
    axis.xMinimum = user.xMinimum;
    if (!(axis.xMaximum > axis.xMinimum)) axis.xMaximum = axis.xMinimum;
  }
  if (chart::HasUserYBounds(user)) {
    axis.yMinimum = user.yMinimum;
    axis.yMaximum = user.yMaximum > user.yMinimum ? user.yMaximum : user.yMinimum;
  }
}

// Negative values stack by their magnitude, so the range is [0, largest
// stack].
void CXStackedColumnChart::ComputeYRange() {
  chart::AxisState& axis = Axis();
  axis.yMinimum = 0.0;
  axis.yMaximum = LargestStack(*this);
}

void CXMinMaxChart::ComputeYRange() { ComputeOwnValueRange(*this); }
void CXCandleStickChart::ComputeYRange() { ComputeOwnValueRange(*this); }
void CXBarChartsChart::ComputeYRange() { ComputeOwnValueRange(*this); }

// X values in the odd series, Y values in the even ones.
void CXScatterChart::ComputeXRange() {
  ComputeScatterRange(*this, 1, Axis().xMinimum, Axis().xMaximum);
}

void CXScatterChart::ComputeYRange() {
  ComputeScatterRange(*this, 2, Axis().yMinimum, Axis().yMaximum);
}
