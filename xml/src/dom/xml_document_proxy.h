// CXMLDocumentProxy: the document object, the component's handle on one
// library document. A pointer to it is a pointer to its IXMLDocument table;
// its node part, an IXMLNode over the document node, follows:
//
//   document table | node table | count | document node (CXMLDocNode, one reference)
//
// The node part forwards slots 2 to 4, 6 to 23 and 25 to 35 to the document
// node (slot 8 gives the document's first child), answers null from slot 24,
// and moves on from slot 5 as every forwarding node object does. Its slot 0
// destroys the whole object, and so does its slot 1 when its count falls to
// 0. IXMLDocument::Destroy (slot 6) destroys the object whatever the count.
//
// The DTD, declaration and XPath query objects are not built yet: slots 11,
// 12, 14, 17, 35, 41, 42, 43 and 45 answer null.
#pragma once

#include "xml/xml_document.h"
#include "xml/xml_node.h"
#include "dom/xml_doc_node.h"
#include "dom/xml_node_forwarder.h"

namespace xml {

// The node part: a forwarding IXMLNode over the document node.
using CXMLDocumentNodePart = CXMLNodeForwarder<IXMLNode, CXMLDocNode>;

}  // namespace xml

class CXMLDocumentProxy final : public IXMLDocument, public xml::CXMLDocumentNodePart {
 public:
  // A new object, count 0, whose document node holds no document; null when
  // memory runs out.
  static CXMLDocumentProxy* Create();
  // A new object over another object's document (never freed by this one),
  // its node part holding one reference.
  static CXMLDocumentProxy* CreateOver(xmlDocPtr doc);

  CXMLDocNode* DocNode() const { return m_inner; }
  IXMLNode* NodePart() { return this; }
  // Destroys the object; bit 0 of flags frees its memory.
  void DestroyObject(unsigned flags);

  // ---- node part: slot 0 destroys the whole object (slot 1, the node
  // part's Release, ends there at count 0) ----
  void DeletingDestructor(unsigned flags) override;

  // ---- IXMLDocument, slots 0 to 45 ----
  int GetInterfaceId() override;
  int GetInterfaceVersion() override;
  int GetComponentNumber() override;
  void Reserved3() override;
  void Reserved4() override;
  void Reserved5() override;
  int Destroy() override;
  int LoadFile(const WCHAR* file, int validate, int keep) override;
  void FreeDocument() override;
  int HasDocument() override;
  IXMLNode* GetRootElement() override;
  IXMLDtd* GetExternalSubset() override;
  IXMLDtd* GetInternalSubset() override;
  const char* GetURL() override;
  IXMLDtd* FindSubset(const WCHAR* name) override;
  int NewDocument(const char* encoding) override;
  int NewDocumentLatin1() override;
  IXMLDtd* CreateInternalSubset(const WCHAR* name, const WCHAR* external_id,
                                const WCHAR* system_id) override;
  IXMLAttribute* NewDocumentAttribute(const WCHAR* name, const WCHAR* value) override;
  IXMLNode* CreateRootElement(const WCHAR* name, const WCHAR* content, IXMLNamespace* ns) override;
  int SaveToFile(const WCHAR* file, const char* encoding) override;
  const WCHAR* GetMessages() override;
  void ClearMessages() override;
  void AppendMessage(const WCHAR* text) override;
  _xmlDoc* GetXmlDoc() override;
  _xmlNode* AddProcessingInstruction(const unsigned char* target,
                                     const unsigned char* content) override;
  IXMLNode* AddTopLevelElement(const WCHAR* name, const WCHAR* content, IXMLNamespace* ns) override;
  IXMLNode* CreateRootElementRaw(const unsigned char* name, const unsigned char* content,
                                 IXMLNamespace* ns) override;
  int LoadTextEx(const WCHAR* text, int validate, int keep, int length) override;
  int LoadText(const WCHAR* text, int validate, int keep, int length) override;
  int ToUTF8(const WCHAR* text_a, unsigned char** out_a, int* length_a, const WCHAR* text_b,
             unsigned char** out_b, int* length_b) override;
  int ToDocumentEncoding(const unsigned char* text, unsigned char** out, int* length) override;
  int FromUTF8(const unsigned char* text, WCHAR** out, int* length) override;
  void FreeText(void* text) override;
  int SetNodeText(IXMLNode* node, const unsigned char* text, int length) override;
  IXMLXPathQuery* ExecuteXPath(const unsigned char* expression) override;
  int LoadFileEx(const WCHAR* file, int validate, int keep) override;
  int XMLToText(const WCHAR* text, CXString* out) override;
  int TextToXML(const WCHAR* text, CXString* out) override;
  int DumpToString(CXString* out, int options, const char* encoding, int constant,
                   IXMLNode* subtree, CXError* error) override;
  int SanitizedNameToUTF8(const WCHAR* text_a, unsigned char** out_a, int* length_a,
                          const WCHAR* text_b, unsigned char** out_b, int* length_b) override;
  IXMLElementDecl* FindElementDecl(const unsigned char* name) override;
  IXMLAttributeDecl* FindAttributeDecl(const unsigned char* element, const unsigned char* prefix,
                                       const unsigned char* attribute) override;
  IXMLEntityDecl* FindEntityDecl(const unsigned char* name) override;
  IXMLNode* ReplaceNode(IXMLNode* old_node, IXMLNode* new_node) override;
  IXMLElementDecl* FindElementDeclNs(const unsigned char* name,
                                     const unsigned char* prefix) override;

 private:
  explicit CXMLDocumentProxy(CXMLDocNode* doc_node) : xml::CXMLDocumentNodePart(doc_node) {}
  ~CXMLDocumentProxy() = default;

  // A new object over the document node, which receives the object's one
  // reference; null (the node deleted) when memory runs out.
  static CXMLDocumentProxy* MakeProxy(CXMLDocNode* doc_node);

  // The host-text name sanitised and, with the content, turned into UTF-8
  // for the sanitising creation slots; false without a document, for an
  // empty name or when a text does not convert.
  bool PrepareNameAndText(const WCHAR* name, const WCHAR* text, unsigned char** name_out,
                          unsigned char** text_out);
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLDocumentProxy) == 16, "two tables, count, document node");
#else
static_assert(sizeof(CXMLDocumentProxy) == 4 * sizeof(void*), "two tables, count, document node");
#endif
