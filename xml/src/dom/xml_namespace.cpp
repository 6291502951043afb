/*
 * Wraps a library namespace in a counted object; Create answers null without a namespace or
 * memory, otherwise the caller holds one reference.
 */
#include "xml/xml_namespace.h"

#include <new>

#include "framework/allocation_failures.h"

void CXMLNamespace::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

_xmlNs* CXMLNamespace::GetNs() { return m_ns; }

CXMLNamespace* CXMLNamespace::Create(_xmlNs* ns) {
  if (ns == nullptr) return nullptr;
  auto* object = NotedIfNull(new (std::nothrow) CXMLNamespace(ns));
  if (object != nullptr) object->AddRef();
  return object;
}
