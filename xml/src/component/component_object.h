// The XML component's service objects, made by pQueryProxy for identifiers
// other than 60.
#pragma once

#include <cstdint>

enum : int32_t {
  kXMLObjectFileGenerator = 0,  // the XML export writer
  kXMLObjectDocument = 1,       // the document object ("XMLDoc" of the host)
  kXMLObjectTableWriter = 2,    // the XSL table template writer
};

// A new object for the identifier, owned by the caller, who destroys it
// through the object's own destroy slot; null for any other identifier or
// when memory runs out.
void* CreateComponentObject(int32_t identifier);
