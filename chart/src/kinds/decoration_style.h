// What the axis decorations read from a chart's applied block: the
// orientation, the relief depth, the four colours of axes and grid lines
// and the drawing context.
#pragma once

#include "chart/chart.h"
#include "drawing/primitives.h"
#include "platform/gdi.h"

namespace chart {

// Style block colours of the axes, ticks, walls and grid lines; the side
// colours fill relief faces only.
enum DecorationColour : int {
  kColourAxis = 0,
  kColourAxisSide = 1,
  kColourGrid = 2,
  kColourGridSide = 3,
};

inline COLORREF StyleColour(const CXChart& chart, DecorationColour colour) {
  return chart.Applied().m_style.colours[colour];
}

// X runs along the screen's horizontal axis (0: a horizontal chart).
inline bool IsXAxisHorizontal(const CXChart& chart) {
  return chart.Applied().m_style.xAxisHorizontal != 0;
}

inline HDC DrawingDc(const CXChart& chart) { return static_cast<HDC>(chart.GetDC()); }

}  // namespace chart
