#include "component/xml_proxy.h"

#include "document/document_table.h"
#include "component/encoding_aliases.h"

namespace {

// The host calls start and stop from one thread at a time.
int32_t gStartCount = 0;

}  // namespace

void CXMLProxy::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

intptr_t CXMLProxy::ComponentStart() {
  if (++gStartCount == 1) {
    gXMLDocumentTable.EnableLock();
    xml::RegisterEncodingAliases();
  }
  return 1;
}

intptr_t CXMLProxy::ComponentStop() {
  // A stop without a start would leave the count negative, and the next
  // start would then never be the first one: such a stop does nothing.
  if (gStartCount <= 0) return 0;
  if (gStartCount-- == 1) {
    gXMLDocumentTable.Shutdown();
    xml::RemoveEncodingAliases();
  }
  return 0;
}

namespace xml {

int32_t XMLStartCount() { return gStartCount; }

CXProxy* CreateXMLProxy() { return CXProxy::Create<CXMLProxy>(); }

}  // namespace xml
