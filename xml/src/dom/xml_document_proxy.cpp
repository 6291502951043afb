/*
 * Puts a document node behind an interface that takes host text and interface pointers. Calls go
 * to the inner CXMLDocNode: names and contents given as host text are converted to UTF-8 buffers
 * first, and raw nodes that come back are mostly wrapped in interface objects. Those temporary
 * buffers are freed here once the library has made its own copies. Creating, searching and
 * converting need a held document, so a load or NewDocument comes first; without one they answer
 * null or 0. Declaration lookups go through both DTD subsets, the internal one first.
 */
#include "dom/xml_document_proxy.h"
#include "dom/xml_xpath_query.h"
#include "framework/allocation_failures.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "text/entities.h"
#include "dom/xml_attribute_object.h"
#include "dom/xml_declaration_objects.h"
#include "dom/xml_dtd_object.h"
#include "text/utf16_text.h"
#include "xml/xml_namespace.h"
#include "core/component_number.h"
#include "core/xml_library.h"
#include "framework/ref_holder.h"
#include "text/xml_name.h"

namespace {

constexpr int kDocumentInterfaceId = 8;
constexpr int kDocumentInterfaceVersion = 6;

// A null interface pointer becomes a null library pointer, so callers may leave out the namespace
// and get an element in none.
xmlNsPtr NsOf(IXMLNamespace* ns) { return ns ? ns->GetNs() : nullptr; }
xmlNodePtr RawOf(IXMLNode* node) { return node ? node->GetRawNode() : nullptr; }
IXMLNode* Wrap(xmlNodePtr node) { return node ? CXMLNode::Create(node) : nullptr; }

}  // namespace

// ---- the object ----

CXMLDocumentProxy* CXMLDocumentProxy::MakeProxy(CXMLDocNode* doc_node) {
  // Until Detach below, held owns the reference taken here. If the proxy cannot be allocated, held
  // gives that reference up on return, so the document node does not leak.
  RefHolder<CXMLDocNode> held = ShareRef(doc_node);
  if (!held) return nullptr;
  auto* proxy = NotedIfNull(new (std::nothrow) CXMLDocumentProxy(doc_node));
  // The proxy holds the document node's reference from now on.
  if (proxy) static_cast<void>(held.Detach());
  return proxy;
}

// The new proxy holds no document: HasDocument answers 0 until a load or NewDocument succeeds.
CXMLDocumentProxy* CXMLDocumentProxy::Create() {
  PrepareXMLThread();
  return MakeProxy(NotedIfNull(new (std::nothrow) CXMLDocNode()));
}

// The proxy works on a document that another object owns and never frees it. Its node part leaves
// here with one reference more than Create gives, so the two results must not be counted alike.
CXMLDocumentProxy* CXMLDocumentProxy::CreateOver(xmlDocPtr doc) {
  if (!doc) return nullptr;
  PrepareXMLThread();
  CXMLDocumentProxy* proxy = MakeProxy(CXMLDocNode::CreateBorrowing(doc));
  if (proxy) proxy->NodePart()->AddRef();
  return proxy;
}

void CXMLDocumentProxy::DeletingDestructor(unsigned flags) { DestroyObject(flags); }

// Bit 0 of flags decides whether the memory is released after the destructor has run, so a caller
// passing 0 keeps the storage. Destroy passes 1; the object must not be touched after that.
void CXMLDocumentProxy::DestroyObject(unsigned flags) {
  this->~CXMLDocumentProxy();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

int CXMLDocumentProxy::GetInterfaceId() { return kDocumentInterfaceId; }
int CXMLDocumentProxy::GetInterfaceVersion() { return kDocumentInterfaceVersion; }
int CXMLDocumentProxy::GetComponentNumber() { return xml::kXMLComponentNumber; }
void CXMLDocumentProxy::Reserved3() {}
void CXMLDocumentProxy::Reserved4() {}
void CXMLDocumentProxy::Reserved5() {}

int CXMLDocumentProxy::Destroy() {
  DestroyObject(1);
  return 0;
}

// The null text is what makes the inner Load read the named file; the -1 only fills the length's
// place.
int CXMLDocumentProxy::LoadFile(const WCHAR* file, int validate, int keep) {
  return m_inner->Load(file, validate, keep, nullptr, -1);
}

// A borrowed document is let go, not freed. The borrowed mark is cleared with it, so whatever this
// proxy loads or creates next is its own and will be freed by it.
void CXMLDocumentProxy::FreeDocument() { m_inner->FreeDocument(); }
int CXMLDocumentProxy::HasDocument() { return m_inner->Doc() ? 1 : 0; }

IXMLNode* CXMLDocumentProxy::GetRootElement() {
  xmlDocPtr doc = m_inner->Doc();
  return doc ? Wrap(xmlDocGetRootElement(doc)) : nullptr;
}

IXMLDtd* CXMLDocumentProxy::GetExternalSubset() {
  xmlDocPtr doc = m_inner->Doc();
  return doc ? CXMLDtd::Create(doc->extSubset) : nullptr;
}

IXMLDtd* CXMLDocumentProxy::GetInternalSubset() {
  xmlDocPtr doc = m_inner->Doc();
  return doc ? CXMLDtd::Create(doc->intSubset) : nullptr;
}

// The text belongs to the document: the caller must not free it, and it is gone once the document
// is freed or replaced by another load.
const char* CXMLDocumentProxy::GetURL() {
  xmlDocPtr doc = m_inner->Doc();
  return doc ? reinterpret_cast<const char*>(doc->URL) : nullptr;
}

namespace {

// The first DTD node named name (host text, case and accents ignored) from
// start on along its siblings; other nodes of that name are passed over,
// as no DTD object may stand over them.
xmlDtdPtr FindDtdFrom(xmlDtdPtr start, const WCHAR* name) {
  // The DTD is linked among the document's children, so the walk can run into the root element and
  // its neighbours. With <!DOCTYPE doc><item/> and the name "item", the search stops at the
  // element, sees that it is no DTD and has no next sibling, and answers null.
  RefHolder<CXMLNode> walker = AdoptRef(CXMLNode::Create(reinterpret_cast<xmlNodePtr>(start)));
  while (walker) {
    xmlNodePtr found = walker->FindSiblingRaw(name);
    if (found == nullptr) return nullptr;
    if (found->type == XML_DTD_NODE) return reinterpret_cast<xmlDtdPtr>(found);
    if (found->next == nullptr) return nullptr;
    // Stepping past the rejected node is what ends the loop: searching again from the same place
    // could find the same node for ever.
    walker->SetNode(found->next);
  }
  return nullptr;
}

}  // namespace

IXMLDtd* CXMLDocumentProxy::FindSubset(const WCHAR* name) {
  xmlDocPtr doc = m_inner->Doc();
  if (!doc || !name) return nullptr;
  PrepareXMLThread();
  xmlDtdPtr found = FindDtdFrom(doc->intSubset, name);
  if (!found) found = FindDtdFrom(doc->extSubset, name);
  return CXMLDtd::Create(found);
}

// The old document is freed before the new one is made, so a failure leaves the proxy empty
// instead of with its former document. The encoding is only declared; the tree's text stays UTF-8.
int CXMLDocumentProxy::NewDocument(const char* encoding) {
  PrepareXMLThread();
  return m_inner->NewDocument(encoding);
}

int CXMLDocumentProxy::NewDocumentLatin1() { return NewDocument("ISO-8859-1"); }

IXMLDtd* CXMLDocumentProxy::CreateInternalSubset(const WCHAR* name, const WCHAR* external_id,
                                                 const WCHAR* system_id) {
  xmlDocPtr doc = m_inner->Doc();
  if (!doc || !name) return nullptr;
  unsigned char* name8 = nullptr;
  unsigned char* external8 = nullptr;
  unsigned char* system8 = nullptr;
  IXMLDtd* result = nullptr;
  // The conversion takes two texts at a time, so the system identifier needs a second call. A null
  // identifier is no failure and reaches the library as null, but a name that is empty after
  // sanitising stops the creation.
  if (SanitizedNameToUTF8(name, &name8, nullptr, external_id, &external8, nullptr) && name8[0] &&
      ToUTF8(system_id, &system8, nullptr, nullptr, nullptr, nullptr)) {
    // The library refuses a second internal subset.
    xmlDtdPtr dtd = xmlCreateIntSubset(doc, name8, external8, system8);
    result = CXMLDtd::Create(dtd);
  }
  // The library copied the three texts, and free accepts those left null by a failed conversion,
  // so one exit serves every outcome.
  free(name8);
  free(external8);
  free(system8);
  return result;
}

IXMLAttribute* CXMLDocumentProxy::NewDocumentAttribute(const WCHAR* name, const WCHAR* value) {
  xmlDocPtr doc = m_inner->Doc();
  if (!doc || !name || !value) return nullptr;
  unsigned char* name8 = nullptr;
  unsigned char* value8 = nullptr;
  IXMLAttribute* result = nullptr;
  if (SanitizedNameToUTF8(name, &name8, nullptr, value, &value8, nullptr) && name8[0]) {
    xmlAttrPtr attribute = xmlNewDocProp(doc, name8, value8);
    if (attribute) {
      result = CXMLAttribute::Create(attribute);
      // The attribute hangs on no element yet, so when no object can be made over it nothing else
      // would ever free it.
      if (!result) xmlFreeProp(attribute);
    }
  }
  free(name8);
  free(value8);
  return result;
}

// On true the name is not empty and the caller frees both texts; text_out is null when no text was
// given. On false both are null and nothing is left to free, which is why callers return at once.
bool CXMLDocumentProxy::PrepareNameAndText(const WCHAR* name, const WCHAR* text,
                                           unsigned char** name_out, unsigned char** text_out) {
  *name_out = nullptr;
  *text_out = nullptr;
  if (!m_inner->Doc() || !name) return false;
  if (!SanitizedNameToUTF8(name, name_out, nullptr, text, text_out, nullptr) || !(*name_out)[0]) {
    free(*name_out);
    free(*text_out);
    *name_out = *text_out = nullptr;
    return false;
  }
  return true;
}

IXMLNode* CXMLDocumentProxy::CreateRootElement(const WCHAR* name, const WCHAR* content,
                                               IXMLNamespace* ns) {
  unsigned char* name8;
  unsigned char* content8;
  if (!PrepareNameAndText(name, content, &name8, &content8)) return nullptr;
  // Every other top-level node except the DTD is freed by this call, and node objects over the old
  // tree are emptied.
  xmlNodePtr element = m_inner->CreateRootElement(name8, content8, NsOf(ns));
  free(name8);
  free(content8);
  return Wrap(element);
}

// Earlier messages are cleared by the save, so after a 0 GetMessages tells of this failure alone.
// A null encoding means the declared one.
int CXMLDocumentProxy::SaveToFile(const WCHAR* file, const char* encoding) {
  return m_inner->SaveToFile(file, encoding);
}

const WCHAR* CXMLDocumentProxy::GetMessages() { return m_inner->GetMessages(); }
void CXMLDocumentProxy::ClearMessages() { m_inner->ClearMessages(); }
void CXMLDocumentProxy::AppendMessage(const WCHAR* text) { m_inner->AppendMessage(text); }
_xmlDoc* CXMLDocumentProxy::GetXmlDoc() { return m_inner->Doc(); }

// Takes UTF-8 directly and hands back the library's node itself, not an interface object; the node
// belongs to the document.
_xmlNode* CXMLDocumentProxy::AddProcessingInstruction(const unsigned char* target,
                                                      const unsigned char* content) {
  return m_inner->AddProcessingInstruction(target, content);
}

IXMLNode* CXMLDocumentProxy::AddTopLevelElement(const WCHAR* name, const WCHAR* content,
                                                IXMLNamespace* ns) {
  unsigned char* name8;
  unsigned char* content8;
  if (!PrepareNameAndText(name, content, &name8, &content8)) return nullptr;
  xmlNodePtr element = m_inner->AddTopLevelElement(name8, content8, NsOf(ns));
  free(name8);
  free(content8);
  return Wrap(element);
}

IXMLNode* CXMLDocumentProxy::CreateRootElementRaw(const unsigned char* name,
                                                  const unsigned char* content,
                                                  IXMLNamespace* ns) {
  return Wrap(m_inner->CreateRootElement(name, content, NsOf(ns)));
}

// The length comes last here but follows the text in the inner call. Options 0 means that broken
// XML is not tried again as HTML.
int CXMLDocumentProxy::LoadTextEx(const WCHAR* text, int validate, int keep, int length) {
  return m_inner->LoadEx(nullptr, validate, keep, text, length, 0);
}

int CXMLDocumentProxy::LoadText(const WCHAR* text, int validate, int keep, int length) {
  return m_inner->Load(nullptr, validate, keep, text, length);
}

// Converts up to two texts as one step. A null text counts as success and leaves its length
// untouched, while a text without a place for its result is a failure. If text_a converts but
// text_b does not, the finished text_a is freed too, so lengths mean something only when 1 is
// returned.
int CXMLDocumentProxy::ToUTF8(const WCHAR* text_a, unsigned char** out_a, int* length_a,
                              const WCHAR* text_b, unsigned char** out_b, int* length_b) {
  PrepareXMLThread();
  if (out_a) *out_a = nullptr;
  if (out_b) *out_b = nullptr;
  bool good = true;
  if (text_b && !(out_b && m_inner->HostToUTF8(text_b, out_b, length_b))) good = false;
  if (text_a && !(out_a && m_inner->HostToUTF8(text_a, out_a, length_a))) good = false;
  if (!good) {
    // Nothing half done: a failure hands out no text at all.
    if (out_a) free(*out_a), *out_a = nullptr;
    if (out_b) free(*out_b), *out_b = nullptr;
    return 0;
  }
  return 1;
}

int CXMLDocumentProxy::ToDocumentEncoding(const unsigned char* text, unsigned char** out,
                                          int* length) {
  PrepareXMLThread();
  // The inner conversion clears *out before it checks anything else, so a null out has to be
  // stopped here.
  if (!out) return 0;
  return m_inner->UTF8ToDocumentEncoding(text, out, length);
}

int CXMLDocumentProxy::FromUTF8(const unsigned char* text, WCHAR** out, int* length) {
  PrepareXMLThread();
  if (!out) return 0;
  return m_inner->UTF8ToHost(text, out, length);
}

// Releases the texts handed out by ToUTF8 and FromUTF8, which come from the malloc family.
void CXMLDocumentProxy::FreeText(void* text) { free(text); }

// Needs no held document, as it works on the node alone. A null node changes nothing and still
// answers 1; 0 is kept for an entity reference.
int CXMLDocumentProxy::SetNodeText(IXMLNode* node, const unsigned char* text, int length) {
  return CXMLDocNode::SetNodeText(RawOf(node), text, length);
}

IXMLXPathQuery* CXMLDocumentProxy::ExecuteXPath(const unsigned char* expression) {
  PrepareXMLThread();
  return CXMLXPathQuery::Evaluate(m_inner->Doc(), expression);
}

int CXMLDocumentProxy::LoadFileEx(const WCHAR* file, int validate, int keep) {
  return m_inner->LoadEx(file, validate, keep, nullptr, -1, 0);
}

int CXMLDocumentProxy::XMLToText(const WCHAR* text, CXString* out) {
  return out ? DecodeEntities(text, out) : 0;
}

int CXMLDocumentProxy::TextToXML(const WCHAR* text, CXString* out) {
  return out ? EncodeEntities(text, out) : 0;
}

int CXMLDocumentProxy::DumpToString(CXString* out, int options, const char* encoding,
                                    int constant, IXMLNode* subtree, CXError* error) {
  if (!out) return 0;
  // The type steers the inner dump: an attribute is refused with an error, a document node means
  // the whole document, and other kinds stand in for the root element while the text is written.
  // The 0 for no subtree is never looked at.
  int type = subtree ? subtree->GetType() : 0;
  return m_inner->DumpToString(out, options, encoding, constant, RawOf(subtree), type, error);
}

// Works like ToUTF8, but the first text is made a valid XML name beforehand. Without a name it is
// plain ToUTF8.
int CXMLDocumentProxy::SanitizedNameToUTF8(const WCHAR* text_a, unsigned char** out_a,
                                           int* length_a, const WCHAR* text_b,
                                           unsigned char** out_b, int* length_b) {
  if (!text_a) return ToUTF8(text_a, out_a, length_a, text_b, out_b, length_b);
  // Names are sanitised as UTF-16.
  PrepareXMLThread();
  if (out_a) *out_a = nullptr;
  if (out_b) *out_b = nullptr;
  CXWString sanitized;
  if (!out_a || !m_inner->Doc()) return 0;
  unsigned char* name = xml::HostTextToUTF8(SanitizeXMLName(text_a, sanitized));
  if (!name) return 0;
  // The name waits in a local until the second text has converted, so *out_a is set only on full
  // success. The null arguments keep this call away from *out_a.
  if (!ToUTF8(nullptr, nullptr, nullptr, text_b, out_b, length_b)) {
    free(name);
    return 0;
  }
  *out_a = name;
  if (length_a) *length_a = static_cast<int>(strlen(reinterpret_cast<const char*>(name)));
  return 1;
}

namespace {

// Asks the internal subset, then the external one; the first answer wins.
template <class Answer, class Ask>
Answer* AskSubsets(xmlDocPtr doc, Ask ask) {
  if (!doc) return nullptr;
  PrepareXMLThread();
  // The order follows XML's rule that the first declaration binds and that the internal subset is
  // read first: an entity declared in both is answered from the internal one. A subset that yields
  // no object is passed over.
  for (xmlDtdPtr dtd : {doc->intSubset, doc->extSubset}) {
    RefHolder<CXMLDtd> subset = AdoptRef(CXMLDtd::Create(dtd));
    if (!subset) continue;
    if (Answer* found = ask(*subset)) return found;
  }
  return nullptr;
}

}  // namespace

IXMLElementDecl* CXMLDocumentProxy::FindElementDecl(const unsigned char* name) {
  return AskSubsets<IXMLElementDecl>(m_inner->Doc(),
                                     [&](CXMLDtd& dtd) { return dtd.FindElementDecl(name); });
}

IXMLAttributeDecl* CXMLDocumentProxy::FindAttributeDecl(const unsigned char* element,
                                                        const unsigned char* prefix,
                                                        const unsigned char* name) {
  return AskSubsets<IXMLAttributeDecl>(
      m_inner->Doc(), [&](CXMLDtd& dtd) { return dtd.FindAttributeDecl(element, prefix, name); });
}

IXMLEntityDecl* CXMLDocumentProxy::FindEntityDecl(const unsigned char* name) {
  return AskSubsets<IXMLEntityDecl>(m_inner->Doc(),
                                    [&](CXMLDtd& dtd) { return dtd.FindEntityDecl(name); });
}

// Answers the old node, now out of the tree but not freed, or null when the move is refused. A
// null new_node just unlinks the old one.
IXMLNode* CXMLDocumentProxy::ReplaceNode(IXMLNode* old_node, IXMLNode* new_node) {
  return Wrap(CXMLDocNode::ReplaceNode(RawOf(old_node), RawOf(new_node)));
}

// The name comes before the prefix here, whereas FindAttributeDecl takes the prefix first.
IXMLElementDecl* CXMLDocumentProxy::FindElementDeclNs(const unsigned char* name,
                                                      const unsigned char* prefix) {
  return AskSubsets<IXMLElementDecl>(
      m_inner->Doc(), [&](CXMLDtd& dtd) { return dtd.FindElementDeclNs(name, prefix); });
}

IXMLDocument* CreateXMLDocumentObject() { return CXMLDocumentProxy::Create(); }

IXMLDocument* CreateXMLDocumentObjectOver(_xmlDoc* doc) { return CXMLDocumentProxy::CreateOver(doc); }
