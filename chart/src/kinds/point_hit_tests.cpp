// The hit tests of the curve and scatter charts, for a point in axis order:
// the curve nearest in value at the category under the point, the scatter
// point nearest in pixels. Either is a hit only within half a step of the
// point.
#include <cmath>
#include <cstdint>

#include "chart/point_charts.h"
#include "kinds/pixel_conversion.h"
#include "kinds/plot_values.h"

void CXCurveChart::HitTest(int32_t x, int32_t y) {
  const chart::AxisState& axis = Axis();
  // Categories are rounded down from the half, as by the other charts: a
  // truncation would read category -1 as 0.
  const double category = std::floor((x - axis.xOffset) / axis.xScale + 0.5);
  if (!(category >= Series().GetLowIndex() && category <= Series().GetHighIndex())) return;
  const int32_t c = static_cast<int32_t>(category);
  const double vy = (y - axis.yOffset) / axis.yScale;
  const bool logarithmic = Applied().m_style.logarithmic != 0;
  int32_t nearest = 0;
  double nearest_value = 0.0;
  double nearest_distance = 0.0;
  for (int32_t s = 1; s <= Series().GetCount(); ++s) {
    double value = 0.0;
    if (!chart::ReadPlotValue(Series(), logarithmic, s, c, &value)) continue;
    const double distance = std::fabs(value - vy);
    if (nearest == 0 || distance < nearest_distance) {
      nearest = s;
      nearest_value = value;
      nearest_distance = distance;
    }
  }
  if (nearest == 0 || !(nearest_distance < std::fabs(axis.yStep / 2))) return;
  HitInfo().SetSeries(nearest);
  HitInfo().SetCategory(c);
  HitInfo().SetValue(kInfoValue, nearest_value);
}

void CXScatterChart::HitTest(int32_t x, int32_t y) {
  const chart::AxisState& axis = Axis();
  const bool logarithmic = Applied().m_style.logarithmic != 0;
  bool found = false;
  uint64_t nearest_distance = 0;
  int32_t nearest_series = 0;
  int32_t nearest_category = 0;
  double nearest_x = 0.0;
  double nearest_y = 0.0;
  for (int32_t d = 1; d <= Series().GetCount(); d += GetValuesPerPoint()) {
    for (int64_t c = axis.firstVisibleCategory; c <= axis.lastVisibleCategory; ++c) {
      const int32_t category = static_cast<int32_t>(c);
      double vx = 0.0;
      double vy = 0.0;
      if (!chart::ReadPlotValue(Series(), logarithmic, d, category, &vx) ||
          !chart::ReadPlotValue(Series(), logarithmic, d + 1, category, &vy)) {
        continue;
      }
      // Each difference is below 2^32, so the sum of the squares fits.
      const int64_t dx = int64_t{chart::MapToPixel(vx, axis.xScale, axis.xOffset)} - x;
      const int64_t dy = int64_t{chart::MapToPixel(vy, axis.yScale, axis.yOffset)} - y;
      const uint64_t distance = static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
      if (!found || distance < nearest_distance) {
        found = true;
        nearest_distance = distance;
        nearest_series = d;
        nearest_category = category;
        nearest_x = vx;
        nearest_y = vy;
      }
    }
  }
  if (!found) return;
  const double vx = (x - axis.xOffset) / axis.xScale;
  const double vy = (y - axis.yOffset) / axis.yScale;
  if (!(std::fabs(nearest_x - vx) < std::fabs(axis.xStep / 2)) ||
      !(std::fabs(nearest_y - vy) < std::fabs(axis.yStep / 2))) {
    return;
  }
  HitInfo().SetSeries(nearest_series);
  HitInfo().SetCategory(nearest_category);
  HitInfo().SetValue(kInfoValue, nearest_x);
  HitInfo().SetValue(kInfoYValue, nearest_y);
}
