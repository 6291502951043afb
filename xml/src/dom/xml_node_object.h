// dom/: the interface objects over libxml2 trees, with loading and saving;
// over text/ and core/, never over the named documents.
//
// CXMLNode: the generic node object behind IXMLNode. It wraps one library
// node that it borrows from its tree: the object never frees the node
// (except through Remove, slot 30) and does not keep the node's document
// alive, so it must be released before that document is freed.
//
// The wrapped node may be any kind the tree holds (element, text, attribute,
// document, DTD, declaration, ...); each slot looks at the node's type before
// it reads a field that the kinds lay out differently. A namespace entry
// (xmlNs) is never wrapped: Create answers null for one.
//
// Fields: table, count, node.
#pragma once

#include <libxml/tree.h>

#include "xml/xml_attribute.h"
#include "xml/xml_node.h"

class CXMLNode : public IXMLNode {
 public:
  explicit CXMLNode(xmlNodePtr node = nullptr);

  // A new node object over node holding one reference; null when node is
  // null, is a namespace entry or memory runs out.
  static CXMLNode* Create(xmlNodePtr node);

  // slot 0: the wrapped node is left alone.
  void DeletingDestructor(unsigned flags) override;
  // slots 2 to 35 (see IXMLNode)
  int GetType() override;
  const unsigned char* GetName() override;
  IXMLNode* GetNextSibling() override;
  IXMLNode* MoveNext() override;
  IXMLNode* GetPreviousSibling() override;
  IXMLNode* GetParent() override;
  IXMLNode* GetFirstChild() override;
  IXMLNode* GetLastChild() override;
  IXMLDocument* GetOwnerDocument() override;
  const unsigned char* GetContent() override;
  IXMLNode* FindSibling(const WCHAR* name) override;
  IXMLAttribute* GetFirstAttribute() override;
  int GetAttributeValue(const unsigned char* name, CXWString* value) override;
  IXMLAttribute* GetAttribute(const unsigned char* name) override;
  IXMLAttribute* AddAttribute(const WCHAR* name, const WCHAR* value) override;
  IXMLNode* AddChildElement(const WCHAR* name, const WCHAR* content, IXMLNamespace* ns) override;
  IXMLNode* AddTextChild(const WCHAR* name, const WCHAR* text, IXMLNamespace* ns) override;
  IXMLNode* AppendChild(IXMLNode* child) override;
  IXMLNode* AppendChildList(IXMLNode* first) override;
  IXMLNode* AddSibling(IXMLNode* sibling) override;
  _xmlNode* GetRawNode() override;
  _xmlNode* FindSiblingRaw(const WCHAR* name) override;
  IXMLNode* GetDeclaration() override;
  IXMLNode* AddNextSibling(IXMLNode* sibling) override;
  IXMLNode* AddPreviousSibling(IXMLNode* sibling) override;
  int GetPath(unsigned char** path) override;
  IXMLNode* AddChildElementRaw(const unsigned char* name, const unsigned char* content,
                               IXMLNamespace* ns) override;
  IXMLAttribute* AddAttributeRaw(const unsigned char* name, const unsigned char* value) override;
  void Remove() override;
  IXMLNode* FindPreviousSibling(const WCHAR* name) override;
  int GetNodePath(unsigned char** path) override;
  const unsigned char* GetNamespacePrefix() override;
  const unsigned char* GetNamespaceURI() override;
  IXMLNode* AddTextChildRaw(const unsigned char* name, const unsigned char* text,
                            IXMLNamespace* ns) override;

  // The document a node belongs to (a document node is its own); the one an
  // object over node is counted under.
  static xmlDocPtr DocumentOf(xmlNodePtr node) {
    if (node == nullptr) return nullptr;
    if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE) {
      return reinterpret_cast<xmlDocPtr>(node);
    }
    return node->doc;
  }

  // Replaces the wrapped node (not virtual).
  void SetNode(xmlNodePtr node);
  // For the only holder of an object: points it at another node of the
  // document it is registered under (the document of the node it held
  // last), or at none, without telling the registry. An object parked
  // without a node this way counts as holding none, and it is never emptied
  // (there is nothing to empty).
  void RetargetInDocument(xmlNodePtr node) { m_node = node; }
  xmlNodePtr Node() const { return m_node; }

 protected:
  ~CXMLNode();
  friend void DestroyInstance<CXMLNode>(CXMLNode*, unsigned);

  xmlNodePtr m_node;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLNode) == 12, "table, count, node");
#else
static_assert(sizeof(CXMLNode) == 3 * sizeof(void*), "table, count, node");
#endif
