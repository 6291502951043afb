#include "host_framework.h"

#include "framework/error.h"
#include "framework/string_heap.h"

namespace host {

CXStringHeap* NewHostStringHeap() { return new (std::nothrow) CXStringHeap(u"KRHOST"); }

void DeleteHostStringHeap(CXStringHeap* heap) {
  if (heap != nullptr) heap->DeletingDestructor(1);
}

void UseHostStringHeap(CXStringHeap* heap) { SetHostStringHeap(heap); }

void UseHostBlockCaches(DWORD tls_index, const LONG* switch_word) {
  SetBlockCacheTlsIndex(tls_index);
  SetBlockCacheSwitch(switch_word);
}

void ClearError(CXError* error) {
  if (error != nullptr) error->Reset();
}

CallError ReadError(CXError* error) {
  CallError out;
  if (error == nullptr) return out;
  out.level = error->GetLevel();
  out.identifier = error->GetIdentifier();
  out.code = error->GetCode();
  out.message = error->GetMessage();
  if (error->GetMessageNumberCount() > 0) out.messageNumber = error->GetMessageNumber(0);
  return out;
}

}  // namespace host
