// Keeping the tick labels and value labels inside the chart area: they are
// drawn once into a memory context to see how far their texts reach, and
// the plot rectangle gives up on each side what they pass it by. The
// graduation stays the one computed for the larger plot; only the scales
// and bar widths are computed again.
#pragma once

class CXAxisChart;

namespace chart {

class OverlayChain;

// Shrinks the chart's plot rectangle so that the labels of chain fit; the
// depth always costs its pixels at the top and the right. The plot can
// end up empty: the caller stops then.
void FitValueLabels(CXAxisChart& chart, const OverlayChain& chain);

// The value labels (slot 31) of each chart of chain that shows values.
void DrawShownValueLabels(const OverlayChain& chain);

}  // namespace chart
