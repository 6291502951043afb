// Slots 19 and 20: where the axes cross, 0 brought into each range.

#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "chart/stock_charts.h"

namespace {

double OriginIn(double minimum, double maximum) {
  double origin = 0.0;
  if (origin < minimum) origin = minimum;
  if (origin > maximum) origin = maximum;
  return origin;
}

}  // namespace

void CXAxisChart::ComputeXOrigin() { Axis().xOrigin = OriginIn(Axis().xMinimum, Axis().xMaximum); }

void CXAxisChart::ComputeYOrigin() { Axis().yOrigin = OriginIn(Axis().yMinimum, Axis().yMaximum); }

// The horizontal axis of these charts lies at the bottom of their values.
void CXMinMaxChart::ComputeYOrigin() { Axis().yOrigin = Axis().yMinimum; }
void CXCandleStickChart::ComputeYOrigin() { Axis().yOrigin = Axis().yMinimum; }
void CXBarChartsChart::ComputeYOrigin() { Axis().yOrigin = Axis().yMinimum; }
