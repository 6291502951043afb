#include "component_description.h"

#include "component_object.h"
#include "xml_proxy.h"

// The script functions and constants are published once their handlers are
// in place; until then the tables are empty.
const ComponentDescription gXMLComponentDescription = {
    4,        // component number
    0,        // functions
    nullptr,
    0,
    nullptr,  // constants
    0,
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
