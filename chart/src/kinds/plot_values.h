// What the point and stock charts read from the series and the style block
// before they plot: values placed on their axis (the logarithms of the
// magnitudes on a logarithmic scale) and pen and marker sizes kept in
// ranges the platform and the arithmetic can take.
#pragma once

#include <cstdint>

class CXSeriesList;
class CXChart;

namespace chart {

// The value of series n at index, placed on its axis, into *value: true
// when present (chart::AxisValue).
bool ReadPlotValue(const CXSeriesList& list, bool logarithmic, int32_t n, int32_t index,
                   double* value);
// The four values of a stock point (minimum, maximum, start, end) from
// series first_series .. first_series + 3: true when all four are present.
bool ReadStockValues(const CXSeriesList& list, bool logarithmic, int32_t first_series,
                     int32_t index, double values[4]);
// A series thickness as a pen width: 0 .. kMaxPenWidth.
int32_t PenWidth(int32_t thickness);
// The scatter marker's half size: 0 .. kMaxMarkerSize.
int32_t MarkerSize(const CXChart& chart);

// Wider pens cover any plot the platform can draw into.
constexpr int32_t kMaxPenWidth = 1 << 16;
constexpr int32_t kMaxMarkerSize = 20;

}  // namespace chart
