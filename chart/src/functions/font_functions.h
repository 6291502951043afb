// Handlers of the script functions on fonts: font descriptions made by
// number, and a chart's four fonts set from a number or from a description
// the host hands in.
#pragma once

#include "framework/script_call.h"

ScriptHandlerFunction StubCreateFont_iiis, StubCreateFont_iiisi, StubTitleFont_sI,
    StubTitleFont_sf, StubAxisTitleFont_sI, StubAxisTitleFont_sf, StubLegendFont_sI,
    StubLegendFont_sf, StubLabelFont_sI, StubLabelFont_sf;
