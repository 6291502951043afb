// The inner node classes: node objects over the kinds of library node that
// the wider interfaces (attributes, DTDs, declarations) present. Each keeps
// a typed pointer beside the node pointer, both set to the same address;
// their extra operations are reached through the forwarding objects.
#pragma once

#include <libxml/tree.h>

#include "dom/xml_node_object.h"

#include "dom/xml_hash_iterator.h"

// An attribute (or the DTD default that stands for one).
class CXMLAttributeNode final : public CXMLNode {
 public:
  explicit CXMLAttributeNode(xmlAttrPtr attr)
      : CXMLNode(reinterpret_cast<xmlNodePtr>(attr)), m_attr(attr) {}
  // slot 0: the attribute stays in its tree.
  void DeletingDestructor(unsigned flags) override;
  // The attribute's type as the library records it; 0 when none.
  int AttributeType();

 private:
  ~CXMLAttributeNode() = default;
  friend void DestroyInstance<CXMLAttributeNode>(CXMLAttributeNode*, unsigned);
  xmlAttrPtr m_attr;
};

// A DTD, with iterators over its three tables made on first use.
class CXMLDtdNode final : public CXMLNode {
 public:
  explicit CXMLDtdNode(xmlDtdPtr dtd) : CXMLNode(reinterpret_cast<xmlNodePtr>(dtd)), m_dtd(dtd) {}
  // slot 0: deletes the iterators.
  void DeletingDestructor(unsigned flags) override;
  // Replaces the DTD; the iterators are deleted.
  void SetDtd(xmlDtdPtr dtd);
  xmlDtdPtr Dtd() const { return Node() != nullptr ? m_dtd : nullptr; }

  // The iterator over one of the DTD's tables, made on first use; null
  // without a DTD or memory. Existing tells whether it is made already
  // (the next-slots answer null before).
  enum class Table { kEntities, kElements, kAttributes };
  CXMLHashIterator* Iterator(Table table);
  CXMLHashIterator* ExistingIterator(Table table);

 private:
  ~CXMLDtdNode();
  friend void DestroyInstance<CXMLDtdNode>(CXMLDtdNode*, unsigned);
  void DeleteIterators();
  CXMLHashIterator*& IteratorField(Table table);

  xmlDtdPtr m_dtd;
  CXMLHashIterator* m_entities = nullptr;
  CXMLHashIterator* m_elements = nullptr;
  CXMLHashIterator* m_attributes = nullptr;
};

// An element declaration.
class CXMLElementDeclNode final : public CXMLNode {
 public:
  explicit CXMLElementDeclNode(xmlElementPtr decl)
      : CXMLNode(reinterpret_cast<xmlNodePtr>(decl)), m_decl(decl) {}
  void DeletingDestructor(unsigned flags) override;
  // slot 33: the declaration's own prefix (UTF-8, borrowed).
  const unsigned char* GetNamespacePrefix() override;
  xmlElementPtr Decl() const { return Node() != nullptr ? m_decl : nullptr; }

 private:
  ~CXMLElementDeclNode() = default;
  friend void DestroyInstance<CXMLElementDeclNode>(CXMLElementDeclNode*, unsigned);
  xmlElementPtr m_decl;
};

// An attribute declaration.
class CXMLAttributeDeclNode final : public CXMLNode {
 public:
  explicit CXMLAttributeDeclNode(xmlAttributePtr decl)
      : CXMLNode(reinterpret_cast<xmlNodePtr>(decl)), m_decl(decl) {}
  void DeletingDestructor(unsigned flags) override;
  xmlAttributePtr Decl() const { return Node() != nullptr ? m_decl : nullptr; }

 private:
  ~CXMLAttributeDeclNode() = default;
  friend void DestroyInstance<CXMLAttributeDeclNode>(CXMLAttributeDeclNode*, unsigned);
  xmlAttributePtr m_decl;
};

// An entity declaration.
class CXMLEntityNode final : public CXMLNode {
 public:
  explicit CXMLEntityNode(xmlEntityPtr entity)
      : CXMLNode(reinterpret_cast<xmlNodePtr>(entity)), m_entity(entity) {}
  void DeletingDestructor(unsigned flags) override;
  xmlEntityPtr Entity() const { return Node() != nullptr ? m_entity : nullptr; }

 private:
  ~CXMLEntityNode() = default;
  friend void DestroyInstance<CXMLEntityNode>(CXMLEntityNode*, unsigned);
  xmlEntityPtr m_entity;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLAttributeNode) == 16, "node fields, attribute");
static_assert(sizeof(CXMLDtdNode) == 28, "node fields, DTD, three iterators");
static_assert(sizeof(CXMLElementDeclNode) == 16, "node fields, declaration");
static_assert(sizeof(CXMLAttributeDeclNode) == 16, "node fields, declaration");
static_assert(sizeof(CXMLEntityNode) == 16, "node fields, entity");
#endif
