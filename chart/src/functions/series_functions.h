// Handlers of the script functions on a chart's series: values, colours,
// labels, thickness, automatic refresh, sources and deletion.
#pragma once

#include <cstdint>

#include "component/chart_proxy.h"
#include "framework/script_call.h"
#include "framework/script_stub.h"

namespace chart_handlers {

// The category labels where a series number is asked.
constexpr int32_t kLabelSeries = -1;

// ScriptStub receives these functions by address, with any bound values for the last parameters.
// The order of parameters is therefore part of the contract with the stubs below: proxy, name, the
// script's values, then what a stub may bind.
void AddData(CXChartProxy& proxy, const WCHAR* name, int32_t series, double value);
void AddDataAt(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
               double value);
void IncreaseData(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
                  double amount);
// Here pair is a pair number, not a series number: pair 2 corresponds to series 3 where a single
// series is meant.
void ScatterAddDataXY(CXChartProxy& proxy, const WCHAR* name, int32_t pair, double x, double y);
void ScatterAddDataXYAt(CXChartProxy& proxy, const WCHAR* name, int32_t pair, int32_t index,
                        double x, double y);
// The chart receives a, b, c and d as one array in this order.
void StockAddData(CXChartProxy& proxy, const WCHAR* name, int32_t series, double a, double b,
                  double c, double d);
void StockAddDataAt(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t index,
                    double a, double b, double c, double d);
// With pair set, series is a scatter pair's number.
void SeriesColor(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t colour,
                 bool pair);
void SeriesLabel(CXChartProxy& proxy, const WCHAR* name, int32_t series, const WCHAR* text,
                 bool pair);
void CategoryLabel(CXChartProxy& proxy, const WCHAR* name, int32_t index, const WCHAR* label);
void DeleteAllSeries(CXChartProxy& proxy, const WCHAR* name);
void DeleteSeriesGroup(CXChartProxy& proxy, const WCHAR* name, int32_t group);
// A negative thickness is refused with an error and leaves the series as it was.
void SetLineThickness(CXChartProxy& proxy, const WCHAR* name, int32_t series, int32_t thickness);
int32_t LineThickness(CXChartProxy& proxy, const WCHAR* name, int32_t series);
// Also serves the category labels when series is kLabelSeries.
bool GetAutoRefresh(CXChartProxy& proxy, const WCHAR* name, int32_t series);
void SetAutoRefresh(CXChartProxy& proxy, const WCHAR* name, int32_t series, bool on);
void SetCategoryLabelAutoRefresh(CXChartProxy& proxy, const WCHAR* name, bool on);

}  // namespace chart_handlers

// These stub names are constant references to ScriptStub instances, so taking the address of one
// gives the instance itself. Being inline, they can be defined in a header that several sources
// include.
inline constexpr ScriptHandlerFunction& StubAddData_sIR = ScriptStub<&chart_handlers::AddData>;
inline constexpr ScriptHandlerFunction& StubAddData_sIIR = ScriptStub<&chart_handlers::AddDataAt>;
inline constexpr ScriptHandlerFunction& StubIncreaseData_siir =
    ScriptStub<&chart_handlers::IncreaseData>;
inline constexpr ScriptHandlerFunction& StubScatterAddDataXY_sIRR =
    ScriptStub<&chart_handlers::ScatterAddDataXY>;
inline constexpr ScriptHandlerFunction& StubScatterAddDataXY_sIIRR =
    ScriptStub<&chart_handlers::ScatterAddDataXYAt>;
// Two integers come before the four values, the series and then the index, so this syntax needs
// the handler that takes an index.
inline constexpr ScriptHandlerFunction& StubStockAddData_sIIRRRR =
    ScriptStub<&chart_handlers::StockAddDataAt>;
inline constexpr ScriptHandlerFunction& StubStockAddData_sIRRRR =
    ScriptStub<&chart_handlers::StockAddData>;
// Binds pair to false, so the script's number is used directly as the series number.
inline constexpr ScriptHandlerFunction& StubSeriesColor_sII =
    ScriptStub<&chart_handlers::SeriesColor, false>;
// The same handler with pair bound to true: the script's 2 colours series 3.
inline constexpr ScriptHandlerFunction& StubScatterSeriesColor_sII =
    ScriptStub<&chart_handlers::SeriesColor, true>;
inline constexpr ScriptHandlerFunction& StubSeriesLabel_sIs =
    ScriptStub<&chart_handlers::SeriesLabel, false>;
inline constexpr ScriptHandlerFunction& StubScatterSeriesLabel_sIs =
    ScriptStub<&chart_handlers::SeriesLabel, true>;
inline constexpr ScriptHandlerFunction& StubCategoryLabel_sIs =
    ScriptStub<&chart_handlers::CategoryLabel>;
// Without a group the whole set of series goes; the syntax with a number below passes it on as the
// group to delete.
inline constexpr ScriptHandlerFunction& StubDeleteSeries_s =
    ScriptStub<&chart_handlers::DeleteAllSeries>;
inline constexpr ScriptHandlerFunction& StubDeleteSeries_sI =
    ScriptStub<&chart_handlers::DeleteSeriesGroup>;
// The two thickness syntaxes differ only in the last value: with it the thickness is set, without
// it the current one is returned.
inline constexpr ScriptHandlerFunction& StubLineThickness_sii =
    ScriptStub<&chart_handlers::SetLineThickness>;
inline constexpr ScriptHandlerFunction& StubLineThickness_si =
    ScriptStub<&chart_handlers::LineThickness>;
inline constexpr ScriptHandlerFunction& StubAutoRefreshSeries_sI =
    ScriptStub<&chart_handlers::GetAutoRefresh>;
inline constexpr ScriptHandlerFunction& StubAutoRefreshSeries_sIb =
    ScriptStub<&chart_handlers::SetAutoRefresh>;
// The series is the last parameter of GetAutoRefresh, so it can be bound here and the script
// passes the name alone.
inline constexpr ScriptHandlerFunction& StubAutoRefreshCategoryLabel_s =
    ScriptStub<&chart_handlers::GetAutoRefresh, chart_handlers::kLabelSeries>;
// Bound values fill the last parameters, but in SetAutoRefresh the series stands before the flag.
// A handler of its own therefore supplies kLabelSeries.
inline constexpr ScriptHandlerFunction& StubAutoRefreshCategoryLabel_sb =
    ScriptStub<&chart_handlers::SetCategoryLabelAutoRefresh>;

// The source functions read their texts only where the script passed them.
ScriptHandlerFunction StubSourceSeries_sIi, StubSourceCategoryLabel_si;
