/*
 * Reads the four values in series order and stops at the first one absent, so earlier fields may
 * already be written on false.
 */
#include "kinds/min_max_point.h"

#include "kinds/bar_geometry.h"

namespace chart {

bool ReadMinMaxPoint(CXAxisChart& chart, int32_t category, MinMaxPoint* point) {
  return GetPlottedValue(chart, 1, category, &point->minimum) &&
         GetPlottedValue(chart, 2, category, &point->maximum) &&
         GetPlottedValue(chart, 3, category, &point->start) &&
         GetPlottedValue(chart, 4, category, &point->end);
}

}  // namespace chart
