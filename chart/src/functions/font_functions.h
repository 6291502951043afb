// Handlers of the script functions on fonts: font descriptions made by
// number, and a chart's four fonts set from a number or from a description
// the host hands in.
#pragma once

#include <cstdint>

#include "chart/chart_params.h"
#include "component/chart_proxy.h"
#include "framework/script_stub.h"

class CXFontDescription;

namespace chart_handlers {

// The default colour of a font made without one.
constexpr int32_t kDefaultFontColour = 0;

void CreateFont(CXChartProxy& proxy, int32_t number, int32_t size, int32_t style,
                const WCHAR* face, int32_t colour);
// Font index (kFontTitle ...) of the named chart from the font made under
// number, or from a description the host hands in.
void SetChartFontByNumber(CXChartProxy& proxy, const WCHAR* name, int32_t number, int32_t index);
void SetChartFontByDescription(CXChartProxy& proxy, const WCHAR* name,
                               const CXFontDescription* description, int32_t index);

}  // namespace chart_handlers

inline constexpr ScriptHandlerFunction& StubCreateFont_iiis =
    ScriptStub<&chart_handlers::CreateFont, chart_handlers::kDefaultFontColour>;
inline constexpr ScriptHandlerFunction& StubCreateFont_iiisi =
    ScriptStub<&chart_handlers::CreateFont>;
inline constexpr ScriptHandlerFunction& StubTitleFont_sI =
    ScriptStub<&chart_handlers::SetChartFontByNumber, kFontTitle>;
inline constexpr ScriptHandlerFunction& StubTitleFont_sf =
    ScriptStub<&chart_handlers::SetChartFontByDescription, kFontTitle>;
inline constexpr ScriptHandlerFunction& StubAxisTitleFont_sI =
    ScriptStub<&chart_handlers::SetChartFontByNumber, kFontAxisTitle>;
inline constexpr ScriptHandlerFunction& StubAxisTitleFont_sf =
    ScriptStub<&chart_handlers::SetChartFontByDescription, kFontAxisTitle>;
inline constexpr ScriptHandlerFunction& StubLegendFont_sI =
    ScriptStub<&chart_handlers::SetChartFontByNumber, kFontLegend>;
inline constexpr ScriptHandlerFunction& StubLegendFont_sf =
    ScriptStub<&chart_handlers::SetChartFontByDescription, kFontLegend>;
inline constexpr ScriptHandlerFunction& StubLabelFont_sI =
    ScriptStub<&chart_handlers::SetChartFontByNumber, kFontLabels>;
inline constexpr ScriptHandlerFunction& StubLabelFont_sf =
    ScriptStub<&chart_handlers::SetChartFontByDescription, kFontLabels>;
