// CXMLXPathQuery: the query object of the document object's slot 35, over
// libxml2's XPath with the component's five extension functions.
#pragma once

#include <libxml/xpath.h>

#include "xml/xml_xpath_query.h"

class CXMLXPathQuery final : public IXMLXPathQuery {
 public:
  // A new query evaluated over doc, holding one reference; null when the
  // expression does not evaluate (or memory runs out).
  static CXMLXPathQuery* Evaluate(xmlDocPtr doc, const xmlChar* expression);

  void DeletingDestructor(unsigned flags) override;
  IXMLNode* GetNode(int32_t index) override;
  int IsEmpty() override;
  int GetCount() override;
  int GetValue(CXValue* value) override;

 private:
  CXMLXPathQuery() = default;
  ~CXMLXPathQuery() = default;
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);

  bool Run(xmlDocPtr doc, const xmlChar* expression);
  // Called by the node registry before nodes of the document are freed:
  // entries in root's subtree become null; the whole result and the context
  // go with the document (root null).
  static void ReleaseNodes(void* query, xmlNodePtr root);
  void DropResult();

  xmlXPathContextPtr m_context = nullptr;  // made for the document of the first evaluation
  xmlXPathObjectPtr m_result = nullptr;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXMLXPathQuery) == 16, "slot table, count, context, result");
#endif
