/*
 * Evaluates an XPath expression over a libxml2 document and keeps the result for callers to read
 * as nodes or as a single value. Evaluate makes the object and Run fills it, creating the context
 * and registering with the node registry on the way. Because the result points into a tree it does
 * not own, the registry calls ReleaseNodes before nodes are freed. A non-null m_context also marks
 * the object as registered.
 */
#include "dom/xml_xpath_query.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "dom/xml_node_object.h"
#include "dom/xml_node_registry.h"
#include "dom/xpath_extended.h"
#include "framework/allocation_failures.h"
#include "framework/value.h"
#include "text/utf16_text.h"

CXMLXPathQuery* CXMLXPathQuery::Evaluate(xmlDocPtr doc, const xmlChar* expression) {
  if (doc == nullptr || expression == nullptr) return nullptr;
  auto* query = NotedIfNull(new (std::nothrow) CXMLXPathQuery);
  if (query == nullptr) return nullptr;
  query->AddRef();
  // Run may already have made the context and registered the query when the expression fails, so
  // the reference is released instead of the object simply being dropped.
  if (!query->Run(doc, expression)) {
    query->Release();
    return nullptr;
  }
  return query;
}

bool CXMLXPathQuery::Run(xmlDocPtr doc, const xmlChar* expression) {
  if (m_context == nullptr) {
    m_context = xml::NewXPathContext(doc);
    if (m_context == nullptr) return false;
    CXMLNodeRegistry::AddHolder(this, doc, &ReleaseNodes);
  }
  DropResult();
  m_result = xmlXPathEval(expression, m_context);
  return m_result != nullptr;
}

void CXMLXPathQuery::DropResult() {
  if (m_result != nullptr) xmlXPathFreeObject(m_result);
  m_result = nullptr;
}

void CXMLXPathQuery::ReleaseNodes(void* holder, xmlNodePtr root) {
  auto* query = static_cast<CXMLXPathQuery*>(holder);
  if (root == nullptr) {
    query->DropResult();
    xmlXPathFreeContext(query->m_context);
    query->m_context = nullptr;
    return;
  }
  xmlXPathObjectPtr result = query->m_result;
  if (result == nullptr || result->type != XPATH_NODESET || result->nodesetval == nullptr) return;
  xmlNodeSetPtr set = result->nodesetval;
  for (int i = 0; i < set->nodeNr; ++i) {
    xmlNodePtr node = set->nodeTab[i];
    // Namespace entries are the result's own copies, not the document's.
    if (node == nullptr || node->type == XML_NAMESPACE_DECL) continue;
    // Climbs from the entry towards the document: with root an element b, a text inside b reaches
    // b and is cleared, while a node elsewhere ends at the document node and stays. Clearing the
    // slot keeps the other entries' indexes and the count unchanged.
    for (xmlNodePtr n = node; n != nullptr && n->type != XML_DOCUMENT_NODE; n = n->parent) {
      if (n == root) {
        set->nodeTab[i] = nullptr;
        break;
      }
    }
  }
}

void CXMLXPathQuery::DeletingDestructor(unsigned flags) {
  // Unregisters first, so that the registry cannot call back into a dying query. After
  // ReleaseNodes with a null root the context is null and this step is skipped.
  if (m_context != nullptr) CXMLNodeRegistry::RemoveHolder(this);
  DropResult();
  if (m_context != nullptr) xmlXPathFreeContext(m_context);
  m_context = nullptr;
  DestroyInstance(this, flags);
}

IXMLNode* CXMLXPathQuery::GetNode(int32_t index) {
  if (m_result == nullptr || m_result->type != XPATH_NODESET || m_result->nodesetval == nullptr) {
    return nullptr;
  }
  xmlNodeSetPtr set = m_result->nodesetval;
  if (index < 0 || index >= set->nodeNr || set->nodeTab == nullptr) return nullptr;
  return CXMLNode::Create(set->nodeTab[index]);
}

int CXMLXPathQuery::IsEmpty() {
  bool has_nodes = m_result != nullptr && m_result->type == XPATH_NODESET &&
                   m_result->nodesetval != nullptr && m_result->nodesetval->nodeNr > 0 &&
                   m_result->nodesetval->nodeTab != nullptr;
  return has_nodes ? 0 : 1;
}

int CXMLXPathQuery::GetCount() {
  if (m_result == nullptr || m_result->type != XPATH_NODESET || m_result->nodesetval == nullptr) return 0;
  return m_result->nodesetval->nodeNr;
}

// Answers 0 for a node set, a missing result, a null target or text that does not convert.
int CXMLXPathQuery::GetValue(CXValue* value) {
  if (m_result == nullptr || m_result->type == XPATH_NODESET || value == nullptr) return 0;
  switch (m_result->type) {
    case XPATH_BOOLEAN:
      value->SetBoolean(m_result->boolval ? 1 : 0);
      return 1;
    case XPATH_NUMBER:
      value->SetDouble(m_result->floatval);
      return 1;
    case XPATH_STRING: {
      const xmlChar* text = m_result->stringval != nullptr ? m_result->stringval : BAD_CAST "";
      WCHAR* wide = nullptr;
      size_t length = 0;
      if (!xml::UTF8ToUTF16(text, std::strlen(reinterpret_cast<const char*>(text)), false, &wide, &length)) {
        return 0;
      }
      value->SetWideText(wide);
      std::free(wide);
      return 1;
    }
    default:
      // Answers 1 although value is left untouched.
      return 1;  // kinds a host value cannot show
  }
}
