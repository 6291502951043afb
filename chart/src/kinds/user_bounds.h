// The user's bounds of an applied axis block as the graduation takes them:
// given and finite. A bound that is not finite can arrive through the
// chart handle's block or persisted parameters; it counts as not given.
#pragma once

#include <cmath>

#include "chart/chart_records.h"

namespace chart {

inline bool HasUserXMinimum(const ChartAxisBlock& block) {
  return block.xMinimumGiven != 0 && std::isfinite(block.xMinimum);
}

inline bool HasUserXMaximum(const ChartAxisBlock& block) {
  return block.xMaximumGiven != 0 && std::isfinite(block.xMaximum);
}

inline bool HasUserYBounds(const ChartAxisBlock& block) {
  return block.yBoundsGiven != 0 && std::isfinite(block.yMinimum) &&
         std::isfinite(block.yMaximum);
}

}  // namespace chart
