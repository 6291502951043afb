// functions/: the chart component's script functions (descriptor tables,
// handlers and the glue they call); only the library sits above.
//
// What every handler shares: the chart found by name (60006 raised on the
// proxy when there is none), and the chart's pending error raised once on
// the proxy after the operation and reset.
#pragma once

#include <cstdint>

#include "component/chart_proxy.h"
#include "framework/proxy.h"

class CXChart;

namespace chart_handlers {

inline CXChartProxy& ChartProxy(CXProxy* proxy) { return *static_cast<CXChartProxy*>(proxy); }

// The text, or "" for null.
const WCHAR* NameOf(const WCHAR* name);

// The named chart, or null after raising 60006.
CXChart* LookupChart(CXChartProxy& proxy, const WCHAR* name);

// Raises the chart's pending error (no insert) when it is not 60000, then
// resets it.
void RaisePending(CXChartProxy& proxy, CXChart& chart);

// The common steps around an operation: find the chart (60006 and failure
// when none), run op(chart), raise the pending error; answers op's answer.
template <class R, class F>
R OnChart(CXChartProxy& proxy, const WCHAR* name, R failure, F&& op) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return failure;
  R answer = op(*chart);
  RaisePending(proxy, *chart);
  return answer;
}

// The same for an operation without an answer.
template <class F>
void OnChart(CXChartProxy& proxy, const WCHAR* name, F&& op) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  op(*chart);
  RaisePending(proxy, *chart);
}

// A series number computed from a script number (2·pair - 1, ...): false
// when it leaves 32 bits.
bool SeriesNumberOf(int64_t number, int32_t& out);

}  // namespace chart_handlers
