// Handlers of the script functions on whole charts: creation, type,
// existence, deletion, destinations, drawing, overlays, hit-test
// information and parameter texts.
#pragma once

#include "framework/script_call.h"

ScriptHandlerFunction StubCreate_sI, StubCreate_sIb, StubType_sI, StubType_s, StubExist_s,
    StubDeleteAll_s, StubClearPict_s, StubDestinationControl_sc, StubDestinationBMP_ss,
    StubSaveBMP_ss, StubDraw_s, StubOverlayChart_ss, StubInfoXY_siii, StubInfoXY_si, StubInfoX_si,
    StubSaveParameter_s, StubLoadParameter_ss;
