// The depth of an axis chart's relief, in pixels. The setter stores a
// magnitude, but the chart handle and persisted parameters hand over any
// 32-bit value: a negative depth draws flat and a huge one stops at the
// pixel limit, so that coordinates plus the depth stay inside 32 bits.
#pragma once

#include <algorithm>
#include <cstdint>

#include "chart/chart.h"
#include "kinds/pixel_conversion.h"

namespace chart {

inline int32_t ReliefDepth(const CXChart& chart) {
  return std::clamp(chart.Applied().m_style.depth, int32_t{0}, kPixelLimit);
}

}  // namespace chart
