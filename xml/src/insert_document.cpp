// XMLInsertDocument: a copy of another document's current item (with its
// subtree) inserted at this document's current item.
//
// The copy is made under the source's lock and inserted under this
// document's lock, never both at once, so two documents inserting into each
// other cannot block one another. A copy that is not inserted is freed.
#include <libxml/tree.h>

#include "document.h"
#include "xml_node_object.h"

namespace {

constexpr int kPlacePrevious = 1;  // XMLPreviousElement
constexpr int kPlaceNext = 2;      // XMLNextElement
constexpr int kPlaceChild = 16;    // XMLChildItem

bool IsTopLevel(xmlNodePtr node) {
  return node->parent != nullptr && (node->parent->type == XML_DOCUMENT_NODE ||
                                     node->parent->type == XML_HTML_DOCUMENT_NODE);
}

// What a document may hold beside its root element: comments and
// processing instructions; an element only while it has no root element.
bool MayStandAtTopLevel(xmlNodePtr copy, xmlDocPtr doc) {
  switch (copy->type) {
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    case XML_ELEMENT_NODE:
      return xmlDocGetRootElement(doc) == nullptr;
    default:
      return false;
  }
}

// The attribute of element that a copied attribute of the same name
// replaces (the library frees it while linking), or null.
xmlAttrPtr ReplacedAttribute(xmlNodePtr element, xmlNodePtr copy) {
  if (element == nullptr || element->type != XML_ELEMENT_NODE || copy->type != XML_ATTRIBUTE_NODE)
    return nullptr;
  return xmlHasNsProp(element, copy->name, copy->ns != nullptr ? copy->ns->href : nullptr);
}

}  // namespace

int CXMLDocument::InsertDocument(CXMLDocument& source, int where, CXError& err) {
  if (where != kPlacePrevious && where != kPlaceNext && where != kPlaceChild) return 0;
  xmlDocPtr doc = m_document->GetXmlDoc();
  if (doc == nullptr) return 0;

  // The copy, made into this document's tree but linked nowhere.
  xmlNodePtr copy = nullptr;
  {
    DocumentLock lock(source);
    IXMLNode* item = source.GetCursor().Current();
    xmlNodePtr raw = item != nullptr ? item->GetRawNode() : nullptr;
    if (raw != nullptr) copy = xmlDocCopyNode(raw, doc, 1);
  }
  if (copy == nullptr) return 0;

  DocumentLock lock(*this);
  IXMLNode* target = m_cursor.Current();
  xmlNodePtr raw = target != nullptr ? target->GetRawNode() : nullptr;
  IXMLNode* object = raw != nullptr ? CXMLNode::Create(copy) : nullptr;
  if (object == nullptr) {
    xmlFreeNode(copy);
    return 0;
  }

  bool refused = where != kPlaceChild && IsTopLevel(raw) && !MayStandAtTopLevel(copy, doc);
  xmlAttrPtr replaced =
      ReplacedAttribute(where == kPlaceChild ? raw : raw->parent, copy);
  IXMLNode* inserted = nullptr;
  if (!refused) {
    if (where == kPlacePrevious)
      inserted = target->AddPreviousSibling(object);
    else if (where == kPlaceNext)
      inserted = target->AddNextSibling(object);
    else
      inserted = target->AppendChild(object);
  }
  // The slots refuse what would break the tree (an element among
  // attributes, an attribute among other nodes, a child of an item that
  // takes none) and leave the copy unlinked.
  const bool linked = inserted != nullptr;
  if (inserted != nullptr) inserted->Release();
  object->Release();
  if (!linked) {
    xmlFreeNode(copy);
    return 0;
  }
  if (replaced != nullptr) DropFreedNodes(replaced);
  (void)err;
  return 1;
}
