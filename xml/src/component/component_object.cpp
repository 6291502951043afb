#include "component/component_object.h"

#include "xml/xml_document.h"
#include "dom/xml_document_proxy.h"
#include "core/xml_library.h"

void* CreateComponentObject(int32_t identifier) {
  PrepareXmlThread();
  switch (identifier) {
    case kXMLObjectDocument:
      // The caller receives the object's IXMLDocument side and destroys it
      // through its slot 6.
      return static_cast<IXMLDocument*>(CXMLDocumentProxy::Create());
    case kXMLObjectFileGenerator:
    case kXMLObjectTableWriter:
      // The two writers join here as their classes are added.
      return nullptr;
    default:
      return nullptr;
  }
}
