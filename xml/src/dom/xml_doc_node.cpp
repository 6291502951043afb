#include "dom/xml_doc_node.h"

#include <libxml/encoding.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/allocation_failures.h"
#include "text/encoding_conversion.h"
#include "text/xml_content_text.h"
#include "core/xml_library.h"
#include "dom/namespace_scope.h"
#include "dom/xml_node_registry.h"

CXMLDocNode::CXMLDocNode() : CXMLNode(nullptr) {}

CXMLDocNode* CXMLDocNode::CreateBorrowing(xmlDocPtr doc) {
  auto* node = NotedIfNull(new (std::nothrow) CXMLDocNode());
  if (!node) return nullptr;
  node->SetDoc(doc);
  node->m_borrowed = true;
  return node;
}

CXMLDocNode::~CXMLDocNode() {
  FreeDocument();
  PrepareXMLThread();
}

void CXMLDocNode::DeletingDestructor(unsigned flags) {
  this->~CXMLDocNode();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

void CXMLDocNode::SetDoc(xmlDocPtr doc) {
  m_doc = doc;
  SetNode(reinterpret_cast<xmlNodePtr>(doc));
  m_borrowed = false;
}

void CXMLDocNode::FreeDocument() {
  if (Doc() && !m_borrowed) {
    // Node objects still over the tree are emptied rather than left on
    // freed nodes.
    CXMLNodeRegistry::ForgetDocument(m_doc, this);
    xmlFreeDoc(m_doc);
  }
  m_doc = nullptr;
  SetNode(nullptr);
  m_borrowed = false;
}

int CXMLDocNode::NewDocument(const char* encoding) {
  FreeDocument();
  SetDoc(xmlNewDoc(nullptr));
  if (!Doc()) return 0;
  if (encoding) Doc()->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(encoding));
  Doc()->standalone = 1;
  return 1;
}

// ---- tree building ----

namespace {

// A new element of doc whose content is read as XML text: references are
// resolved and a lone '&' stays a literal one, as in the script functions'
// edits.
xmlNodePtr NewElementWithContent(xmlDocPtr doc, xmlNsPtr ns, const xmlChar* name,
                                 const xmlChar* content) {
  if (!content) return xmlNewDocNode(doc, ns, name, nullptr);
  xmlChar* escaped = EscapeLoneAmpersands(content, -1, nullptr);
  if (!escaped) return nullptr;
  xmlNodePtr element = xmlNewDocNode(doc, ns, name, escaped);
  xmlFree(escaped);
  return element;
}

}  // namespace

xmlNodePtr CXMLDocNode::CreateRootElement(const xmlChar* name, const xmlChar* content,
                                          xmlNsPtr ns) {
  if (!Doc() || !name) return nullptr;
  xmlNodePtr element = NewElementWithContent(Doc(), ns, name, content);
  if (!element) return nullptr;
  // The element becomes the document's only child, but the document keeps
  // its DTD: unlinking it would leave the subset pointers dangling.
  for (xmlNodePtr child = Doc()->children; child;) {
    xmlNodePtr next = child->next;
    if (child->type != XML_DTD_NODE) {
      CXMLNodeRegistry::ForgetSubtree(child);
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    }
    child = next;
  }
  if (!xmlAddChild(reinterpret_cast<xmlNodePtr>(Doc()), element)) {
    xmlFreeNode(element);
    return nullptr;
  }
  return element;
}

xmlNodePtr CXMLDocNode::AddTopLevelElement(const xmlChar* name, const xmlChar* content,
                                           xmlNsPtr ns) {
  if (!Doc() || !name) return nullptr;
  xmlNodePtr element = NewElementWithContent(Doc(), ns, name, content);
  if (!element) return nullptr;
  xmlNodePtr added = xmlAddChild(reinterpret_cast<xmlNodePtr>(Doc()), element);
  if (!added) xmlFreeNode(element);
  return added;
}

xmlNodePtr CXMLDocNode::AddProcessingInstruction(const xmlChar* target, const xmlChar* content) {
  if (!Doc() || !target) return nullptr;
  xmlNodePtr pi = xmlNewDocPI(Doc(), target, content);
  if (!pi) return nullptr;
  xmlNodePtr added = xmlAddChild(reinterpret_cast<xmlNodePtr>(Doc()), pi);
  if (!added) xmlFreeNode(pi);
  return added;
}

int CXMLDocNode::SetNodeText(xmlNodePtr node, const xmlChar* text, int length) {
  if (!node || node->type == XML_NAMESPACE_DECL) return 1;
  // An entity reference holds no text of its own: its child and its content
  // are the entity declaration's, which the DTD frees.
  if (node->type == XML_ENTITY_REF_NODE) return 0;
  if (length < 0) length = text ? static_cast<int>(strnlen(reinterpret_cast<const char*>(text), INT_MAX)) : 0;
  if (!node->children) {
    // On an element (or attribute, or fragment) the library reads the text
    // as escaped XML: references are resolved, and a lone '&' would cut the
    // text short, so it is escaped to stay literal. Other nodes take the
    // text as it is.
    if (text && (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE ||
                 node->type == XML_DOCUMENT_FRAG_NODE)) {
      int escaped_length = 0;
      xmlChar* escaped = EscapeLoneAmpersands(text, length, &escaped_length);
      if (!escaped) return 1;
      xmlNodeSetContentLen(node, escaped, escaped_length);
      xmlFree(escaped);
      return 1;
    }
    xmlNodeSetContentLen(node, text, length);
    return 1;
  }
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      xmlNodeSetContentLen(child, text, length);
      return 1;
    }
  }
  xmlNodeAddContentLen(node, text, length);
  return 1;
}

namespace {

// Kinds that xmlReplaceNode must not move: documents, and the DTD's own
// structures, whose document and hash-table pointers it would not update.
bool Unmovable(xmlNodePtr node) {
  switch (node->type) {
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_NAMESPACE_DECL:
    case XML_DTD_NODE:
    case XML_ELEMENT_DECL:
    case XML_ATTRIBUTE_DECL:
    case XML_ENTITY_DECL:
    case XML_NOTATION_NODE:
      return true;
    default:
      return false;
  }
}

}  // namespace

xmlNodePtr CXMLDocNode::ReplaceNode(xmlNodePtr old_node, xmlNodePtr new_node) {
  if (!old_node || Unmovable(old_node)) return nullptr;
  if (new_node) {
    if (Unmovable(new_node)) return nullptr;
    // The new node must not be the old one's ancestor: it would end up
    // inside its own subtree.
    for (xmlNodePtr up = old_node->parent; up; up = up->parent)
      if (up == new_node) return nullptr;
  }
  xmlNodePtr replaced = xmlReplaceNode(old_node, new_node);
  // The new node's namespaces are bound in the old one's scope.
  if (replaced != nullptr && new_node != nullptr) KeepNamespacesInPlace(new_node);
  return replaced;
}

// ---- host text and tree text ----

int CXMLDocNode::HostToUTF8(const WCHAR* text, unsigned char** out, int* length) {
  int local = 0;
  if (!length) length = &local;
  *out = nullptr;
  *length = 0;
  if (!text || !HoldsUTF8Tree()) return 0;
  size_t size = 0;
  *out = xml::HostTextToUTF8(text, xml::UTF16Length(text), xml::kMaxTreeTextBytes, &size);
  if (!*out) return 0;
  *length = static_cast<int>(size);
  return 1;
}

int CXMLDocNode::UTF8ToHost(const unsigned char* text, WCHAR** out, int* length) {
  int local = 0;
  if (!length) length = &local;
  *out = nullptr;
  *length = 0;
  if (!text || !HoldsUTF8Tree()) return 0;
  size_t count = 0;
  if (!xml::UTF8ToUTF16(text, std::strlen(reinterpret_cast<const char*>(text)), false, out, &count) ||
      count > static_cast<size_t>(INT_MAX)) {
    std::free(*out);
    *out = nullptr;
    return 0;
  }
  *length = static_cast<int>(count);
  return 1;
}

int CXMLDocNode::UTF8ToDocumentEncoding(const unsigned char* text, unsigned char** out,
                                        int* length) {
  int local = 0;
  if (!length) length = &local;
  *out = nullptr;
  *length = 0;
  if (!text) return 0;
  return EncodeFromUTF8(Doc(), out, length, nullptr, reinterpret_cast<const char*>(text)) &&
         *out;
}

// ---- messages ----

void CXMLDocNode::AppendMessage(const WCHAR* text) {
  m_messages.Append(u"\r\n");
  m_messages.Append(text);
}

void CXMLDocNode::AppendMessageUTF8(const char* text) {
  WCHAR* wide = nullptr;
  size_t count = 0;
  if (!text) text = "";
  if (!xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(text), strlen(text), true, &wide,
                   &count))
    return;
  AppendMessage(wide);
  free(wide);
}
