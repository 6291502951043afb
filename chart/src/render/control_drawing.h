// Drawing a chart into its destination control: the control's window runs
// the component's window procedure (WndProcChamp) from the first draw on,
// so that the chart is drawn again when the window repaints after a change.
#pragma once

#include <cstdint>

class CXChart;

namespace chart {

// Installs WndProcChamp on the applied window and records the previous
// procedure in the chart's entry. True without a window, and when the
// window already runs WndProcChamp (for this chart or another); false when
// the window is gone or the chart has no entry to record it in.
bool SubclassWindow(CXChart& chart);
// Draws into the applied control's device context (slot 121, then slot 120)
// and, with refresh, asks the control to show it (slot 132). False without a
// control, or when the applied window is gone or is no longer the
// control's. Clears the handle-changed flag.
bool DrawToControl(CXChart& chart, int32_t refresh);
// The changed flag is set once the component is started.
void MarkChanged(CXChart& chart);
// When the chart is marked changed: DrawToControl without refresh, then the
// mark goes. A chart being drawn is not drawn again; it keeps the mark.
void RedrawIfChanged(CXChart& chart);

}  // namespace chart
