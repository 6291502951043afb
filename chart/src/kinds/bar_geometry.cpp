/*
 * Divides a category slot's pixels among its bars and places each one. The X scale, the column
 * spacing and the chain's bar count give a signed width and gap, from which the bar starts are
 * stepped out. The scales must be computed first, since widths and pixels both follow from them.
 */
#include "kinds/bar_geometry.h"

#include <algorithm>
#include <cmath>

#include "kinds/log_scale.h"
#include "kinds/pixel_conversion.h"

namespace chart {
namespace {

// A spacing setting beyond any plot is as good as this one and keeps
// 2 * spacing exact in every sum below.
constexpr int64_t kSpacingLimit = kPixelLimit;

}  // namespace

int32_t PositionPixel(double position) { return RoundToPixel(position); }

int32_t CategoryPixel(const CXAxisChart& chart, double value) {
  return PositionPixel(value * chart.Axis().xScale + chart.Axis().xOffset);
}

int32_t ValuePixel(const CXAxisChart& chart, double value) {
  return PositionPixel(value * chart.Axis().yScale + chart.Axis().yOffset);
}

BarGeometry ComputeBarGeometry(double x_scale, int32_t column_spacing, int32_t bars_per_slot) {
  if (bars_per_slot <= 0 || !std::isfinite(x_scale)) return BarGeometry{};
  int64_t spacing = std::clamp<int64_t>(column_spacing, -kSpacingLimit, kSpacingLimit);
  // On an axis that runs backwards the gap takes the scale's sign, so it still narrows the bar:
  // scale -40, spacing 4 and 2 bars give (-40 + 8) / 2 = -16.
  if (x_scale <= 0.0) spacing = -spacing;
  double width = (x_scale - 2.0 * static_cast<double>(spacing)) / bars_per_slot;
  // Below 5 pixels a bar gives up its gaps; so does a slot too narrow for
  // them, where the width would turn against the scale.
  if (std::fabs(width) < 5.0 || width * x_scale < 0.0) {
    spacing = 0;
    width = x_scale / bars_per_slot;
  }
  return BarGeometry{width, static_cast<int32_t>(spacing)};
}

BarGeometry ComputeBarGeometry(CXAxisChart& chart) {
  return ComputeBarGeometry(chart.Axis().xScale, chart.Applied().m_style.columnSpacing,
                            chart.CountOverlaySeries());
}

bool GetPlottedValue(CXAxisChart& chart, int32_t series, int32_t index, double* value) {
  double stored = 0.0;
  if (chart.Series().GetValue(series, index, &stored) == 0) return false;
  return AxisValue(stored, chart.Applied().m_style.logarithmic != 0, value);
}

// Only the first start is rounded, at the slot's edge half a category before its centre; later
// starts add unrounded strides, so rounding errors don't build up.
BarPositions::BarPositions(const CXAxisChart& chart, const BarGeometry& bars,
                           int32_t bars_per_category)
    : m_firstCategory(chart.Axis().firstVisibleCategory),
      m_firstStart(CategoryPixel(chart, m_firstCategory - 0.5) + static_cast<double>(bars.spacing)),
      m_width(bars.width),
      m_categoryStride(bars_per_category * bars.width + 2.0 * bars.spacing) {}

double BarPositions::Start(int32_t category, int32_t bar) const {
  // Widened before subtracting, as the distance between two 32-bit categories can overflow 32
  // bits.
  const double slots_before = static_cast<double>(int64_t{category} - m_firstCategory);
  return m_firstStart + slots_before * m_categoryStride + bar * m_width;
}

}  // namespace chart

// Summed in 64 bits and capped; a total of 0 makes the geometry fall back to its default.
int32_t CXAxisChart::CountOverlaySeries() {
  int64_t total = 0;
  for (CXChart* chart : OverlayChain()) {
    auto* axis_chart = dynamic_cast<CXAxisChart*>(chart);
    if (axis_chart != nullptr) total += axis_chart->GetBarSlotCount();
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}
