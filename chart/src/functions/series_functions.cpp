#include "functions/series_functions.h"

#include "chart/chart.h"
#include "functions/chart_lookup.h"
#include "series/series_source.h"

namespace {

// The category labels where a series number is asked.
constexpr int32_t kLabelSeries = -1;
constexpr int32_t kWideTextType = 18;

}  // namespace

namespace chart_handlers {

// Series 2·pair - 1 of a scatter pair; 60003 pending when it leaves 32 bits.
bool PairSeries(CXChart& chart, int32_t pair, int32_t& series) {
  if (SeriesNumberOf(int64_t{2} * pair - 1, series)) return true;
  chart.SetPendingError(chart::kErrorParameter);
  return false;
}

void SeriesColor(CXChartProxy& proxy, const WCHAR* name, int32_t series, bool pair,
                 int32_t colour) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (pair && !PairSeries(chart, series, series)) return;
    if (chart.Series().SetColor(series, static_cast<COLORREF>(colour)) == 0)
      chart.SetPendingError(chart::kErrorDataCapacity);
  });
}

void SeriesLabel(CXChartProxy& proxy, const WCHAR* name, int32_t series, bool pair,
                 const WCHAR* text) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (pair && !PairSeries(chart, series, series)) return;
    if (chart.Series().SetLabel(series, NameOf(text)) == 0)
      chart.SetPendingError(chart::kErrorDataCapacity);
  });
}

// Raises its own errors: 60011 for a negative thickness, 60004 when the
// series cannot take it.
void SetLineThickness(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t thickness) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (thickness < 0) {
    proxy.RaiseError(chart::kErrorThickness);
    return;
  }
  if (chart->Series().SetThickness(series, thickness) == 0)
    proxy.RaiseError(chart::kErrorDataCapacity);
}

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

// The texts follow the fixed parameters: text k is argument fixed + k,
// asked of the host only when the script passed it.
bool SetSource(CXChartProxy& proxy, const ScriptCall& call, int32_t series, int32_t kind,
               int32_t fixed) {
  CXChart* chart = LookupChart(proxy, call.Text(0));
  if (chart == nullptr) return false;
  if (kind < kSourceProgramming || kind > kSourceTableColumn) {
    proxy.RaiseError(chart::kErrorConstant, kind);
    return false;
  }
  chart->BindVM(proxy.CurrentVM());
  const int32_t text_count = kind == kSourceItem ? 3 : (kind == kSourceArray ? 2 : 1);
  const WCHAR* texts[3] = {};
  for (int32_t k = 0; k < text_count; ++k) {
    void* argument = call.Further(fixed + 1 + k, kWideTextType);
    texts[k] = argument != nullptr ? *static_cast<const WCHAR* const*>(argument) : nullptr;
  }
  const SourceDescription description = {kind, chart, texts[0], texts[1], texts[2], 0};
  uint32_t error = chart::kErrorNone;
  const int32_t done = chart->SetSeriesSource(series, &description, &error);
  if (done != 0 && error == chart::kErrorNone) return true;
  // A kind without a source class here leaves no reason of its own.
  if (error == chart::kErrorNone) error = chart::kErrorParameter;
  proxy.RaiseError(error);
  return false;
}

}  // namespace chart_handlers

using namespace chart_handlers;

int32_t StubAddData_sIR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.AddData(call.Integer(1), call.Real(2)); });
  return call.Return();
}

int32_t StubAddData_sIIR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.AddDataAt(call.Integer(1), call.Integer(2), call.Real(3));
  });
  return call.Return();
}

int32_t StubIncreaseData_siir(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.IncreaseData(call.Integer(1), call.Integer(2), call.Real(3));
  });
  return call.Return();
}

int32_t StubScatterAddDataXY_sIRR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.ScatterAddDataXY(call.Integer(1), call.Real(2), call.Real(3));
  });
  return call.Return();
}

int32_t StubScatterAddDataXY_sIIRR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.ScatterAddDataXYAt(call.Integer(1), call.Integer(2), call.Real(3), call.Real(4));
  });
  return call.Return();
}

int32_t StubStockAddData_sIIRRRR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  const double values[4] = {call.Real(3), call.Real(4), call.Real(5), call.Real(6)};
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.StockAddDataAt(call.Integer(1), call.Integer(2), values); });
  return call.Return();
}

int32_t StubStockAddData_sIRRRR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  const double values[4] = {call.Real(2), call.Real(3), call.Real(4), call.Real(5)};
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.StockAddData(call.Integer(1), values); });
  return call.Return();
}

int32_t StubSeriesColor_sII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SeriesColor(ChartProxy(proxy), call.Text(0), call.Integer(1), false, call.Integer(2));
  return call.Return();
}

int32_t StubScatterSeriesColor_sII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SeriesColor(ChartProxy(proxy), call.Text(0), call.Integer(1), true, call.Integer(2));
  return call.Return();
}

int32_t StubSeriesLabel_sIs(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SeriesLabel(ChartProxy(proxy), call.Text(0), call.Integer(1), false, call.Text(2));
  return call.Return();
}

int32_t StubScatterSeriesLabel_sIs(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SeriesLabel(ChartProxy(proxy), call.Text(0), call.Integer(1), true, call.Text(2));
  return call.Return();
}

int32_t StubCategoryLabel_sIs(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.SetCategoryLabel(call.Integer(1), NameOf(call.Text(2)));
  });
  return call.Return();
}

int32_t StubDeleteSeries_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [](CXChart& chart) { chart.DeleteAllSeries(); });
  return call.Return();
}

int32_t StubDeleteSeries_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.DeleteSeriesGroup(call.Integer(1)); });
  return call.Return();
}

int32_t StubLineThickness_sii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetLineThickness(ChartProxy(proxy), call.Text(0), call.Integer(1), call.Integer(2));
  return call.Return();
}

int32_t StubLineThickness_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(OnChart(ChartProxy(proxy), call.Text(0), 0, [&](CXChart& chart) {
    return chart.Series().GetThickness(call.Integer(1));
  }));
}

int32_t StubAutoRefreshSeries_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(GetAutoRefresh(ChartProxy(proxy), call.Text(0), call.Integer(1)));
}

int32_t StubAutoRefreshSeries_sIb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetAutoRefresh(ChartProxy(proxy), call.Text(0), call.Integer(1), call.Boolean(2));
  return call.Return();
}

int32_t StubAutoRefreshCategoryLabel_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(GetAutoRefresh(ChartProxy(proxy), call.Text(0), kLabelSeries));
}

int32_t StubAutoRefreshCategoryLabel_sb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetAutoRefresh(ChartProxy(proxy), call.Text(0), kLabelSeries, call.Boolean(1));
  return call.Return();
}

int32_t StubSourceSeries_sIi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(SetSource(ChartProxy(proxy), call, call.Integer(1), call.Integer(2), 3));
}

int32_t StubSourceCategoryLabel_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(SetSource(ChartProxy(proxy), call, kLabelSeries, call.Integer(1), 2));
}
