// The labels around a pie: each sector's category label, value and
// percentage, one below the other, hanging from a point outside the
// circle on the sector's mid angle. The room they need also limits the
// circle's radius.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "drawing/value_labels.h"
#include "framework/wide_string.h"
#include "kinds/pie_sectors.h"

class CXPieChart;

namespace chart {

// The three texts of one sector's label, each empty unless its show flag
// is set; the value and percent masks are made once for all sectors.
class PieLabelTexts {
 public:
  explicit PieLabelTexts(CXPieChart& chart);
  void Build(const PieSector& sector);
  // Widest text and the sum of the heights of the texts that are not empty.
  SIZE Measure() const;
  // Label, value, percent.
  static constexpr int kCount = 3;
  const CXWString& Text(int i) const { return m_texts[i]; }

 private:
  CXPieChart& m_chart;
  ValueMask m_valueMask;
  ValueMask m_percentMask;
  CXWString m_texts[kCount];
};

// Shrinks the pie's radius so that every sector's label (or, with none
// shown, a margin) fits in the plot rectangle beside the circle.
void FitPieRadius(CXPieChart& chart);
// Draws the labels of every sector; small sectors whose label would mostly
// cover the previous one's go without.
void DrawPieLabels(CXPieChart& chart);
// The box of the last label placed; (-1, -1, -1, -1) before the first.
struct PieLabelPlace {
  ChartRect lastBox{-1, -1, -1, -1};
};
// Places and draws texts anchored at (x, y) with the alignment flags of the
// sector's mid angle; sector_angle is the sector's size in radians.
void PlacePieLabel(CXPieChart& chart, const PieLabelTexts& texts, int32_t x, int32_t y,
                   int32_t flags, double sector_angle, PieLabelPlace& place);

}  // namespace chart
