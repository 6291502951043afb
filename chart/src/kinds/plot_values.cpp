/*
 * Reads series values onto their axis, one or four at a time, and clamps pen and marker sizes
 * taken from the chart.
 */
#include "kinds/plot_values.h"

#include <algorithm>

#include "chart/chart.h"
#include "kinds/log_scale.h"
#include "series/series_list.h"

namespace chart {

bool ReadPlotValue(const CXSeriesList& list, bool logarithmic, int32_t n, int32_t index,
                   double* value) {
  double stored = 0.0;
  // When GetValue returns 0, AxisValue is not called and *value is left as it was.
  return list.GetValue(n, index, &stored) != 0 && AxisValue(stored, logarithmic, value);
}

bool ReadStockValues(const CXSeriesList& list, bool logarithmic, int32_t first_series,
                     int32_t index, double values[4]) {
  for (int32_t k = 0; k < 4; ++k) {
    // A failure at k leaves the entries before k already written.
    if (!ReadPlotValue(list, logarithmic, first_series + k, index, &values[k])) return false;
  }
  return true;
}

int32_t PenWidth(int32_t thickness) { return std::clamp(thickness, 0, kMaxPenWidth); }

int32_t MarkerSize(const CXChart& chart) {
  return std::clamp(chart.Applied().m_style.scatterPointSize, 0, kMaxMarkerSize);
}

}  // namespace chart
