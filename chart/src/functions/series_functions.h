// Handlers of the script functions on a chart's series: values, colours,
// labels, thickness, automatic refresh, sources and deletion.
#pragma once

#include "framework/script_call.h"

ScriptHandlerFunction StubAddData_sIR, StubAddData_sIIR, StubIncreaseData_siir,
    StubScatterAddDataXY_sIRR, StubScatterAddDataXY_sIIRR, StubStockAddData_sIIRRRR,
    StubStockAddData_sIRRRR, StubSeriesColor_sII, StubScatterSeriesColor_sII, StubSeriesLabel_sIs,
    StubScatterSeriesLabel_sIs, StubCategoryLabel_sIs, StubDeleteSeries_s, StubDeleteSeries_sI,
    StubLineThickness_sii, StubLineThickness_si, StubAutoRefreshSeries_sI,
    StubAutoRefreshSeries_sIb, StubAutoRefreshCategoryLabel_s, StubAutoRefreshCategoryLabel_sb,
    StubSourceSeries_sIi, StubSourceCategoryLabel_si;
