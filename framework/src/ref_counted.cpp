// Deleting destructor and release of the framework's shared objects.
#include "framework/ref_counted.h"

void CXRefCounted::DeletingDestructor(unsigned flags) {
  this->~CXRefCounted();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

int32_t CXRefCounted::Release() {
  if (--m_refCount == 0) {
    DeletingDestructor(1);
    return 0;
  }
  return m_refCount;
}
