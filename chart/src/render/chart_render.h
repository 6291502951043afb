// render/: drawing a chart into its destination; above kinds/ (the charts'
// drawing) and drawing/, below the component.
//
// RenderChart: the step every draw runs after the type change. It asks the
// host for the exchange-rate object, clears the hit zones, gives back a
// window the chart no longer draws into, copies the requested block onto
// the applied one, refreshes the series, sets the 3D charts' default depth,
// then draws into the destination: a control's window or a saved bitmap. A
// destination that is missing or fails leaves the requested destination at
// none and 60001 pending.
#pragma once

#include <cstdint>

class CXChart;

namespace chart {

// The depth a 3D pie or column chart takes when its applied depth is 0.
constexpr int32_t kDefault3DDepth = 10;

// refresh is 1 from grDraw and the chart handle. True when the chart
// reached its destination.
bool RenderChart(CXChart& chart, int32_t refresh);

}  // namespace chart
