// The sectors of a pie: one for each category of series 1 that holds a
// value, in category order, with the values as the pie uses them.
#pragma once

#include <cstdint>

#include "chart/pie_chart.h"

namespace chart {

struct PieSector {
  int32_t category;
  // The value as the pie reads it (log10 of its magnitude on a logarithmic
  // scale); the sector's size is its magnitude.
  double value;
  double magnitude;
  // Sum of the magnitudes of the sectors before this one.
  double before;
};

// The value of category in series 1 as the pie uses it (ReadPlotValue);
// false when the category has none.
bool PieValue(CXPieChart& chart, int32_t category, double& value);

// Calls visit(const PieSector&) for every sector, in category order.
template <class Visit>
void ForEachPieSector(CXPieChart& chart, Visit&& visit) {
  CXSeriesList& series = chart.Series();
  const int32_t low = series.GetLowIndex();
  const int32_t high = series.GetHighIndex();
  double before = 0.0;
  for (int64_t index = low; index <= high; ++index) {
    const int32_t category = static_cast<int32_t>(index);
    double value = 0.0;
    if (!PieValue(chart, category, value)) continue;
    const PieSector sector{category, value, value < 0 ? -value : value, before};
    visit(sector);
    before += sector.magnitude;
  }
}

// The sum of the sectors' magnitudes; 0 when it does not stay finite, so
// that such a pie is not drawn.
double ComputePieTotal(CXPieChart& chart);

// The pie's start angle in [0, 2 pi): it turns the sectors, their labels,
// their pull-out directions and the hit test alike.
double PieStartAngle(const CXPieChart& chart);
// The sector's mid angle, the direction its label and pull-out take.
double PieMidAngle(const CXPieChart& chart, const PieSector& sector);
// The pull-out of the sector's category in pixels, 0 to 100.
int32_t PiePullOut(const CXPieChart& chart, int32_t category);
// The applied depth limited to 0..10000 pixels.
int32_t PieDepth(const CXPieChart& chart);

}  // namespace chart
