// Chart types and classes: the folding of the extended type numbers, the
// factory that builds the object of a type, and the type change that
// replaces a chart's object when its requested type selects another class.
#pragma once

#include <cstdint>

#include "chart/chart.h"

namespace chart {
class ChartTable;

// Types 0-22 are chart types; anything else draws as a curve.
constexpr int32_t kMaxChartType = 22;

// The class a type selects (types outside 0-22 select the curve class).
ChartClass ChartClassOf(int32_t type);
}  // namespace chart

// 11, 13, 14, 15 -> 1; 12, 16 -> 9; 17 -> 0; 18, 19, 20 -> 2; 21 -> 8;
// 22 -> 5; every other value unchanged.
int32_t ChartTypeFold(int32_t type);

// A new chart object for the type; null when out of memory. Types 11-22
// fold onto their class's type; a type outside 0-22 gives a curve chart
// whose applied type is the type as given, whose requested type stays 2 and
// whose pending error is 60003.
CXChart* CreateChartObject(int32_t type);

// Before a drawing: when the requested type differs from the applied one, a
// new object of the requested type takes over the chart (blocks, series,
// host objects, handle, table entry) and the old one is deleted; chart then
// designates the new object. The caller draws the chart designated
// afterwards (ApplyRequested then sets the applied type). Without a table,
// or when the table holds no entry for the old object, the caller owns the
// new one.
// Answers false, with 60015 pending and chart unchanged, when the chart is
// busy or the new object cannot be made; the old object then draws with
// its own class.
bool ChangeChartType(CXChart*& chart, chart::ChartTable* table);
