// Handlers of the script functions on whole charts: creation, type,
// existence, deletion, destinations, drawing, overlays, hit-test
// information and parameter texts.
#pragma once

#include <cstdint>

#include "component/chart_proxy.h"
#include "framework/host_interfaces.h"
#include "framework/script_call.h"
#include "framework/script_stub.h"
#include "framework/string.h"

namespace chart_handlers {

// grCreate without its third argument: the chart is persistent.
constexpr bool kPersistByDefault = true;

// persist reaches the handler either from the third script argument or, with the two-argument
// syntax, from kPersistByDefault bound in the stub.
void Create(CXChartProxy& proxy, const WCHAR* name, int32_t type, bool persist);
void SetType(CXChartProxy& proxy, const WCHAR* name, int32_t type);
int32_t GetType(CXChartProxy& proxy, const WCHAR* name);
bool Exists(CXChartProxy& proxy, const WCHAR* name);
void DeleteAll(CXChartProxy& proxy, const WCHAR* name);
void ClearPicture(CXChartProxy& proxy, const WCHAR* name);
void DestinationControl(CXChartProxy& proxy, const WCHAR* name, IXElement* argument);
void DestinationBMP(CXChartProxy& proxy, const WCHAR* name, const WCHAR* path);
// The bool goes back to the script as the call's result, which the descriptor table declares as
// boolean; DestinationBMP takes the same arguments but answers nothing.
bool SaveBMP(CXChartProxy& proxy, const WCHAR* name, const WCHAR* path);
void Draw(CXChartProxy& proxy, const WCHAR* name);
bool OverlayChart(CXChartProxy& proxy, const WCHAR* name, const WCHAR* other);
// pixel goes in as an integer and the answer comes out as a real; the table entry of grInfoX has
// to stay in step with both types.
double InfoX(CXChartProxy& proxy, const WCHAR* name, int32_t pixel);
CXString SaveParameter(CXChartProxy& proxy, const WCHAR* name);
bool LoadParameter(CXChartProxy& proxy, const WCHAR* name, const WCHAR* text);

}  // namespace chart_handlers

// The extra template argument fills the last handler parameter, so a two-argument call with type 1
// runs Create with type 1 and persist true.
inline constexpr ScriptHandlerFunction& StubCreate_sI =
    ScriptStub<&chart_handlers::Create, chart_handlers::kPersistByDefault>;
inline constexpr ScriptHandlerFunction& StubCreate_sIb = ScriptStub<&chart_handlers::Create>;
// Setting and reading the type share one script name: the table lists this stub with two arguments
// and no result, and the one-argument stub below with an integer result.
inline constexpr ScriptHandlerFunction& StubType_sI = ScriptStub<&chart_handlers::SetType>;
inline constexpr ScriptHandlerFunction& StubType_s = ScriptStub<&chart_handlers::GetType>;
inline constexpr ScriptHandlerFunction& StubExist_s = ScriptStub<&chart_handlers::Exists>;
inline constexpr ScriptHandlerFunction& StubDeleteAll_s = ScriptStub<&chart_handlers::DeleteAll>;
inline constexpr ScriptHandlerFunction& StubClearPict_s =
    ScriptStub<&chart_handlers::ClearPicture>;
// The second argument arrives as the host's element pointer, not as text, so the table gives it
// the control type word instead of kText.
inline constexpr ScriptHandlerFunction& StubDestinationControl_sc =
    ScriptStub<&chart_handlers::DestinationControl>;
inline constexpr ScriptHandlerFunction& StubDestinationBMP_ss =
    ScriptStub<&chart_handlers::DestinationBMP>;
inline constexpr ScriptHandlerFunction& StubSaveBMP_ss = ScriptStub<&chart_handlers::SaveBMP>;
inline constexpr ScriptHandlerFunction& StubDraw_s = ScriptStub<&chart_handlers::Draw>;
inline constexpr ScriptHandlerFunction& StubOverlayChart_ss =
    ScriptStub<&chart_handlers::OverlayChart>;
inline constexpr ScriptHandlerFunction& StubInfoX_si = ScriptStub<&chart_handlers::InfoX>;
inline constexpr ScriptHandlerFunction& StubSaveParameter_s =
    ScriptStub<&chart_handlers::SaveParameter>;
inline constexpr ScriptHandlerFunction& StubLoadParameter_ss =
    ScriptStub<&chart_handlers::LoadParameter>;

// grInfoXY answers a whole host value, filled by the hit-test query.
ScriptHandlerFunction StubInfoXY_siii, StubInfoXY_si;
