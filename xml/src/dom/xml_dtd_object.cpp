/*
 * Lists, looks up and adds the declarations of one libxml2 DTD, passing what it finds to the
 * declaration classes, which make the objects handed out. Reading goes through hash iterators that
 * the inner node supplies by table; a listing begins with a GetFirst call and goes on with GetNext
 * calls given the same XMLHashState. Additions go straight to the library once the arguments have
 * been checked here, and an argument refused here leaves the DTD as it was. Without an inner node
 * the listings, lookups and additions answer null.
 */
#include "dom/xml_dtd_object.h"

#include <libxml/valid.h>

#include <cstring>
#include <string>

#include "core/xml_library.h"
#include "dom/xml_declaration_objects.h"
#include "dom/xml_element_content.h"

namespace {

using Table = CXMLDtdNode::Table;

// Attribute types and default kinds as the library numbers them.
constexpr int kFirstAttributeType = XML_ATTRIBUTE_CDATA;
constexpr int kLastAttributeType = XML_ATTRIBUTE_NOTATION;
constexpr int kFirstDefault = XML_ATTRIBUTE_NONE;
constexpr int kLastDefault = XML_ATTRIBUTE_FIXED;

// The values of an enumeration text "a|b|c" (parentheses and blanks
// allowed) as the library's list, or null for none or an empty text. ok is
// false when the text holds an empty value or memory ran out.
xmlEnumerationPtr ParseEnumeration(const unsigned char* text, bool& ok) {
  // Set first, so that a null return with ok still true means "no list", which AddAttributeDecl
  // must tell apart from a refused text.
  ok = true;
  if (text == nullptr) return nullptr;
  std::string all(reinterpret_cast<const char*>(text));
  // Parentheses become blanks wherever they stand, and the trimming below drops them: "(a | b)"
  // turns into " a | b " and yields a and b.
  for (char& c : all)
    if (c == '(' || c == ')') c = ' ';
  xmlEnumerationPtr first = nullptr;
  xmlEnumerationPtr last = nullptr;
  size_t start = 0;
  bool any = false;
  // The test is <= so that a text ending in '|' gives one more, empty piece: "a|" has size 2, the
  // second round starts at 2, finds no value and is refused.
  while (start <= all.size()) {
    size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    size_t b = all.find_first_not_of(" \t\r\n", start);
    std::string value;
    // In a piece of blanks alone the search stops at the next '|', so b equals end: in "a| |b" the
    // second piece starts at 2, b and end are both 3, and value stays empty. The test also keeps
    // end - 1 from wrapping when end is 0.
    if (b != std::string::npos && b < end) {
      size_t e = all.find_last_not_of(" \t\r\n", end - 1);
      value = all.substr(b, e - b + 1);
    }
    const bool last_piece = end == all.size();
    if (value.empty()) {
      // Only a text of blanks alone is "none"; an empty value among others
      // is refused.
      if (!(last_piece && !any && start == 0)) ok = false;
    } else {
      xmlEnumerationPtr item =
          xmlCreateEnumeration(reinterpret_cast<const xmlChar*>(value.c_str()));
      // first stays on the head while last moves on, so the list keeps the order of the text.
      if (item == nullptr) ok = false;
      else if (last == nullptr) first = last = item;
      else last = last->next = item;
      any = true;
    }
    if (!ok) break;
    start = end + 1;
  }
  if (!ok) {
    // The values made before the bad one are freed here, so the caller has nothing to free when ok
    // is false.
    xmlFreeEnumeration(first);
    return nullptr;
  }
  return first;
}

}  // namespace

CXMLDtd* CXMLDtd::Create(xmlDtdPtr dtd) {
  return xml::CreateForwardingObject<CXMLDtd, CXMLDtdNode>(dtd);
}

void CXMLDtd::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

_xmlDtd* CXMLDtd::GetDtd() { return m_inner != nullptr ? m_inner->Dtd() : nullptr; }

// ---- listings ----

IXMLEntityDecl* CXMLDtd::GetFirstEntity(XMLHashState* state) {
  CXMLHashIterator* it = Iterator(Table::kEntities);
  return it != nullptr ? CXMLEntityDecl::Create(static_cast<xmlEntityPtr>(it->First(state)))
                       : nullptr;
}

// Asks for the existing iterator where GetFirstEntity uses Iterator, and gives null when there is
// none. The element and attribute listings are split the same way.
IXMLEntityDecl* CXMLDtd::GetNextEntity(XMLHashState* state) {
  CXMLHashIterator* it = ExistingIterator(Table::kEntities);
  return it != nullptr ? CXMLEntityDecl::Create(static_cast<xmlEntityPtr>(it->Next(state)))
                       : nullptr;
}

// first is a payload the caller has already fetched, so it is tested before the iterator moves on.
// The library keeps an element of type UNDEFINED when attributes were declared for it but the
// element was not; such entries are stepped over, so after a in the order a, placeholder, b the
// next call gives b.
IXMLElementDecl* CXMLDtd::NextRealElementDecl(CXMLHashIterator* it, XMLHashState* state,
                                              void* first) {
  for (void* payload = first; payload != nullptr; payload = it->Next(state)) {
    auto* decl = static_cast<xmlElementPtr>(payload);
    if (decl->etype != XML_ELEMENT_TYPE_UNDEFINED) return CXMLElementDecl::Create(decl);
  }
  return nullptr;
}

IXMLElementDecl* CXMLDtd::GetFirstElementDecl(XMLHashState* state) {
  CXMLHashIterator* it = Iterator(Table::kElements);
  return it != nullptr ? NextRealElementDecl(it, state, it->First(state)) : nullptr;
}

IXMLElementDecl* CXMLDtd::GetNextElementDecl(XMLHashState* state) {
  CXMLHashIterator* it = ExistingIterator(Table::kElements);
  return it != nullptr ? NextRealElementDecl(it, state, it->Next(state)) : nullptr;
}

IXMLAttributeDecl* CXMLDtd::GetFirstAttributeDecl(XMLHashState* state) {
  CXMLHashIterator* it = Iterator(Table::kAttributes);
  return it != nullptr ? CXMLAttributeDecl::Create(static_cast<xmlAttributePtr>(it->First(state)))
                       : nullptr;
}

IXMLAttributeDecl* CXMLDtd::GetNextAttributeDecl(XMLHashState* state) {
  CXMLHashIterator* it = ExistingIterator(Table::kAttributes);
  return it != nullptr ? CXMLAttributeDecl::Create(static_cast<xmlAttributePtr>(it->Next(state)))
                       : nullptr;
}

// ---- lookups ----

IXMLEntityDecl* CXMLDtd::FindEntityDecl(const unsigned char* name) {
  CXMLHashIterator* it = Iterator(Table::kEntities);
  void* found = nullptr;
  if (it == nullptr || !it->Lookup(name, &found)) return nullptr;
  return CXMLEntityDecl::Create(static_cast<xmlEntityPtr>(found));
}

// The null prefix makes this the lookup for a name without one; the name is passed on whole, so
// "p:a" is not split here.
IXMLElementDecl* CXMLDtd::FindElementDecl(const unsigned char* name) {
  return FindElementDeclNs(name, nullptr);
}

IXMLAttributeDecl* CXMLDtd::FindAttributeDeclByName(const unsigned char* name) {
  CXMLHashIterator* it = Iterator(Table::kAttributes);
  void* found = nullptr;
  if (it == nullptr || !it->Lookup(name, &found)) return nullptr;
  return CXMLAttributeDecl::Create(static_cast<xmlAttributePtr>(found));
}

// The library keys an attribute by name, prefix and element in that order, so the arguments are
// turned round for Lookup3.
IXMLAttributeDecl* CXMLDtd::FindAttributeDecl(const unsigned char* element,
                                              const unsigned char* prefix,
                                              const unsigned char* name) {
  CXMLHashIterator* it = Iterator(Table::kAttributes);
  void* found = nullptr;
  if (it == nullptr || !it->Lookup3(name, prefix, element, &found)) return nullptr;
  return CXMLAttributeDecl::Create(static_cast<xmlAttributePtr>(found));
}

IXMLElementDecl* CXMLDtd::FindElementDeclNs(const unsigned char* name,
                                            const unsigned char* prefix) {
  CXMLHashIterator* it = Iterator(Table::kElements);
  void* found = nullptr;
  if (it == nullptr || !it->Lookup2(name, prefix, &found)) return nullptr;
  // A placeholder gives no object.
  return CXMLElementDecl::Create(static_cast<xmlElementPtr>(found));
}

// ---- new declarations ----

IXMLElementContent* CXMLDtd::NewElementContent(const unsigned char* name, int type) {
  // The DTD only decides whether the call is allowed. The new node is a free tree tied to no DTD
  // until a declaration is made from it.
  return GetDtd() != nullptr ? CXMLElementContent::CreateFree(name, type) : nullptr;
}

// The caller's content object keeps its own tree, because the DTD receives a copy, so the same
// object can serve for another declaration.
IXMLElementDecl* CXMLDtd::AddElementDecl(const unsigned char* name, int type,
                                         IXMLElementContent* content) {
  xmlDtdPtr dtd = GetDtd();
  if (dtd == nullptr || name == nullptr) return nullptr;
  // The range leaves out UNDEFINED, which lies just below EMPTY and marks a placeholder.
  if (type < XML_ELEMENT_TYPE_EMPTY || type > XML_ELEMENT_TYPE_ELEMENT) return nullptr;
  // NodeOf gives null for a null content and also for an object that is not live, so either counts
  // as "no model" in the test below.
  xmlElementContentPtr model = CXMLElementContent::NodeOf(content);
  // The library wants a model exactly for mixed and element content.
  const bool needs_model = type == XML_ELEMENT_TYPE_MIXED || type == XML_ELEMENT_TYPE_ELEMENT;
  if (needs_model != (model != nullptr)) return nullptr;
  PrepareXMLThread();
  // Without a validation context the library declares a copy of the model.
  xmlElementPtr decl = xmlAddElementDecl(nullptr, dtd, name,
                                         static_cast<xmlElementTypeVal>(type), model);
  return CXMLElementDecl::Create(decl);
}

IXMLAttributeDecl* CXMLDtd::AddAttributeDecl(const unsigned char* element,
                                             const unsigned char* name, int type,
                                             int default_kind,
                                             const unsigned char* default_value,
                                             const unsigned char* enumeration,
                                             const unsigned char* prefix) {
  xmlDtdPtr dtd = GetDtd();
  if (dtd == nullptr || element == nullptr || name == nullptr) return nullptr;
  // Type and default kind are tested before the enumeration is parsed, so these returns have no
  // list to free.
  if (type < kFirstAttributeType || type > kLastAttributeType) return nullptr;
  if (default_kind < kFirstDefault || default_kind > kLastDefault) return nullptr;
  bool ok = true;
  xmlEnumerationPtr values = ParseEnumeration(enumeration, ok);
  if (!ok) return nullptr;
  const bool listed = type == XML_ATTRIBUTE_ENUMERATION || type == XML_ATTRIBUTE_NOTATION;
  // A list must come with ENUMERATION or NOTATION and with no other type: "a|b" with CDATA is
  // refused and its list freed, and so is ENUMERATION with a null or blank text, where values is
  // null.
  if (listed != (values != nullptr)) {
    xmlFreeEnumeration(values);
    return nullptr;
  }
  PrepareXMLThread();
  // The library owns the list from here on, also when it refuses.
  xmlAttributePtr decl = xmlAddAttributeDecl(
      nullptr, dtd, element, name, prefix, static_cast<xmlAttributeType>(type),
      static_cast<xmlAttributeDefault>(default_kind), default_value, values);
  return CXMLAttributeDecl::Create(decl);
}
