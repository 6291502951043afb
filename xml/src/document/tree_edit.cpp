// The tree edits of a named document at its cursor: XMLAddChild (also with
// a CDATA section), XMLAddAttribute, XMLInsertElement, XMLDelete and
// XMLInsertDocument.
//
// Freed nodes. Every node this file frees, and every node the library frees
// on the way (an attribute replaced by one of the same name), is freed
// through a node slot, or after CXMLNodeRegistry::ForgetSubtree: the
// registry of live node objects then empties each object over the freed
// nodes, wherever it is held (the cursor, a saved position, a search start,
// a caller of the document object). An emptied object answers no node, so
// nothing reads the freed memory; DropFreedNodes then takes the emptied
// objects out of the cursor and ends a search that started on them, and
// RestorePosition refuses a saved position holding one (40009).
#include <libxml/tree.h>

#include <cstring>

#include "document/document.h"
#include "xml/xml_namespace.h"
#include "dom/namespace_scope.h"
#include "dom/xml_doc_node.h"
#include "dom/xml_node_object.h"
#include "dom/xml_node_registry.h"

namespace {

constexpr int kPlacePrevious = 1;  // XMLPreviousElement
constexpr int kPlaceNext = 2;      // XMLNextElement
constexpr int kPlaceChild = 16;    // XMLChildItem

xmlNodePtr RawOf(IXMLNode* node) { return node != nullptr ? node->GetRawNode() : nullptr; }

bool IsDocumentKind(xmlNodePtr node) {
  return node != nullptr &&
         (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE);
}

// Nodes of a DTD's own tables: they are never freed through the tree.
bool IsDeclarationKind(xmlNodePtr node) {
  return node->type == XML_ELEMENT_DECL || node->type == XML_ATTRIBUTE_DECL ||
         node->type == XML_ENTITY_DECL || node->type == XML_NOTATION_NODE;
}

// The node that takes children or attributes for the current item: an
// attribute stands for its element. Empty without a current item.
xml::NodeRef ElementOf(IXMLNode* current) {
  if (current == nullptr) return xml::NodeRef();
  if (current->GetType() == XML_ATTRIBUTE_NODE) return AdoptRef(current->GetParent());
  return ShareRef(current);
}

// Whether a new element may become a child of parent: an element always; the
// document only while it has no root element (a second top-level element
// would make the document ill-formed).
bool TakesChildElement(xmlNodePtr parent) {
  if (parent == nullptr) return false;
  if (parent->type == XML_ELEMENT_NODE) return true;
  if (IsDocumentKind(parent)) return xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent)) == nullptr;
  return false;
}

// The attribute of element with this name and namespace (none: no
// namespace), other than except.
xmlAttrPtr AttributeNamed(xmlNodePtr element, const xmlChar* name, xmlNsPtr ns, xmlNodePtr except) {
  if (element == nullptr || element->type != XML_ELEMENT_NODE) return nullptr;
  const xmlChar* href = ns != nullptr ? ns->href : nullptr;
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (reinterpret_cast<xmlNodePtr>(a) == except || !xmlStrEqual(a->name, name)) continue;
    if (xmlStrEqual(a->ns != nullptr ? a->ns->href : nullptr, href)) return a;
  }
  return nullptr;
}

// Host text converted to UTF-8 by the document object, freed with it.
class UTF8Text {
 public:
  explicit UTF8Text(IXMLDocument* document) : m_document(document) {}
  ~UTF8Text() { m_document->FreeText(m_text); }
  UTF8Text(const UTF8Text&) = delete;
  UTF8Text& operator=(const UTF8Text&) = delete;

  // A null text reads as empty. False when the text cannot be converted.
  bool Convert(const WCHAR* text) {
    static const WCHAR kEmpty[] = {0};
    m_document->FreeText(m_text);
    m_text = nullptr;
    return m_document->ToUTF8(text != nullptr ? text : kEmpty, &m_text, nullptr, nullptr, nullptr,
                              nullptr) != 0 &&
           m_text != nullptr;
  }
  bool Convert(const WCHAR* text, int count) {
    CXWString part;
    part.AssignN(text, count);
    if (count > 0 && part.IsEmpty()) return false;  // out of memory
    return Convert(part.GetText());
  }
  const unsigned char* Get() const { return m_text; }
  // Null for an empty text (no content at all).
  const unsigned char* OrNull() const { return m_text != nullptr && *m_text ? m_text : nullptr; }

 private:
  IXMLDocument* m_document;
  unsigned char* m_text = nullptr;
};

// A node name as the tree holds it: a prefix in scope gives the node that
// namespace and the local name; otherwise the node takes the whole name.
struct TreeName {
  explicit TreeName(IXMLDocument* document) : name(document), prefix(document) {}
  UTF8Text name;
  UTF8Text prefix;
  xmlNsPtr ns = nullptr;
};

// Resolves name from scope (may be null: no lookup). With default_ns, a
// name without a prefix takes the default namespace in scope. False when a
// text cannot be converted.
bool ResolveName(const WCHAR* name, xmlNodePtr scope, bool default_ns, TreeName& out) {
  const WCHAR* colon = name;
  while (*colon != 0 && *colon != u':') ++colon;
  if (*colon == u':') {
    // A name with an empty prefix or an empty local name has no prefix to
    // look up: it is taken whole.
    if (colon != name && colon[1] != 0 && scope != nullptr) {
      if (!out.prefix.Convert(name, static_cast<int>(colon - name))) return false;
      out.ns = xmlSearchNs(scope->doc, scope, out.prefix.Get());
    }
    return out.name.Convert(out.ns != nullptr ? colon + 1 : name);
  }
  if (default_ns && scope != nullptr) out.ns = xmlSearchNs(scope->doc, scope, nullptr);
  return out.name.Convert(name);
}

// A namespace object for the creating slots (empty for no namespace).
RefHolder<IXMLNamespace> NamespaceObject(xmlNsPtr ns) {
  return RefHolder<IXMLNamespace>::Adopt(ns != nullptr ? CXMLNamespace::Create(ns) : nullptr);
}

// Whether bytes may stand in a CDATA section: well-formed UTF-8 of XML
// characters (tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to
// U+FFFD, U+10000 to U+10FFFF) with no "]]>", which would end the section.
bool IsCDataText(const unsigned char* s, size_t n) {
  for (size_t i = 0; i < n;) {
    unsigned c = s[i];
    if (c < 0x80) {
      if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return false;
      if (c == ']' && i + 2 < n && s[i + 1] == ']' && s[i + 2] == '>') return false;
      ++i;
      continue;
    }
    size_t count;
    unsigned cp, low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      count = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      count = 2, cp = c & 0x0F;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      count = 3, cp = c & 0x07;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (n - i - 1 < count) return false;
    for (size_t k = 1; k <= count; ++k) {
      unsigned b = s[i + k];
      if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp == 0xFFFE || cp == 0xFFFF) return false;
    i += count + 1;
  }
  return true;
}

}  // namespace

// ---- emptied node objects ----

void CXMLDocument::DropFreedNodes(const void* freed) {
  AssertLocked();
  IXMLNode* node = m_cursor.Node();
  IXMLNode* item = m_cursor.Item();
  const bool node_gone = node != nullptr && node->GetRawNode() == nullptr;
  const bool item_gone = item != nullptr && item->GetRawNode() == nullptr;
  if (node_gone && (item == nullptr || item_gone)) {
    m_cursor.Clear();
  } else if (item_gone) {
    m_cursor.Set(node, nullptr);
  } else if (node_gone) {
    // The item stays current; its parent becomes the node.
    m_cursor.Set(AdoptRef(item->GetParent()).Get(), item);
  }

  CXMLSearch& search = m_cursor.Search();
  bool ended = (search.m_startNode != nullptr && search.m_startNode->GetRawNode() == nullptr) ||
               (search.m_startItem != nullptr && search.m_startItem->GetRawNode() == nullptr);
  // An XPath result holds library nodes, not objects: compare addresses only.
  xmlXPathObjectPtr result = search.m_xpathResult;
  if (!ended && freed != nullptr && result != nullptr && result->type == XPATH_NODESET &&
      result->nodesetval != nullptr) {
    for (int i = 0; i < result->nodesetval->nodeNr && !ended; ++i) {
      ended = result->nodesetval->nodeTab[i] == freed;
    }
  }
  if (ended) search.Reset();
}

// ---- creating the root element ----

int CXMLDocument::AddRootElement(const WCHAR* name, const WCHAR* value) {
  AssertLocked();
  if (GetRootLocked()) return 0;
  UTF8Text name8(m_document);
  UTF8Text value8(m_document);
  if (!name8.Convert(name) || !value8.Convert(value)) return 0;
  // The content is read as XML text (a lone '&' stays a literal one).
  // Comments and processing instructions already at the top stay there.
  xmlNodePtr element =
      m_document->DocNode()->AddTopLevelElement(name8.Get(), value8.OrNull(), nullptr);
  if (element == nullptr) return 0;
  m_cursor.Search().Reset();
  return FinishMove(GetRootLocked(), xml::NodeRef());
}

// ---- XMLAddChild ----

int CXMLDocument::AddChild(const WCHAR* name, const WCHAR* value, int move) {
  xml::DocumentLock lock(*this);
  if (m_document == nullptr || name == nullptr) return 0;
  xml::NodeRef parent = ElementOf(m_cursor.Current());
  if (!parent) return m_cursor.Current() == nullptr ? AddRootElement(name, value) : 0;

  xmlNodePtr p = RawOf(parent.Get());
  TreeName n(m_document);
  UTF8Text value8(m_document);
  if (!TakesChildElement(p) || !ResolveName(name, p, true, n) || !value8.Convert(value)) return 0;
  xml::NodeRef child =
      AdoptRef(parent->AddChildElementRaw(n.name.Get(), value8.OrNull(), NamespaceObject(n.ns).Get()));
  if (!child) return 0;
  if (move) m_cursor.Set(parent.Get(), child.Get());
  return 1;
}

int CXMLDocument::AddCDataChild(const CXBuffer& bytes) {
  xml::DocumentLock lock(*this);
  xml::NodeRef parent = ElementOf(m_cursor.Current());
  if (!parent) return 0;
  xmlNodePtr p = RawOf(parent.Get());
  const size_t length = bytes.Length();
  const unsigned char* data = bytes.Data();
  if (p == nullptr || p->type != XML_ELEMENT_NODE || length > INT32_MAX ||
      !IsCDataText(data, length)) {
    return 0;
  }
  static const unsigned char kEmpty[] = {0};
  xmlNodePtr section =
      xmlNewCDataBlock(p->doc, data != nullptr ? data : kEmpty, static_cast<int>(length));
  if (section == nullptr) return 0;
  xml::NodeRef object = xml::NodeRef::Adopt(CXMLNode::Create(section));
  xml::NodeRef added = object ? AdoptRef(parent->AppendChild(object.Get())) : xml::NodeRef();
  // The object goes before a refused section is freed: it reads its node.
  object.Reset();
  if (added) return 1;
  xmlFreeNode(section);
  return 0;
}

// ---- XMLAddAttribute ----

int CXMLDocument::AddAttribute(const WCHAR* name, const WCHAR* value, int move) {
  xml::DocumentLock lock(*this);
  if (m_document == nullptr || name == nullptr) return 0;
  xml::NodeRef element = ElementOf(m_cursor.Current());
  if (!element) return 0;
  xmlNodePtr e = RawOf(element.Get());
  if (e == nullptr || e->type != XML_ELEMENT_NODE) return 0;

  const size_t kXMLNSLength = 5;
  const bool xmlns = name[0] == u'x' && name[1] == u'm' && name[2] == u'l' && name[3] == u'n' &&
                     name[4] == u's';
  const bool prefixed_declaration = xmlns && name[kXMLNSLength] == u':';
  const bool default_declaration = xmlns && name[kXMLNSLength] == 0;

  int result = 0;
  UTF8Text value8(m_document);
  if (!value8.Convert(value)) return 0;
  if (prefixed_declaration || default_declaration) {
    // A namespace declaration on the element. The library refuses a prefix
    // the element already declares (and the reserved prefix "xml").
    UTF8Text prefix(m_document);
    const WCHAR* local = name + kXMLNSLength + 1;
    if (default_declaration || (*local != 0 && prefix.Convert(local))) {
      xmlNsPtr ns = xmlNewNs(e, value8.Get(), default_declaration ? nullptr : prefix.Get());
      if (ns != nullptr) {
        // The element is written without prefix from now on.
        if (default_declaration) xmlSetNs(e, nullptr);
        result = 1;
      }
    }
  } else {
    TreeName n(m_document);
    if (ResolveName(name, e, false, n)) {
      xml::NodeRef attribute;
      if (xmlAttrPtr existing = AttributeNamed(e, n.name.Get(), n.ns, nullptr)) {
        // The element keeps one attribute of a name: it takes the new value
        // in its place. Its old value nodes are freed.
        for (xmlNodePtr child = existing->children; child != nullptr; child = child->next) {
          CXMLNodeRegistry::ForgetSubtree(child);
        }
        if (xmlSetNsProp(e, n.ns, n.name.Get(), value8.Get()) == existing) {
          attribute = xml::NodeRef::Adopt(CXMLNode::Create(reinterpret_cast<xmlNodePtr>(existing)));
          result = 1;
        }
        DropFreedNodes(nullptr);
      } else {
        attribute = xml::NodeRef::Adopt(element->AddAttributeRaw(n.name.Get(), value8.Get()));
        if (attribute) {
          if (n.ns != nullptr) xmlSetNs(attribute->GetRawNode(), n.ns);
          result = 1;
        }
      }
      if (attribute && move) m_cursor.Set(element.Get(), attribute.Get());
    }
  }
  return result;
}

// ---- XMLInsertElement ----

int CXMLDocument::InsertElement(const WCHAR* name, const WCHAR* value, int where, int move) {
  xml::DocumentLock lock(*this);
  if (m_document == nullptr || name == nullptr) return 0;
  if (m_cursor.Current() == nullptr) return AddRootElement(name, value);
  xml::NodeRef reference = ShareRef(m_cursor.Current());
  xmlNodePtr r = RawOf(reference.Get());

  TreeName n(m_document);
  UTF8Text value8(m_document);
  if (r == nullptr || !ResolveName(name, r, false, n) || !value8.Convert(value)) return 0;

  xml::NodeRef created;
  const void* replaced = nullptr;  // an attribute the insertion frees
  if (r->type == XML_ATTRIBUTE_NODE) {
    // Beside an attribute, the new node is an attribute of its element.
    if (xml::NodeRef element = AdoptRef(reference->GetParent())) {
      created = xml::NodeRef::Adopt(element->AddAttributeRaw(n.name.Get(), value8.Get()));
      if (created && n.ns != nullptr) xmlSetNs(created->GetRawNode(), n.ns);
      if (created) {
        replaced = AttributeNamed(RawOf(element.Get()), n.name.Get(), n.ns, RawOf(created.Get()));
      }
    }
  } else {
    xml::NodeRef parent = AdoptRef(reference->GetParent());
    if (!parent) parent = reference;
    // No element before the DTD, and none beside the root element.
    const bool before_dtd = r->type == XML_DTD_NODE && where != kPlaceNext;
    if (!before_dtd && TakesChildElement(RawOf(parent.Get()))) {
      created = AdoptRef(parent->AddChildElementRaw(n.name.Get(), value8.OrNull(),
                                                    NamespaceObject(n.ns).Get()));
    }
  }

  int result = 0;
  if (created) {
    xml::NodeRef placed = AdoptRef(where == kPlaceNext ? reference->AddNextSibling(created.Get())
                                                  : reference->AddPreviousSibling(created.Get()));
    if (placed) {
      if (move) m_cursor.Set(reference.Get(), placed.Get());
      result = 1;
    } else {
      // Refused beside the reference: the new node goes again.
      created->Remove();
      replaced = nullptr;
    }
  }
  if (replaced != nullptr) DropFreedNodes(replaced);
  return result;
}

// ---- XMLDelete ----

int CXMLDocument::Delete() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
  xml::NodeRef target = xml::NodeRef::Adopt(GetCurrentItem());
  if (!target) return 0;
  xmlNodePtr t = RawOf(target.Get());
  // The document node is not deleted, nor a declaration of the DTD.
  if (t == nullptr || IsDocumentKind(t) || IsDeclarationKind(t)) return 0;
  {
    xml::NodeRef parent = AdoptRef(target->GetParent());
    if (!parent || IsDocumentKind(RawOf(parent.Get()))) {
      m_cursor.Clear();
    } else {
      m_cursor.Set(parent.Get(), nullptr);
    }
  }
  // Frees exactly the node with its subtree (an attribute with its value)
  // after the registry has emptied the objects over them.
  target->Remove();
  return 1;
}

// ---- XMLInsertDocument ----

namespace {

// Whether node may stand among the document's top-level nodes: a comment or
// a processing instruction, or an element while the document has no root
// element.
bool FitsAtTopLevel(xmlNodePtr node, xmlDocPtr doc) {
  if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) return true;
  return node->type == XML_ELEMENT_NODE && xmlDocGetRootElement(doc) == nullptr;
}

}  // namespace

int CXMLDocument::InsertDocument(CXMLDocument& source, int where) {
  if (where != kPlacePrevious && where != kPlaceNext && where != kPlaceChild) return 0;
  if (m_document == nullptr) return 0;
  // Both documents stay locked from the copy to the insertion, so that the
  // tree the copy is made for is not reloaded in between. The locks are
  // always taken in the same (address) order, so that two insertions
  // between the same documents in opposite directions cannot deadlock.
  CXMLDocument& first = this < &source ? *this : source;
  CXMLDocument& second = this < &source ? source : *this;
  xml::DocumentLock first_lock(first);
  xml::DocumentLock second_lock(second);
  xmlDocPtr doc = m_document->GetXmlDoc();
  if (doc == nullptr) return 0;

  xmlNodePtr copy = nullptr;
  // The library copies an attribute without its namespace: it is set again
  // from the element that receives the copy.
  xmlChar* ns_href = nullptr;
  xmlChar* ns_prefix = nullptr;
  {
    xml::DocumentLock lock(source);
    xml::NodeRef item = xml::NodeRef::Adopt(source.GetCurrentItem());
    xmlNodePtr raw = RawOf(item.Get());
    // The document node, the DTD and its declarations are not copied.
    if (raw != nullptr && !IsDocumentKind(raw) && raw->type != XML_DTD_NODE &&
        !IsDeclarationKind(raw)) {
      copy = xmlDocCopyNode(raw, doc, 1);
      if (copy != nullptr && raw->type == XML_ATTRIBUTE_NODE && raw->ns != nullptr) {
        ns_href = xmlStrdup(raw->ns->href);
        ns_prefix = xmlStrdup(raw->ns->prefix);
      }
    }
  }
  if (copy == nullptr) return 0;
  struct FreeNamespaceTexts {
    xmlChar*& href;
    xmlChar*& prefix;
    ~FreeNamespaceTexts() {
      xmlFree(href);
      xmlFree(prefix);
    }
  } free_texts{ns_href, ns_prefix};

  xml::DocumentLock lock(*this);
  xml::NodeRef object = xml::NodeRef::Adopt(CXMLNode::Create(copy));
  if (!object) {
    if (copy->type == XML_ATTRIBUTE_NODE) {
      xmlFreeProp(reinterpret_cast<xmlAttrPtr>(copy));
    } else {
      xmlFreeNode(copy);
    }
    return 0;
  }
  IXMLNode* reference = m_cursor.Current();
  xmlNodePtr r = RawOf(reference);
  xml::NodeRef placed;
  const void* replaced = nullptr;
  if (r != nullptr) {
    // The node that would become the copy's parent.
    xmlNodePtr parent = where == kPlaceChild ? r : r->parent;
    const bool top_level = IsDocumentKind(parent);
    if (!top_level || FitsAtTopLevel(copy, doc)) {
      if (copy->type == XML_ATTRIBUTE_NODE) {
        xmlNodePtr element = where == kPlaceChild ? r : r->parent;
        const bool fits = element != nullptr && element->type == XML_ELEMENT_NODE &&
                          (where == kPlaceChild ? r->type == XML_ELEMENT_NODE
                                                : r->type == XML_ATTRIBUTE_NODE);
        if (fits && ns_href != nullptr) {
          xmlNsPtr ns = xmlSearchNsByHref(doc, element, ns_href);
          if (ns == nullptr || ns->prefix == nullptr) ns = xmlNewNs(element, ns_href, ns_prefix);
          if (ns != nullptr) xmlSetNs(copy, ns);
        }
        replaced = AttributeNamed(element, copy->name, copy->ns, nullptr);
      }
      // An element without namespace stays without one in the written text.
      if (!UndeclareDefaultNamespace(copy, parent)) {
        object->Remove();
        return 0;
      }
      if (where == kPlacePrevious) {
        placed = AdoptRef(reference->AddPreviousSibling(object.Get()));
      } else if (where == kPlaceNext) {
        placed = AdoptRef(reference->AddNextSibling(object.Get()));
      } else {
        placed = AdoptRef(reference->AppendChild(object.Get()));
      }
    }
  }
  if (!placed) {
    // Refused: the copy goes (an attribute among other nodes, an element
    // among attributes, a second root element, no current item).
    object->Remove();
    return 0;
  }
  placed.Reset();
  if (replaced != nullptr) DropFreedNodes(replaced);
  return 1;
}
