// The declaration objects behind IXMLEntityDecl, IXMLElementDecl and
// IXMLAttributeDecl: forwarding objects over the inner declaration nodes.
// Each Create answers a new object holding one reference, or null (no
// declaration, or memory ran out).
#pragma once

#include <libxml/tree.h>

#include "xml/xml_dtd.h"
#include "dom/xml_inner_nodes.h"
#include "dom/xml_node_forwarder.h"

class CXMLEntityDecl final : public xml::CXMLNodeForwarder<IXMLEntityDecl, CXMLEntityNode> {
 public:
  static CXMLEntityDecl* Create(xmlEntityPtr entity);
  // slot 0: the declaration stays in its DTD.
  void DeletingDestructor(unsigned flags) override;

 private:
  explicit CXMLEntityDecl(CXMLEntityNode* inner) : CXMLNodeForwarder(inner) {}
  ~CXMLEntityDecl() = default;
  friend void DestroyInstance<CXMLEntityDecl>(CXMLEntityDecl*, unsigned);
  friend CXMLEntityDecl* xml::CreateForwardingObject<CXMLEntityDecl, CXMLEntityNode>(xmlEntityPtr);
};

class CXMLElementDecl final : public xml::CXMLNodeForwarder<IXMLElementDecl, CXMLElementDeclNode> {
 public:
  // Also null for a placeholder the library made for an ATTLIST of an
  // undeclared element (element type 0): such a declaration can be freed
  // with no tree around it, so no object ever holds one.
  static CXMLElementDecl* Create(xmlElementPtr decl);
  void DeletingDestructor(unsigned flags) override;
  // slots 45 to 49
  IXMLDtd* GetDtd() override;
  int GetElementType() override;
  IXMLAttributeDecl* GetFirstAttributeDecl() override;
  IXMLElementContent* GetContentModel() override;
  _xmlElementContent* SetContentModel(IXMLElementContent* content) override;

 private:
  explicit CXMLElementDecl(CXMLElementDeclNode* inner) : CXMLNodeForwarder(inner) {}
  ~CXMLElementDecl() = default;
  friend void DestroyInstance<CXMLElementDecl>(CXMLElementDecl*, unsigned);
  friend CXMLElementDecl* xml::CreateForwardingObject<CXMLElementDecl, CXMLElementDeclNode>(
      xmlElementPtr);
  xmlElementPtr Decl() const { return m_inner != nullptr ? m_inner->Decl() : nullptr; }
};

class CXMLAttributeDecl final
    : public xml::CXMLNodeForwarder<IXMLAttributeDecl, CXMLAttributeDeclNode> {
 public:
  static CXMLAttributeDecl* Create(xmlAttributePtr decl);
  void DeletingDestructor(unsigned flags) override;
  // slots 45 to 50
  int GetAttributeType() override;
  int GetDefault() override;
  const unsigned char* GetDefaultValue() override;
  IXMLDtd* GetDtd() override;
  const unsigned char* GetPrefix() override;
  const unsigned char* GetElementName() override;

 private:
  explicit CXMLAttributeDecl(CXMLAttributeDeclNode* inner) : CXMLNodeForwarder(inner) {}
  ~CXMLAttributeDecl() = default;
  friend void DestroyInstance<CXMLAttributeDecl>(CXMLAttributeDecl*, unsigned);
  friend CXMLAttributeDecl* xml::CreateForwardingObject<CXMLAttributeDecl, CXMLAttributeDeclNode>(
      xmlAttributePtr);
  xmlAttributePtr Decl() const { return m_inner != nullptr ? m_inner->Decl() : nullptr; }
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLEntityDecl) == 12 && sizeof(CXMLElementDecl) == 12 &&
                  sizeof(CXMLAttributeDecl) == 12,
              "table, count, inner node");
#endif
