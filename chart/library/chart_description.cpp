/*
 * Assembles the constant record that presents the chart component: its number, its function,
 * constant and property tables with their counts, and the two callbacks that create its objects.
 */
#include "chart_description.h"

#include "component/chart_proxy.h"
#include "functions/functions_table.h"
#include "interfaces/chart_object_factory.h"

namespace {

// InfoComposante 14.
constexpr int32_t kWord14 = 3;

// pQueryProxy's other objects: 42, the chart-object factory.
void* CreateChartObject42(int32_t identifier) {
  return identifier == 42 ? chart::CreateChartObjectFactory() : nullptr;
}

}  // namespace

// Initialised by position, so the entries must stay in the order of ComponentDescription's fields.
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
    &CreateChartObject42,
    false,
    true,     // CommandeComposante 2 takes the host's message callback
};
