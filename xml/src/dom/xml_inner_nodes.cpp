/*
 * Gives the typed node objects their destruction and their few extra reads, with most of the code
 * managing a DTD's iterators. Those are created lazily, one per table, and each keeps an address
 * inside the DTD, so access goes through Dtd() first and replacing the DTD discards them.
 */
#include "dom/xml_inner_nodes.h"

#include <new>

#include "framework/allocation_failures.h"

void CXMLAttributeNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int CXMLAttributeNode::AttributeType() {
  xmlNodePtr node = Node();
  if (node == nullptr) return 0;
  // Attributes and attribute declarations keep atype in different structures, so the node's type
  // must pick the cast.
  if (node->type == XML_ATTRIBUTE_NODE) return reinterpret_cast<xmlAttrPtr>(node)->atype;
  if (node->type == XML_ATTRIBUTE_DECL) return reinterpret_cast<xmlAttributePtr>(node)->atype;
  return 0;
}

void CXMLDtdNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

CXMLDtdNode::~CXMLDtdNode() { DeleteIterators(); }

void CXMLDtdNode::DeleteIterators() {
  for (CXMLHashIterator** it : {&m_entities, &m_elements, &m_attributes}) {
    // Flag 1 also frees the memory; 0 would only run the destructor.
    if (*it != nullptr) (*it)->DeletingDestructor(1);
    *it = nullptr;
  }
}

CXMLHashIterator*& CXMLDtdNode::IteratorField(Table table) {
  switch (table) {
    case Table::kEntities: return m_entities;
    case Table::kElements: return m_elements;
    case Table::kAttributes: break;
  }
  return m_attributes;
}

CXMLHashIterator* CXMLDtdNode::ExistingIterator(Table table) {
  // Once the node is emptied, a leftover iterator would point into a DTD that is gone, so it is
  // not handed out.
  return Dtd() != nullptr ? IteratorField(table) : nullptr;
}

CXMLHashIterator* CXMLDtdNode::Iterator(Table table) {
  xmlDtdPtr dtd = Dtd();
  if (dtd == nullptr) return nullptr;
  CXMLHashIterator*& field = IteratorField(table);
  if (field == nullptr) {
    void** source = table == Table::kEntities   ? &dtd->entities
                    : table == Table::kElements ? &dtd->elements
                                                : &dtd->attributes;
    field = NotedIfNull(new (std::nothrow) CXMLHashIterator(source));
  }
  return field;
}

void CXMLDtdNode::SetDtd(xmlDtdPtr dtd) {
  // This must come before the switch, or a later Iterator call would return one still reading the
  // old DTD's tables.
  DeleteIterators();
  m_dtd = dtd;
  SetNode(reinterpret_cast<xmlNodePtr>(dtd));
}

void CXMLElementDeclNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const unsigned char* CXMLElementDeclNode::GetNamespacePrefix() {
  // m_decl keeps its old value when the node is emptied, so Node() decides whether it may be read.
  return Node() != nullptr ? m_decl->prefix : nullptr;
}

void CXMLAttributeDeclNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

void CXMLEntityNode::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }
