// The value labels of the bar family: the texts of values drawn in the
// label font and colour through the value mask (text 7), placed against the
// end of a bar, the middle of a stack segment or the two ends of a min-max
// bar. Labels always lie flat.
#pragma once

#include <cstdint>

#include "drawing/chart_text.h"
#include "drawing/value_labels.h"
#include "framework/wide_string.h"

class CXAxisChart;

namespace chart {

// Holds the label font selected into the chart's drawing context and the
// value mask while one chart draws its labels.
class BarLabelWriter {
 public:
  explicit BarLabelWriter(CXAxisChart& chart);
  BarLabelWriter(const BarLabelWriter&) = delete;
  BarLabelWriter& operator=(const BarLabelWriter&) = delete;

  CXAxisChart& Chart() const { return m_chart; }
  // The value's text against (x, y), aligned by flags (chart_text.h).
  void Draw(double value, int32_t x, int32_t y, int32_t flags);

 private:
  CXAxisChart& m_chart;
  CXFontSelector m_font;
  ValueMask m_mask;
  CXWString m_text;
};

// The label of a bar ending at q along Y, centred on p along X: beyond the
// bar's end on the side away from the axis crossing (below a bar that
// hangs below it, above one that stands on it, above the top face of the
// relief).
void PlaceValueLabel(BarLabelWriter& labels, double value, int32_t p, int32_t q);
// The label of a stack segment, centred on (p along X, q along Y).
void PlaceStackLabel(BarLabelWriter& labels, double value, int32_t p, int32_t q);
// The minimum's label beyond the bar's low end and the maximum's beyond its
// high end, in the screen direction of the value axis.
void PlaceMinMaxLabels(BarLabelWriter& labels, double minimum, double maximum, int32_t q_minimum,
                       int32_t q_maximum, int32_t p);

}  // namespace chart
