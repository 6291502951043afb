// The drawing a caller asks for, the same for grDraw and the chart handle:
// the persisted parameters are applied to the requested block, the chart
// object changes class when its type asks for it, and the chart is
// rendered into its destination.
#pragma once

#include "chart/chart_table.h"

class CXChart;

namespace chart {

// chart designates the object drawn afterwards (a new one after a type
// change; table, when given, holds it in place of the old one). Errors stay
// pending on that object for the caller to raise or keep.
void DrawRequested(CXChart*& chart, ChartTable* table);

}  // namespace chart
