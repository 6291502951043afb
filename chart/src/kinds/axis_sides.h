// Which side of the plot each axis lies on. An axis whose origin is its
// maximum sits at the far end of the other screen axis (all values
// negative put the horizontal axis at the top); a screen axis that runs
// leftward or downward swaps the sides again. Titles, ticks and tick
// labels go on the outer side of the axes these flags give.
#pragma once

class CXAxisChart;

namespace chart {

// Sets the chart's horizontal-axis-at-top and vertical-axis-at-right flags
// from its ranges, origins and style words.
void SetAxisSides(CXAxisChart& chart);

}  // namespace chart
