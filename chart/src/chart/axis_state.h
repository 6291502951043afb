// The state an axis chart's drawing computes and keeps for the hit test:
// graduation, ranges, origins, ticks, pixel mapping, axis sides, label
// orientation, drawing directions and the visible categories. Fields in the
// order the drawing fills them.
#pragma once

#include <cstdint>

namespace chart {

struct AxisState {
  double xStep = 0.0;
  double yStep = 0.0;
  // Ranges after merging the overlay chain, the user's bounds and the
  // adjustment to whole steps.
  double xMinimum = 0.0;
  double xMaximum = 0.0;
  double yMinimum = 0.0;
  double yMaximum = 0.0;
  // The X value where the vertical axis crosses, the Y value where the
  // horizontal axis crosses.
  double xOrigin = 0.0;
  double yOrigin = 0.0;
  int32_t xFirstTick = 0;
  int32_t xLastTick = 0;
  int32_t yFirstTick = 0;
  int32_t yLastTick = 0;
  // Pixel position of the value 0 along each axis.
  double xOffset = 0.0;
  double yOffset = 0.0;
  // Screen point of (X origin, Y origin); on a category axis of
  // (X origin - 0.5, Y origin).
  int32_t crossingX = 0;
  int32_t crossingY = 0;
  // Pixels per unit; negative when the axis runs against the screen.
  double xScale = 0.0;
  double yScale = 0.0;
  int32_t horizontalAxisAtTop = 0;
  int32_t verticalAxisAtRight = 0;
  int32_t xLabelsHorizontal = 0;
  int32_t yLabelsHorizontal = 0;
  // The direction flags of the screen axes carrying X and Y.
  int32_t xForward = 0;
  int32_t yForward = 0;
  int32_t firstVisibleCategory = 0;
  int32_t lastVisibleCategory = 0;
  // Set only while the axes are drawn: they record their hit zones.
  int32_t recordAxisZones = 0;
};

}  // namespace chart
