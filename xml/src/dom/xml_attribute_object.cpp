#include "dom/xml_attribute_object.h"

#include <new>

#include "framework/allocation_failures.h"
#include "framework/ref_holder.h"

CXMLAttribute* CXMLAttribute::Create(xmlAttrPtr attr) {
  if (attr == nullptr) return nullptr;
  RefHolder<CXMLAttributeNode> inner = ShareRef(NotedIfNull(new (std::nothrow) CXMLAttributeNode(attr)));
  if (!inner) return nullptr;
  auto* object = NotedIfNull(new (std::nothrow) CXMLAttribute(inner.Get()));
  if (object == nullptr) return nullptr;
  // The object holds the inner node's reference from now on.
  static_cast<void>(inner.Detach());
  object->AddRef();
  return object;
}

void CXMLAttribute::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int CXMLAttribute::GetAttributeType() {
  return m_inner != nullptr ? m_inner->AttributeType() : 0;
}
