// XMLExtractDocument's two halves: the tree of a new document copied from
// the current item, and a named document taking such a tree over. The copy
// is made node by node, never through text, so names, text, attributes and
// namespaces come over exactly, whatever the source's encoding.
#include <libxml/tree.h>

#include "core/xml_errors.h"
#include "document/document.h"
#include "dom/namespace_scope.h"
#include "dom/xml_doc_node.h"

namespace {

// What the current item makes of the new document.
enum class ItemCopy {
  kWholeDocument,  // no item, or one that is no node of the content
  kItemAsRoot,     // an element: in the root element's place
  kItemAlone,      // a comment or a processing instruction: the only child
  kNoDocument,     // text, a CDATA section, an entity reference
};

ItemCopy CopyKindOf(xmlNodePtr item) {
  if (item == nullptr) return ItemCopy::kWholeDocument;
  switch (item->type) {
    case XML_ELEMENT_NODE:
      return ItemCopy::kItemAsRoot;
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return ItemCopy::kItemAlone;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
      return ItemCopy::kNoDocument;
    default:  // the document node, its DTD and declarations
      return ItemCopy::kWholeDocument;
  }
}

void AppendTopLevel(xmlDocPtr doc, xmlNodePtr node) {
  // Linked by hand: nothing may merge or move.
  xmlNodePtr doc_node = reinterpret_cast<xmlNodePtr>(doc);
  node->parent = doc_node;
  node->prev = doc_node->last;
  node->next = nullptr;
  if (doc_node->last != nullptr) doc_node->last->next = node; else doc_node->children = node;
  doc_node->last = node;
}

// A document declared like source (version, encoding, standalone) holding
// only a copy of item.
xmlDocPtr CopyAlone(xmlDocPtr source, xmlNodePtr item) {
  xmlDocPtr copy = xmlCopyDoc(source, 0);
  if (copy == nullptr) return nullptr;
  xmlNodePtr node = xmlDocCopyNode(item, copy, 1);
  if (node == nullptr) {
    xmlFreeDoc(copy);
    return nullptr;
  }
  AppendTopLevel(copy, node);
  return copy;
}

// The source's document with the element copied in its root element's
// place: its declaration, DTD and other top-level nodes come along, as the
// element's entity references need the DTD's entities.
xmlDocPtr CopyAsRoot(xmlDocPtr source, xmlNodePtr element) {
  xmlDocPtr copy = xmlCopyDoc(source, 0);
  if (copy == nullptr) return nullptr;
  if (source->intSubset != nullptr) {
    copy->intSubset = xmlCopyDtd(source->intSubset);
    if (copy->intSubset == nullptr) {
      xmlFreeDoc(copy);
      return nullptr;
    }
    xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(copy->intSubset), copy);
    copy->intSubset->parent = copy;
  }
  xmlNodePtr root = xmlDocGetRootElement(source);
  for (xmlNodePtr child = source->children; child != nullptr; child = child->next) {
    xmlNodePtr node = nullptr;
    if (child == reinterpret_cast<xmlNodePtr>(source->intSubset)) {
      node = reinterpret_cast<xmlNodePtr>(copy->intSubset);
    } else if (child->type == XML_DTD_NODE) {
      continue;
    } else {
      node = xmlDocCopyNode(child == root ? element : child, copy, 1);
      if (node != nullptr && child == root && !UndeclareDefaultNamespace(node, nullptr)) {
        xmlFreeNode(node);
        node = nullptr;
      }
    }
    if (node == nullptr) {
      xmlFreeDoc(copy);
      return nullptr;
    }
    AppendTopLevel(copy, node);
  }
  return copy;
}

}  // namespace

xmlDocPtr CXMLDocument::CopyCurrentItem(CXError& err) {
  xml::DocumentLock lock(*this);
  xmlDocPtr source = m_document != nullptr ? m_document->GetXmlDoc() : nullptr;
  if (source == nullptr) return nullptr;
  xml::NodeRef item = xml::NodeRef::Adopt(GetCurrentItem());
  xmlNodePtr raw = item ? item->GetRawNode() : nullptr;
  if (raw != nullptr && raw->type == XML_ATTRIBUTE_NODE) {
    err.SetError(xml::kErrorAttributeAsDocument);
    return nullptr;
  }
  switch (CopyKindOf(raw)) {
    case ItemCopy::kWholeDocument:
      return xmlCopyDoc(source, 1);
    case ItemCopy::kItemAsRoot:
      return CopyAsRoot(source, raw);
    case ItemCopy::kItemAlone:
      return CopyAlone(source, raw);
    case ItemCopy::kNoDocument:
      break;
  }
  return nullptr;
}

void CXMLDocument::AdoptTree(xmlDocPtr tree) {
  xml::DocumentLock lock(*this);
  // The cursor and a search may hold nodes of the tree about to be freed.
  m_cursor.Clear();
  m_cursor.Search().Reset();
  if (m_document == nullptr) {
    xmlFreeDoc(tree);
    return;
  }
  CXMLDocNode* node = m_document->DocNode();
  node->FreeDocument();
  node->SetDoc(tree);
}
