// kinds/: each chart kind's drawing slots and hit tests, over drawing/;
// above drawing/, below render/.
#include "chart/pie_chart.h"

void CXPieChart::Draw() {}

void CXPieChart::HitTest(int32_t, int32_t) {}

void CXPieChart::RasterizePie() {}
