/*
 * Carries a script call over to one chart's series: a handler finds the chart by name, then passes
 * the values on to the chart or to its series list. Most of the work runs as a lambda inside
 * OnChart, and failures there are left pending on the chart. The thickness and automatic refresh
 * setters and SetSource look the chart up themselves and raise errors on the proxy at once. The
 * category labels share the series code under the number kLabelSeries. SetSource reads a varying
 * number of texts, so its two stubs are written by hand and unpack their own arguments.
 */
#include "functions/series_functions.h"

#include "chart/chart.h"
#include "functions/chart_lookup.h"
#include "series/series_source.h"

namespace {

// Type asked of the host for each text in SetSource; the answer is read as the address of a wide
// text pointer.
constexpr int32_t kWideTextType = 18;

}  // namespace

namespace chart_handlers {

// Series 2·pair - 1 of a scatter pair; 60003 pending when it leaves 32 bits.
bool PairSeries(CXChart& chart, int32_t pair, int32_t& series) {
  // The product is formed in 64 bits so that it cannot overflow before the range check. Pair 3
  // gives series 5; pair 1200000000 gives 2399999999, which does not fit in 32 bits and is
  // refused.
  if (SeriesNumberOf(int64_t{2} * pair - 1, series)) return true;
  chart.SetPendingError(chart::kErrorParameter);
  return false;
}

void SeriesColor(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t colour,
                 bool pair) {
  OnChart(proxy, name, [&](CXChart& chart) {
    // The same variable goes in as pair and comes back as series. This works because PairSeries
    // takes the pair by value, and the caller's own number is untouched since series is this
    // function's copy.
    if (pair && !PairSeries(chart, series, series)) return;
    if (chart.Series().SetColor(series, static_cast<COLORREF>(colour)) == 0)
      chart.SetPendingError(chart::kErrorDataCapacity);
  });
}

void SeriesLabel(CXChartProxy& proxy, const WCHAR* name, int32_t series, const WCHAR* text,
                 bool pair) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (pair && !PairSeries(chart, series, series)) return;
    if (chart.Series().SetLabel(series, NameOf(text)) == 0)
      chart.SetPendingError(chart::kErrorDataCapacity);
  });
}

// Raises its own errors: 60011 for a negative thickness, 60004 when the
// series cannot take it.
void SetLineThickness(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t thickness) {
  // The lookup comes first, so without a chart the thickness is not examined and nothing more is
  // raised here. A thickness of 0 passes the test below and is left for the series to judge.
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (thickness < 0) {
    proxy.RaiseError(chart::kErrorThickness);
    return;
  }
  if (chart->Series().SetThickness(series, thickness) == 0)
    proxy.RaiseError(chart::kErrorDataCapacity);
}

// The false given to OnChart answers for a missing chart, so the result alone does not tell that
// case from a series with refresh off.
bool GetAutoRefresh(CXChartProxy& proxy, const WCHAR* name, int32_t series) {
  return OnChart(proxy, name, false,
                 [&](CXChart& chart) { return chart.Series().GetAutoRefresh(series) != 0; });
}

void SetAutoRefresh(CXChartProxy& proxy, const WCHAR* name, int32_t series, bool on) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (chart->Series().SetAutoRefresh(series, on ? 1 : 0) == 0)
    proxy.RaiseError(chart::kErrorDataCapacity);
}

void SetCategoryLabelAutoRefresh(CXChartProxy& proxy, const WCHAR* name, bool on) {
  SetAutoRefresh(proxy, name, kLabelSeries, on);
}

// Nothing is checked here; the series number and the value reach the chart as the script gave
// them.
void AddData(CXChartProxy& proxy, const WCHAR* name, int32_t series, double value) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.AddData(series, value); });
}

void AddDataAt(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
               double value) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.AddDataAt(series, index, value); });
}

void IncreaseData(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
                  double amount) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.IncreaseData(series, index, amount); });
}

// The pair number goes to the chart untranslated, whereas SeriesColor and SeriesLabel turn it into
// a series number first.
void ScatterAddDataXY(CXChartProxy& proxy, const WCHAR* name, int32_t pair, double x, double y) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.ScatterAddDataXY(pair, x, y); });
}

void ScatterAddDataXYAt(CXChartProxy& proxy, const WCHAR* name, int32_t pair, int32_t index,
                        double x, double y) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.ScatterAddDataXYAt(pair, index, x, y); });
}

// The four values keep their order in the array, which lives only until the call returns.
void StockAddData(CXChartProxy& proxy, const WCHAR* name, int32_t series, double a, double b,
                  double c, double d) {
  const double values[4] = {a, b, c, d};
  OnChart(proxy, name, [&](CXChart& chart) { chart.StockAddData(series, values); });
}

void StockAddDataAt(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
                    double a, double b, double c, double d) {
  const double values[4] = {a, b, c, d};
  OnChart(proxy, name, [&](CXChart& chart) { chart.StockAddDataAt(series, index, values); });
}

void CategoryLabel(CXChartProxy& proxy, const WCHAR* name, int32_t index, const WCHAR* label) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetCategoryLabel(index, NameOf(label)); });
}

void DeleteAllSeries(CXChartProxy& proxy, const WCHAR* name) {
  OnChart(proxy, name, [](CXChart& chart) { chart.DeleteAllSeries(); });
}

void DeleteSeriesGroup(CXChartProxy& proxy, const WCHAR* name, int32_t group) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.DeleteSeriesGroup(group); });
}

int32_t LineThickness(CXChartProxy& proxy, const WCHAR* name, int32_t series) {
  return OnChart(proxy, name, 0,
                 [&](CXChart& chart) { return chart.Series().GetThickness(series); });
}

// The texts follow the fixed parameters: text k is argument fixed + k,
// asked of the host only when the script passed it.
bool SetSource(CXChartProxy& proxy, const ScriptCall& call, int32_t series, int32_t kind,
               int32_t fixed) {
  // The script's first argument is the chart name. A missing chart answers false before the kind
  // is looked at.
  CXChart* chart = LookupChart(proxy, call.Text(0));
  if (chart == nullptr) return false;
  if (kind < kSourceProgramming || kind > kSourceTableColumn) {
    proxy.RaiseError(chart::kErrorConstant, kind);
    return false;
  }
  // Bound before the source is set, so that the chart already holds the current VM while
  // SetSeriesSource runs.
  chart->BindVM(proxy.CurrentVM());
  // An item source takes three texts, an array source two and the remaining kinds one; entries
  // beyond that stay null in the description.
  const int32_t text_count = kind == kSourceItem ? 3 : (kind == kSourceArray ? 2 : 1);
  const WCHAR* texts[3] = {};
  for (int32_t k = 0; k < text_count; ++k) {
    // Text and Integer count arguments from 0, while Further is asked with a number one higher.
    // With fixed at 3, text 0 is asked for as 4 and text 2 as 6.
    void* argument = call.Further(fixed + 1 + k, kWideTextType);
    texts[k] = argument != nullptr ? *static_cast<const WCHAR* const*>(argument) : nullptr;
  }
  const SourceDescription description = {kind, chart, texts[0], texts[1], texts[2], 0};
  uint32_t error = chart::kErrorNone;
  const int32_t done = chart->SetSeriesSource(series, &description, &error);
  // Both answers have to agree: a nonzero result that still left an error raises that error and
  // returns false.
  if (done != 0 && error == chart::kErrorNone) return true;
  // A kind without a source class here leaves no reason of its own.
  if (error == chart::kErrorNone) error = chart::kErrorParameter;
  proxy.RaiseError(error);
  return false;
}

}  // namespace chart_handlers

using namespace chart_handlers;

// Name, series and kind fill arguments 0 to 2, so three are fixed and the texts start at 3.
int32_t StubSourceSeries_sIi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(SetSource(ChartProxy(proxy), call, call.Integer(1), call.Integer(2), 3));
}

// The series is not a script argument here, which leaves two fixed ones, the name and the kind.
int32_t StubSourceCategoryLabel_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(SetSource(ChartProxy(proxy), call, kLabelSeries, call.Integer(1), 2));
}
