// Where the bar family draws: the bar width and spacing inside each
// category slot of the X axis, the pixel span of each bar, the values as
// drawn (logarithms on a logarithmic scale) and the order in which
// categories and series are painted.
//
// Bar positions are doubles counted from the first visible category's slot
// edge and never rounded on the way, so thousands of narrow bars do not
// drift; only each bar's two ends are rounded to pixels. Both painting
// orders use the same positions.
#pragma once

#include <cstdint>

#include "chart/column_charts.h"

namespace chart {

// Bar width and spacing for a slot of x_scale pixels shared by
// bars_per_slot bars, with the column spacing setting: the gaps go when a
// bar would be narrower than 5 pixels. No bars, or no usable scale, give
// width 0 and spacing 0.
BarGeometry ComputeBarGeometry(double x_scale, int32_t column_spacing, int32_t bars_per_slot);
// The same for the chart's X scale, spacing setting and overlay chain.
BarGeometry ComputeBarGeometry(CXAxisChart& chart);

// The value of series n at index as the chart draws it: log10(|v|) on a
// logarithmic scale, where 0 has no logarithm and counts as missing. False
// when there is none.
bool GetPlottedValue(CXAxisChart& chart, int32_t series, int32_t index, double* value);

// floor(value * scale + offset + 0.5) along X and along Y, saturated.
int32_t CategoryPixel(const CXAxisChart& chart, double value);
int32_t ValuePixel(const CXAxisChart& chart, double value);
// floor(position + 0.5), saturated.
int32_t PositionPixel(double position);

// The bar positions of one chart of the family: bars_per_category bars in
// each slot.
class BarPositions {
 public:
  BarPositions(const CXAxisChart& chart, const BarGeometry& bars, int32_t bars_per_category);
  // Where bar (0-based) of category starts.
  double Start(int32_t category, int32_t bar) const;
  // The pixels a bar starting at start spans along X.
  int32_t FirstPixel(double start) const { return PositionPixel(start); }
  int32_t LastPixel(double start) const { return PositionPixel(start + m_width); }
  // The pixel along X of the bar's centre, where its value label goes.
  int32_t CentrePixel(int32_t category, int32_t bar) const {
    return PositionPixel(Start(category, bar) + m_width / 2.0);
  }

 private:
  int32_t m_firstCategory;
  double m_firstStart;
  double m_width;
  double m_categoryStride;
};

// Calls visit(i) for i from first to last, or from last down to first when
// forward is false.
template <class Visit>
void VisitInOrder(int32_t first, int32_t last, bool forward, Visit visit) {
  if (first > last) return;
  if (forward) {
    for (int64_t i = first; i <= last; ++i) visit(static_cast<int32_t>(i));
  } else {
    for (int64_t i = last; i >= first; --i) visit(static_cast<int32_t>(i));
  }
}

}  // namespace chart
