// CXMLDtd: the DTD object behind IXMLDtd, a forwarding object over a
// CXMLDtdNode: listings, lookups and new declarations of one DTD.
#pragma once

#include <libxml/tree.h>

#include "xml/xml_dtd.h"
#include "dom/xml_inner_nodes.h"
#include "dom/xml_node_forwarder.h"

class CXMLDtd final : public xml::CXMLNodeForwarder<IXMLDtd, CXMLDtdNode> {
 public:
  // A new DTD object over dtd holding one reference; null when dtd is null
  // or memory runs out.
  static CXMLDtd* Create(xmlDtdPtr dtd);

  // slot 0: the DTD stays in its document.
  void DeletingDestructor(unsigned flags) override;
  // slots 45 to 59
  _xmlDtd* GetDtd() override;
  IXMLEntityDecl* GetFirstEntity(XMLHashState* state) override;
  IXMLEntityDecl* GetNextEntity(XMLHashState* state) override;
  IXMLElementDecl* GetFirstElementDecl(XMLHashState* state) override;
  IXMLElementDecl* GetNextElementDecl(XMLHashState* state) override;
  IXMLAttributeDecl* GetFirstAttributeDecl(XMLHashState* state) override;
  IXMLAttributeDecl* GetNextAttributeDecl(XMLHashState* state) override;
  IXMLEntityDecl* FindEntityDecl(const unsigned char* name) override;
  IXMLElementDecl* FindElementDecl(const unsigned char* name) override;
  IXMLAttributeDecl* FindAttributeDeclByName(const unsigned char* name) override;
  IXMLElementContent* NewElementContent(const unsigned char* name, int type) override;
  IXMLElementDecl* AddElementDecl(const unsigned char* name, int type,
                                  IXMLElementContent* content) override;
  IXMLAttributeDecl* AddAttributeDecl(const unsigned char* element, const unsigned char* name,
                                      int type, int default_kind,
                                      const unsigned char* default_value,
                                      const unsigned char* enumeration,
                                      const unsigned char* prefix) override;
  IXMLAttributeDecl* FindAttributeDecl(const unsigned char* element, const unsigned char* prefix,
                                       const unsigned char* name) override;
  IXMLElementDecl* FindElementDeclNs(const unsigned char* name,
                                     const unsigned char* prefix) override;

 private:
  explicit CXMLDtd(CXMLDtdNode* inner) : CXMLNodeForwarder(inner) {}
  ~CXMLDtd() = default;
  friend void DestroyInstance<CXMLDtd>(CXMLDtd*, unsigned);
  friend CXMLDtd* xml::CreateForwardingObject<CXMLDtd, CXMLDtdNode>(xmlDtdPtr);

  CXMLHashIterator* Iterator(CXMLDtdNode::Table table) {
    return m_inner != nullptr ? m_inner->Iterator(table) : nullptr;
  }
  CXMLHashIterator* ExistingIterator(CXMLDtdNode::Table table) {
    return m_inner != nullptr ? m_inner->ExistingIterator(table) : nullptr;
  }
  // The next element declaration from the iterator that is not a
  // placeholder, as an object.
  IXMLElementDecl* NextRealElementDecl(CXMLHashIterator* it, XMLHashState* state, void* first);
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLDtd) == 12, "table, count, inner node");
#endif
