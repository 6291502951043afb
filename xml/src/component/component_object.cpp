#include "component/component_object.h"

#include "xml/xml_document.h"
#include "dom/xml_document_proxy.h"
#include "core/xml_library.h"
#include "component/xml_file_generator.h"
#include "component/xsl_table_writer.h"

void* CreateComponentObject(int32_t identifier) {
  PrepareXmlThread();
  switch (identifier) {
    case XMLObjectDocument:
      // The caller receives the object's IXMLDocument side and destroys it
      // through its slot 6.
      return static_cast<IXMLDocument*>(CXMLDocumentProxy::Create());
    case XMLObjectTableWriter:
      return CXSLTableWriter::Create();
    case XMLObjectFileGenerator:
      return CXMLFileGenerator::Create();
    default:
      return nullptr;
  }
}
