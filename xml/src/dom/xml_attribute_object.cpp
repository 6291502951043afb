/*
 * Creates and destroys attribute objects through the shared forwarding helpers; the type comes
 * from the inner node, or is 0 without one.
 */
#include "dom/xml_attribute_object.h"

CXMLAttribute* CXMLAttribute::Create(xmlAttrPtr attr) {
  return xml::CreateForwardingObject<CXMLAttribute, CXMLAttributeNode>(attr);
}

void CXMLAttribute::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int CXMLAttribute::GetAttributeType() {
  return m_inner != nullptr ? m_inner->AttributeType() : 0;
}
