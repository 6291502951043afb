// The title band and the legend: both take their room from the plot
// rectangle and record their hit zones (0 title, 5 legend).
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "core/noted_vector.h"
#include "platform/gdi.h"

class CXChart;

namespace chart {

// The hit zones the title and the legend record.
enum : int32_t { kHitZoneTitle = 0, kHitZoneLegend = 5 };

// Legend positions (applied style word 12).
enum : int32_t { kLegendNone = 0, kLegendRight = 1, kLegendLeft = 2, kLegendTop = 3, kLegendBottom = 4 };

// The style colours of the legend: its outline and key outlines, and its
// background (-1: none, the box is outlined only).
enum : int32_t { kLegendColour = 4, kLegendBackgroundColour = 5 };
constexpr COLORREF kNoLegendBackground = 0xFFFFFFFFu;

struct LegendLayout {
  ChartRect box{};
  int32_t rows = 0;
  int32_t columns = 0;
  // -1 when each entry has its own width (a single row).
  int32_t columnWidth = 0;
  int32_t rowHeight = 0;
  NotedVector<SIZE> entries;
};

// The title band at the top or bottom of the plot rectangle.
void DrawTitle(CXChart& chart);
// The legend's sizes, arrangement and box, taken off the plot rectangle.
void ComputeLegendRect(CXChart& chart, LegendLayout& layout, ChartRect& plot, bool shrink);
// Lays out and draws the legend, taking its room off plot.
void DrawLegend(CXChart& chart, ChartRect& plot);

}  // namespace chart
