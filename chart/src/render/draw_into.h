// One call of a chart class's drawing slot: the chart draws into the given
// device context, laid out in its chart rectangle, while it is marked busy
// (script code called back during the drawing cannot delete it, change its
// type or draw it again). The drawing context is 0 again afterwards.
#pragma once

class CXChart;

namespace chart {

void DrawInto(CXChart& chart, void* dc);

}  // namespace chart
