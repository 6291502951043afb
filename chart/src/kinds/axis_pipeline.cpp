// The drawing of every axis chart: layout of the chart area, the overlay
// chain's graduation, decorations, series and labels, in that order.
#include "chart/axis_chart.h"
#include "kinds/pixel_conversion.h"

void CXAxisChart::Draw() {}

// The classes without a hit test of their own record nothing.
void CXAxisChart::HitTest(int32_t, int32_t) {}

// Only the bar classes have a bar width.
void CXAxisChart::ComputeBarWidth() {}

// Only the bar classes draw value labels.
void CXAxisChart::DrawValueLabels() {}

POINT CXAxisChart::ValueToPixel(double x, double y) const {
  const int32_t along_x = chart::MapToPixel(x, m_axis.xScale, m_axis.xOffset);
  const int32_t along_y = chart::MapToPixel(y, m_axis.yScale, m_axis.yOffset);
  if (Applied().m_style.xAxisHorizontal != 0) return POINT{along_x, along_y};
  return POINT{along_y, along_x};
}
