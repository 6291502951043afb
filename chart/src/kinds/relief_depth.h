// The depth of an axis chart's relief, in pixels: the applied depth as the
// drawing services read it (flat when negative, at most the pixel limit,
// so that coordinates plus the depth stay inside 32 bits).
#pragma once

#include <cstdint>

#include "drawing/primitives.h"

namespace chart {

inline int32_t ReliefDepth(const CXChart& chart) { return AppliedDepth(chart); }

}  // namespace chart
