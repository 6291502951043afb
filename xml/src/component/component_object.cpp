#include "component/component_object.h"

#include "xml/xml_document.h"
#include "dom/xml_document_proxy.h"
#include "core/xml_library.h"
#include "component/xml_file_generator.h"
#include "component/xsl_table_writer.h"

void* CreateComponentObject(int32_t identifier) {
  PrepareXMLThread();
  switch (identifier) {
    case kXMLObjectDocument:
      // The caller receives the object's IXMLDocument side and destroys it
      // through its slot 6.
      return static_cast<IXMLDocument*>(CXMLDocumentProxy::Create());
    case kXMLObjectTableWriter:
      return CXSLTableWriter::Create();
    case kXMLObjectFileGenerator:
      return CXMLFileGenerator::Create();
    default:
      return nullptr;
  }
}
