/*
 * Gives the grid-line and tick slots of the axis and bar chart classes empty bodies, which draw
 * nothing and change no state.
 */
#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "kinds/axis_decoration.h"

void CXAxisChart::DrawXGridLines() {}
void CXAxisChart::DrawYGridLines() {}
void CXAxisChart::DrawXTicks() {}
void CXAxisChart::DrawYTicks() {}

void CXColumnChart::DrawXGridLines() {}
void CXColumnChart::DrawXTicks() {}
void CXStackedColumnChart::DrawXGridLines() {}
void CXStackedColumnChart::DrawXTicks() {}
void CXMinMaxChart::DrawXGridLines() {}
void CXMinMaxChart::DrawXTicks() {}
