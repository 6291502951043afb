// The four values of a min-max chart's point: series 1 to 4 of the first
// point group at one category, as drawn (logarithms on a logarithmic
// scale).
#pragma once

#include <cstdint>

class CXAxisChart;

namespace chart {

struct MinMaxPoint {
  double minimum = 0.0;
  double maximum = 0.0;
  double start = 0.0;
  double end = 0.0;

  // The bar is drawn when the start and end lie between the minimum and
  // the maximum.
  bool IsDrawn() const {
    return minimum <= maximum && minimum <= start && start <= maximum && minimum <= end &&
           end <= maximum;
  }
};

// False unless all four values are present.
bool ReadMinMaxPoint(CXAxisChart& chart, int32_t category, MinMaxPoint* point);

}  // namespace chart
