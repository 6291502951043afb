// Drawing a chart into a memory bitmap that the host's image module saves
// to a file (grSaveBMP, and the bitmap destination at every draw).
#pragma once

#include "platform/types.h"

class CXChart;

namespace chart {

// Draws the applied parameters and the series as they stand into a white
// bitmap of the chart rectangle's size, makes the path's folder when it is
// missing, and hands the bitmap to the host's image writer. True when the
// host saved it. An invalid applied destination leaves 60001 pending;
// every other failure (no screen, a bitmap too large to make, a folder that
// cannot be made, no image module, a refusing writer) answers false alone.
bool SaveBitmap(CXChart& chart, const WCHAR* path);

}  // namespace chart
