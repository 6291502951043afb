#include "chart_description.h"

#include "component/chart_proxy.h"
#include "functions/functions_table.h"

namespace {

// InfoComposante 14.
constexpr int32_t kWord14 = 3;

}  // namespace

const ComponentDescription gChartComponentDescription = {
    kChartComponentNumber,
    kChartAnnouncedFunctionCount,
    gChartFunctions,
    kChartFunctionCount,
    gChartConstants,
    kChartConstantCount,
    gChartProperties,
    kChartPropertyCount,
    gChartPropertyAccess,
    kWord14,
    {u"", u""},
    {u"", u""},
    {u"", u""},
    &CreateChartProxy,
    nullptr,  // the chart-object factory (42) comes with the chart handles
    false,
    true,     // CommandeComposante 2 takes the host's message callback
};
