// Handlers of the script functions that change a chart's requested
// settings: titles, labels, legend, grid lines, axes, graduation, style
// words, orientation, bounds, masks, colours and pie pull-outs.
#pragma once

#include "framework/script_call.h"

ScriptHandlerFunction StubTitle_si, StubTitle_ss, StubTitle_ssI, StubLabel_sIB, StubLegend_sI,
    StubGridLines_sBI, StubAxisTitle_ssI, StubGraduate_sR, StubGraduate_sRI, StubColumnSpacing_sI,
    StubRaised_sI, StubScatterLinkPoint_sB, StubScatterPointSize_sI, StubSmoothing_sB,
    StubGradient_sB, StubOrientation_s, StubOrientation_sI, StubOrientation_sII,
    StubOrientation_sIII, StubOrigin_sR, StubOrigin_sRR, StubOrigin_sRRI, StubMask_sIs,
    StubColor_sI, StubColor_sII, StubPiePullOut_sII;
