// Deleting destructor and release of the framework's shared objects.
#include "framework/ref_counted.h"

#include <cstddef>

void CXRefCounted::DeletingDestructor(unsigned flags) {
  this->~CXRefCounted();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

int32_t CXRefCounted::Release() {
  // The count follows the slot table; derived objects lay their fields out after it.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXRefCounted, m_refCount) == 4);
#pragma GCC diagnostic pop
#endif
  if (--m_refCount == 0) {
    DeletingDestructor(1);
    return 0;
  }
  return m_refCount;
}
