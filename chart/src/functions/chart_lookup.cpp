/*
 * Turns script chart names into charts and carries errors from a chart to the proxy: LookupChart
 * runs before an operation, RaisePending after it.
 */
#include "functions/chart_lookup.h"

#include <climits>

#include "chart/chart.h"

namespace chart_handlers {

const WCHAR* NameOf(const WCHAR* name) { return name != nullptr ? name : u""; }

CXChart* LookupChart(CXChartProxy& proxy, const WCHAR* name) {
  CXChart* chart = proxy.FindChart(NameOf(name));
  if (chart == nullptr) proxy.RaiseError(chart::kErrorNoChart);
  return chart;
}

void RaisePending(CXChartProxy& proxy, CXChart& chart) {
  const uint32_t error = chart.TakePendingError();
  if (error != chart::kErrorNone) proxy.RaiseError(error);
}

bool SeriesNumberOf(int64_t number, int32_t& out) {
  // Tested in 64 bits before the cast: 2147483648 answers false and leaves out unchanged.
  if (number < INT_MIN || number > INT_MAX) return false;
  out = static_cast<int32_t>(number);
  return true;
}

}  // namespace chart_handlers
