#include "component_object.h"

#include "xml_library.h"

void* CreateComponentObject(int32_t identifier) {
  PrepareXmlThread();
  switch (identifier) {
    case XMLObjectFileGenerator:
    case XMLObjectDocument:
    case XMLObjectTableWriter:
      // Not built yet: the objects join here as their classes are added.
      return nullptr;
    default:
      return nullptr;
  }
}
