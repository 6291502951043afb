/*
 * Reads the pie's settings and values from the chart and brings them into usable ranges, so that
 * fitting, filling, labels and hit test agree on them. ComputePieTotal comes first: its result
 * must be stored in the geometry before PieMidAngle divides by it.
 */
#include "kinds/pie_sectors.h"

#include <algorithm>
#include <cmath>

#include "kinds/pie_geometry.h"
#include "kinds/plot_values.h"

namespace chart {

namespace {

constexpr int32_t kMaxPieDepth = 10000;
constexpr int32_t kMaxPullOut = 100;

}  // namespace

bool PieValue(CXPieChart& chart, int32_t category, double& value) {
  return ReadPlotValue(chart.Series(), chart.Applied().m_style.logarithmic != 0, 1, category,
                       &value);
}

double ComputePieTotal(CXPieChart& chart) {
  double total = 0.0;
  ForEachPieSector(chart, [&](const PieSector& sector) { total += sector.magnitude; });
  return std::isfinite(total) ? total : 0.0;
}

double PieStartAngle(const CXPieChart& chart) {
  return NormalizeAngle(chart.Applied().m_style.pieStartAngle);
}

double PieMidAngle(const CXPieChart& chart, const PieSector& sector) {
  // Magnitudes 1 and 3 put the second middle at (1.5 + 1) / 4 = 0.625 turns; adding the start
  // angle can pass a whole turn.
  return (sector.magnitude * 0.5 + sector.before) / chart.Geometry().total * kPieTwoPi +
         PieStartAngle(chart);
}

int32_t PiePullOut(const CXPieChart& chart, int32_t category) {
  return std::clamp(chart.Applied().GetPullOut(category), 0, kMaxPullOut);
}

int32_t PieDepth(const CXPieChart& chart) {
  return std::clamp(chart.Applied().m_style.depth, 0, kMaxPieDepth);
}

}  // namespace chart
