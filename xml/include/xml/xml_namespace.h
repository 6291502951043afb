// IXMLNamespace: carries one library namespace (borrowed from the element
// that declares it) as the namespace argument of the element-creating slots.
// Slots: 0 deleting destructor (the namespace is left alone), 1 Release,
// 2 GetNs. The creator gives the object its first reference.
#pragma once

#include "framework/ref_counted.h"

struct _xmlNs;

class IXMLNamespace : public CXRefCounted {
 public:
  // slot 2: the library namespace.
  virtual _xmlNs* GetNs() = 0;

 protected:
  IXMLNamespace() = default;
  ~IXMLNamespace() = default;
};

// The namespace object of the component: table, count, namespace pointer.
class CXMLNamespace final : public IXMLNamespace {
 public:
  explicit CXMLNamespace(_xmlNs* ns) : m_ns(ns) {}

  // slot 0
  void DeletingDestructor(unsigned flags) override;
  // slot 2
  _xmlNs* GetNs() override;

  // A new object over ns holding one reference (null when ns is null or
  // memory runs out).
  static CXMLNamespace* Create(_xmlNs* ns);

 private:
  ~CXMLNamespace() = default;
  friend void DestroyInstance<CXMLNamespace>(CXMLNamespace*, unsigned);

  _xmlNs* m_ns;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLNamespace) == 12, "table, count, namespace");
#endif
