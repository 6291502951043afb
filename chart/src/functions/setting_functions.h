// Handlers of the script functions that change a chart's requested
// settings: titles, labels, legend, grid lines, axes, graduation, style
// words, orientation, bounds, masks, colours and pie pull-outs.
#pragma once

#include <cstdint>

#include "chart/chart_params.h"
#include "component/chart_proxy.h"
#include "framework/script_stub.h"

namespace chart_handlers {

// grOrientation's defaults: X axis horizontal, rightward, upward.
constexpr int32_t kDefaultOrientationA = 1;
// Separate constants let a stub bind only the values the script left out: a script that gives just
// the first number gets 1 and 3 for the rest.
constexpr int32_t kDefaultOrientationB = 1;
constexpr int32_t kDefaultOrientationC = 3;
// The axis that syntaxes without an axis number act on.
constexpr int32_t kAxisX = 1;
// grColor without a colour: the colour is only read back.
constexpr int32_t kColourQuery = static_cast<int32_t>(0xFBADC0DEu);

void TitlePosition(CXChartProxy& proxy, const WCHAR* name, int32_t position);
void Title(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title);
// Sets the text first and then the position, as Title and TitlePosition would one after the other.
void TitleAt(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title, int32_t position);
// A kind from 0 up to kShowFlagCount - 1 is accepted; any other raises an error and changes no
// flag.
void Label(CXChartProxy& proxy, const WCHAR* name, int32_t kind, bool shown);
void Legend(CXChartProxy& proxy, const WCHAR* name, int32_t position);
// Axis 0 means X here, and every other number means Y.
void GridLines(CXChartProxy& proxy, const WCHAR* name, bool shown, int32_t axis_number);
// Axis 1 names the first axis title, and every other number the second.
void AxisTitle(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title, int32_t axis_number);
// A step of -2000000000 asks for automatic graduation and stores 0 as the step. Other finite steps
// count by magnitude, and infinities or NaN leave the axis unchanged with an error pending.
void Graduate(CXChartProxy& proxy, const WCHAR* name, double step, int32_t axis_number);
// Writes one word of the requested style block (a flag as 0 or 1).
void SetStyleWord(CXChartProxy& proxy, const WCHAR* name, int32_t value,
                  int32_t ChartStyleBlock::*word);
// Style flags are held as 32-bit words, so the bool is turned into 1 or 0 before SetStyleWord
// stores it.
void SetStyleFlag(CXChartProxy& proxy, const WCHAR* name, bool on, int32_t ChartStyleBlock::*word);
// The depth as its magnitude.
void Raised(CXChartProxy& proxy, const WCHAR* name, int32_t depth);
// The size held to 0-20.
void ScatterPointSize(CXChartProxy& proxy, const WCHAR* name, int32_t size);
void Orientation(CXChartProxy& proxy, const WCHAR* name, int32_t a, int32_t b, int32_t c);
void XOrigin(CXChartProxy& proxy, const WCHAR* name, double origin);
// The axis comes last so that the syntax with only two bounds can have it bound to kAxisX.
void Bounds(CXChartProxy& proxy, const WCHAR* name, double minimum, double maximum,
            int32_t axis);
void Mask(CXChartProxy& proxy, const WCHAR* name, int32_t kind, const WCHAR* mask);
// The applied colour of index; kColourQuery only reads it.
int32_t Color(CXChartProxy& proxy, const WCHAR* name, int32_t index, int32_t colour);
// Sector and percent go to the chart without a range check in this handler.
void PiePullOut(CXChartProxy& proxy, const WCHAR* name, int32_t sector, int32_t percent);

}  // namespace chart_handlers

// A number after the name moves the title and a text replaces it; the third syntax takes both.
inline constexpr ScriptHandlerFunction& StubTitle_si = ScriptStub<&chart_handlers::TitlePosition>;
inline constexpr ScriptHandlerFunction& StubTitle_ss = ScriptStub<&chart_handlers::Title>;
inline constexpr ScriptHandlerFunction& StubTitle_ssI = ScriptStub<&chart_handlers::TitleAt>;
inline constexpr ScriptHandlerFunction& StubLabel_sIB = ScriptStub<&chart_handlers::Label>;
inline constexpr ScriptHandlerFunction& StubLegend_sI = ScriptStub<&chart_handlers::Legend>;
inline constexpr ScriptHandlerFunction& StubGridLines_sBI = ScriptStub<&chart_handlers::GridLines>;
inline constexpr ScriptHandlerFunction& StubAxisTitle_ssI = ScriptStub<&chart_handlers::AxisTitle>;
// Binds the axis, so that a step of 10 alone acts like a step of 10 on axis 1.
inline constexpr ScriptHandlerFunction& StubGraduate_sR =
    ScriptStub<&chart_handlers::Graduate, chart_handlers::kAxisX>;
inline constexpr ScriptHandlerFunction& StubGraduate_sRI = ScriptStub<&chart_handlers::Graduate>;
// The word to write is bound as a pointer to member, so this property needs no handler of its own.
// The script's number is stored without a limit.
inline constexpr ScriptHandlerFunction& StubColumnSpacing_sI =
    ScriptStub<&chart_handlers::SetStyleWord, &ChartStyleBlock::columnSpacing>;
// Has a handler of its own because the depth must lose its sign before it is stored.
inline constexpr ScriptHandlerFunction& StubRaised_sI = ScriptStub<&chart_handlers::Raised>;
// The script's boolean arrives as on, and the bound pointer chooses the word that receives 1 or 0.
inline constexpr ScriptHandlerFunction& StubScatterLinkPoint_sB =
    ScriptStub<&chart_handlers::SetStyleFlag, &ChartStyleBlock::scatterLinkPoints>;
// Goes through the limiting handler; bound straight to SetStyleWord, a size such as 50 would be
// stored as it is.
inline constexpr ScriptHandlerFunction& StubScatterPointSize_sI =
    ScriptStub<&chart_handlers::ScatterPointSize>;
inline constexpr ScriptHandlerFunction& StubSmoothing_sB =
    ScriptStub<&chart_handlers::SetStyleFlag, &ChartStyleBlock::smoothing>;
inline constexpr ScriptHandlerFunction& StubGradient_sB =
    ScriptStub<&chart_handlers::SetStyleFlag, &ChartStyleBlock::gradient>;
// With the name alone all three values are bound, giving 1, 1 and 3.
inline constexpr ScriptHandlerFunction& StubOrientation_s =
    ScriptStub<&chart_handlers::Orientation, chart_handlers::kDefaultOrientationA,
               chart_handlers::kDefaultOrientationB, chart_handlers::kDefaultOrientationC>;
// The script supplies the first value, so the bound ones start at the second: a call with 0 gives
// 0, 1 and 3.
inline constexpr ScriptHandlerFunction& StubOrientation_sI =
    ScriptStub<&chart_handlers::Orientation, chart_handlers::kDefaultOrientationB,
               chart_handlers::kDefaultOrientationC>;
// Only the last value is bound; a call with 0 and 1 gives 0, 1 and 3.
inline constexpr ScriptHandlerFunction& StubOrientation_sII =
    ScriptStub<&chart_handlers::Orientation, chart_handlers::kDefaultOrientationC>;
inline constexpr ScriptHandlerFunction& StubOrientation_sIII =
    ScriptStub<&chart_handlers::Orientation>;
// A single number sets the X origin, whereas two numbers are taken as the minimum and maximum of
// an axis.
inline constexpr ScriptHandlerFunction& StubOrigin_sR = ScriptStub<&chart_handlers::XOrigin>;
// The axis left out by the script is bound to kAxisX.
inline constexpr ScriptHandlerFunction& StubOrigin_sRR =
    ScriptStub<&chart_handlers::Bounds, chart_handlers::kAxisX>;
inline constexpr ScriptHandlerFunction& StubOrigin_sRRI = ScriptStub<&chart_handlers::Bounds>;
inline constexpr ScriptHandlerFunction& StubMask_sIs = ScriptStub<&chart_handlers::Mask>;
// With no colour from the script, kColourQuery takes its place and the call answers the colour at
// that index.
inline constexpr ScriptHandlerFunction& StubColor_sI =
    ScriptStub<&chart_handlers::Color, chart_handlers::kColourQuery>;
inline constexpr ScriptHandlerFunction& StubColor_sII = ScriptStub<&chart_handlers::Color>;
inline constexpr ScriptHandlerFunction& StubPiePullOut_sII =
    ScriptStub<&chart_handlers::PiePullOut>;
