// CXMLAttribute: the attribute object behind IXMLAttribute, a forwarding
// object over a CXMLAttributeNode.
#pragma once

#include "xml/xml_attribute.h"
#include "dom/xml_inner_nodes.h"
#include "dom/xml_node_forwarder.h"

class CXMLAttribute final : public xml::CXMLNodeForwarder<IXMLAttribute, CXMLAttributeNode> {
 public:
  // A new attribute object over attr holding one reference; null when attr
  // is null or memory runs out (never an object without its inner node).
  static CXMLAttribute* Create(xmlAttrPtr attr);

  // slot 0: releases the inner node; the attribute stays in its tree.
  void DeletingDestructor(unsigned flags) override;
  // slot 45
  int GetAttributeType() override;

 private:
  explicit CXMLAttribute(CXMLAttributeNode* inner) : CXMLNodeForwarder(inner) {}
  ~CXMLAttribute() = default;
  friend void DestroyInstance<CXMLAttribute>(CXMLAttribute*, unsigned);
  friend CXMLAttribute* xml::CreateForwardingObject<CXMLAttribute, CXMLAttributeNode>(xmlAttrPtr);
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLAttribute) == 12, "table, count, inner node");
#else
static_assert(sizeof(CXMLAttribute) == 3 * sizeof(void*), "table, count, inner node");
#endif
