// The decorations of an axis chart that the drawing pipeline calls in its
// order: the room for the axis titles and their drawing, the walls behind
// the plot, the two axes, the fitting of the tick labels and their drawing.
// The grid lines and ticks are the chart's slots 25-28 (DrawXGridLines ..
// DrawYTicks); the bar classes place theirs at the category boundaries.
//
// The "horizontal" and "vertical" axis are the screen axes: the horizontal
// one carries X when the style word X axis horizontal is 1, Y otherwise.
// Everything reads the chart's AxisState (scales, offsets, crossing point,
// axis sides) and its applied block; fonts, pens and texts made here are
// released before each operation returns.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"

class CXAxisChart;
class CXWString;

namespace chart {

// Moves the plot rectangle's side next to each titled axis inward by the
// title's text height + 3 (axis title font). An axis without a title
// reserves nothing. The plot can end up empty: the caller stops then.
void ReserveAxisTitles(CXAxisChart& chart);

// Draws the axis titles in the band between outer (the plot rectangle
// before the reservation) and the plot, the vertical axis's turned to read
// upward; sets zones 1 and 2 to their boxes.
void DrawAxisTitles(CXAxisChart& chart, const ChartRect& outer);

// The left wall, the floor and the back frame in colours 2 and 3; nothing
// unless one of the applied block's grid-line flags is set.
void DrawWalls(CXAxisChart& chart);

// The horizontal axis at the crossing y and the vertical one at the
// crossing x, in colours 0 and 1; records zones 3 and 4.
void DrawAxes(CXAxisChart& chart);

// Decides whether the X and Y tick labels lie flat or turned, and, when an
// automatic X step is requested and the turned labels are too tall for the
// gap between ticks, makes the X step coarser; the X ticks are then merged
// over the overlay chain again (slot 21) and the X origins applied again
// (slot 19). The Y step is never changed.
void FitTickLabels(CXAxisChart& chart);

// The tick labels, 2 pixels outside their axis, in the label font and
// colour, X labels through slot 14 and Y labels as value texts with the
// axis mask (text 9).
void DrawXTickLabels(CXAxisChart& chart);
void DrawYTickLabels(CXAxisChart& chart);

// One tick, 3 pixels long pointing into the plot, with its diagonal toward
// the back when the axis lies at the top or the right; position is the
// pixel along the axis.
void DrawTick(CXAxisChart& chart, bool on_vertical_axis, int32_t position);

// One tick label at the pixel position along its axis; horizontal false
// turns the text to read upward.
void DrawTickLabel(CXAxisChart& chart, bool on_horizontal_axis, int32_t position,
                   const CXWString& text, bool horizontal);

}  // namespace chart
