#include "dom/xml_attribute_object.h"

#include <new>

CXMLAttribute* CXMLAttribute::Create(xmlAttrPtr attr) {
  if (attr == nullptr) return nullptr;
  auto* inner = new (std::nothrow) CXMLAttributeNode(attr);
  if (inner == nullptr) return nullptr;
  inner->AddRef();
  auto* object = new (std::nothrow) CXMLAttribute(inner);
  if (object == nullptr) {
    inner->Release();
    return nullptr;
  }
  object->AddRef();
  return object;
}

void CXMLAttribute::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int CXMLAttribute::GetAttributeType() {
  return m_inner != nullptr ? m_inner->AttributeType() : 0;
}
