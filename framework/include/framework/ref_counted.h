// Root of the framework's shared objects: a table of virtual slots followed
// by a signed 32-bit reference count.
//
// Slots, in order:
//   0 DeletingDestructor(flags): destroys the object; bit 0 also frees it.
//   1 Release(): drops one reference; the last one calls slot 0 with 1.
// Derived classes append their slots after these two. Adding a reference is a
// plain increment (no slot). Counts are not locked: an object and all its
// references are used by one thread at a time.
//
// There is deliberately no virtual destructor (it would take two slots).
// A derived class that has members of its own overrides DeletingDestructor
// with DestroyInstance(this, flags) so that its own destructor runs.
#pragma once

#include <climits>
#include <cstdint>
#include <new>

#include "framework/destroy_instance.h"

class CXRefCounted {
 public:
  // A new object starts with count 0; its creator adds the first reference.
  CXRefCounted() = default;
  CXRefCounted(const CXRefCounted&) = delete;
  CXRefCounted& operator=(const CXRefCounted&) = delete;

  // slot 0
  virtual void DeletingDestructor(unsigned flags);
  // slot 1: answers the new count, 0 once the object is destroyed.
  virtual int32_t Release();

  void AddRef() { ++m_refCount; }
  int32_t RefCount() const { return m_refCount; }

 protected:
  ~CXRefCounted() = default;

  int32_t m_refCount = 0;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXRefCounted) == 8, "slot table then the count");
#else
static_assert(sizeof(CXRefCounted) == 2 * sizeof(void*), "slot table then the count");
#endif
