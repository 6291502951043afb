// What the XML component publishes about itself to the host.
#pragma once

#include "framework/component.h"

namespace xml {

// Component number 4, its description texts, its proxy and service objects.
extern const ComponentDescription gXMLComponentDescription;

}  // namespace xml
