/*
 * Implements the declaration objects as views of libxml2's DTD declarations. The getters of
 * element and attribute declarations fetch the declaration through Decl() and answer 0 or null
 * when there is none. Related declarations are wrapped on request, while text getters hand out
 * pointers into the declaration itself.
 */
#include "dom/xml_declaration_objects.h"

#include "dom/xml_dtd_object.h"
#include "dom/xml_element_content.h"

// ---- entity declarations ----

CXMLEntityDecl* CXMLEntityDecl::Create(xmlEntityPtr entity) {
  return xml::CreateForwardingObject<CXMLEntityDecl, CXMLEntityNode>(entity);
}

void CXMLEntityDecl::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// ---- element declarations ----

CXMLElementDecl* CXMLElementDecl::Create(xmlElementPtr decl) {
  // The null test must come first, because etype is read here before the shared helper sees the
  // pointer.
  if (decl == nullptr || decl->etype == XML_ELEMENT_TYPE_UNDEFINED) return nullptr;
  return xml::CreateForwardingObject<CXMLElementDecl, CXMLElementDeclNode>(decl);
}

void CXMLElementDecl::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

IXMLDtd* CXMLElementDecl::GetDtd() {
  xmlElementPtr decl = Decl();
  return decl != nullptr ? CXMLDtd::Create(decl->parent) : nullptr;
}

int CXMLElementDecl::GetElementType() {
  xmlElementPtr decl = Decl();
  return decl != nullptr ? static_cast<int>(decl->etype) : 0;
}

IXMLAttributeDecl* CXMLElementDecl::GetFirstAttributeDecl() {
  xmlElementPtr decl = Decl();
  // This is the head of the element's attribute list; with no attributes declared it is null, and
  // so is the answer.
  return decl != nullptr ? CXMLAttributeDecl::Create(decl->attributes) : nullptr;
}

IXMLElementContent* CXMLElementDecl::GetContentModel() {
  xmlElementPtr decl = Decl();
  return decl != nullptr ? CXMLElementContent::OverModel(decl) : nullptr;
}

// Answers libxml2's own content structure, not a wrapper object as GetContentModel does.
_xmlElementContent* CXMLElementDecl::SetContentModel(IXMLElementContent* content) {
  xmlElementPtr decl = Decl();
  return decl != nullptr ? CXMLElementContent::MakeModel(decl, content) : nullptr;
}

// ---- attribute declarations ----

CXMLAttributeDecl* CXMLAttributeDecl::Create(xmlAttributePtr decl) {
  return xml::CreateForwardingObject<CXMLAttributeDecl, CXMLAttributeDeclNode>(decl);
}

void CXMLAttributeDecl::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// libxml2 numbers attribute types and default kinds from 1, so 0 here and in GetDefault can only
// mean that there is no declaration.
int CXMLAttributeDecl::GetAttributeType() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? static_cast<int>(decl->atype) : 0;
}

int CXMLAttributeDecl::GetDefault() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? static_cast<int>(decl->def) : 0;
}

// The text belongs to the declaration: the caller must not free it or use it after the DTD is
// gone. It is null when the declaration gives no default value.
const unsigned char* CXMLAttributeDecl::GetDefaultValue() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? decl->defaultValue : nullptr;
}

IXMLDtd* CXMLAttributeDecl::GetDtd() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? CXMLDtd::Create(decl->parent) : nullptr;
}

// Null also for an attribute declared without a prefix, so null alone does not show that the
// declaration is absent.
const unsigned char* CXMLAttributeDecl::GetPrefix() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? decl->prefix : nullptr;
}

const unsigned char* CXMLAttributeDecl::GetElementName() {
  xmlAttributePtr decl = Decl();
  return decl != nullptr ? decl->elem : nullptr;
}
