#include "component/component_description.h"

#include "component/component_object.h"
#include "functions/functions_table.h"
#include "component/xml_proxy.h"

namespace xml {

// The published script functions (functions_table.h) and every constant.
const ComponentDescription gXMLComponentDescription = {
    kXMLComponentNumber,
    kXMLPublishedFunctionCount,
    gXMLPublishedFunctions,
    kXMLPublishedFunctionCount,
    gXMLConstants,
    kXMLConstantCount,
    nullptr,  // no properties
    0,
    nullptr,
    0,
    {u"G\u00e9n\u00e9ration de fichier XML", u"XML file generation"},
    {u"", u""},
    {u"", u""},
    &CreateXMLProxy,
    &CreateComponentObject,
    true,   // binds the host's pQueryProxy and its handle factory
    false,
};

}  // namespace xml
