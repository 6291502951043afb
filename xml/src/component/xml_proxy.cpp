#include "component/xml_proxy.h"

#include <mutex>

#include "document/document_table.h"
#include "component/encoding_aliases.h"

namespace {

// Starts and stops are counted for the process: every running program of
// the host starts its own proxy, possibly from its own thread. The lock
// makes the count and the work of the first start and the last stop one
// step, so that no program runs calls before the table's lock exists.
std::mutex gStartLock;
int32_t gStartCount = 0;

}  // namespace

void CXMLProxy::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

intptr_t CXMLProxy::ComponentStart() {
  std::lock_guard<std::mutex> lock(gStartLock);
  if (++gStartCount == 1) {
    gXMLDocumentTable.EnableLock();
    xml::RegisterEncodingAliases();
  }
  return 1;
}

intptr_t CXMLProxy::ComponentStop() {
  // A stop without a start would leave the count negative, and the next
  // start would then never be the first one: such a stop does nothing.
  std::lock_guard<std::mutex> lock(gStartLock);
  if (gStartCount <= 0) return 0;
  if (gStartCount-- == 1) {
    gXMLDocumentTable.Shutdown();
    xml::RemoveEncodingAliases();
  }
  return 0;
}

namespace xml {

int32_t XMLStartCount() {
  std::lock_guard<std::mutex> lock(gStartLock);
  return gStartCount;
}

CXProxy* CreateXMLProxy() { return CXProxy::Create<CXMLProxy>(); }

}  // namespace xml
