// Handlers of the script functions on whole documents.
#include "functions/document_functions.h"

#include <libxml/tree.h>

#include "core/xml_library.h"
#include "document/document.h"
#include "document/document_table.h"
#include "framework/proxy.h"
#include "functions/document_lookup.h"
#include "core/xml_errors.h"

namespace xml {

namespace {

// Reserves the name of a new document in one step with the test for an
// existing one (40001), so that two calls with one name cannot both create
// a document; other calls find the document only once it is published.
CXMLDocument* ReserveNamed(CXProxy& proxy, const WCHAR* name) {
  PrepareXMLThread();
  bool exists = false;
  CXMLDocument* document = gXMLDocumentTable.Reserve(NameOf(name), &exists);
  if (document == nullptr && exists) proxy.RaiseError(xml::kErrorDocumentExists, NameOf(name));
  return document;  // null without exists: out of memory
}

// A filled document is placed on its root element and opened to every
// call; a failed fill gives the name back without any other call having
// seen it.
bool Publish(CXProxy& proxy, CXMLDocument& document) {
  document.MoveRoot();
  gXMLDocumentTable.Publish(&document);
  return !CheckError(proxy);
}

}  // namespace

bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option) {
  CXMLDocument* document = ReserveNamed(proxy, name);
  if (document == nullptr) return false;
  const WCHAR* characters = text.IsNull() ? u"" : text.Data();
  if (!document->Load(characters, static_cast<int>(text.Length()), option)) {
    gXMLDocumentTable.Discard(document);
    proxy.RaiseError(xml::kErrorNotXML);
    return false;
  }
  return Publish(proxy, *document);
}

bool EmptyDocument(CXProxy& proxy, const WCHAR* name) {
  return Document(proxy, name, CXString(), 0);
}

bool Close(CXProxy& proxy, const WCHAR* name) {
  PrepareXMLThread();
  return gXMLDocumentTable.Remove(NameOf(name)) != 0;
}

CXString BuildString(CXProxy& proxy, const WCHAR* name, int32_t encoding, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return CXString();
  CXString text;
  document->BuildString(text, options, encoding, *proxy.GetError());
  CheckError(proxy);
  return text;
}

// The copy is made under the source's lock, the new document filled under
// its own: never both at once.
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target) {
  CXMLDocument* document = Lookup(proxy, source);
  if (document == nullptr) return false;
  xmlDocPtr tree = document->CopyCurrentItem(*proxy.GetError());
  if (CheckError(proxy)) {
    xmlFreeDoc(tree);
    return false;
  }
  CXMLDocument* extracted = ReserveNamed(proxy, target);
  if (extracted == nullptr) {
    xmlFreeDoc(tree);
    return false;
  }
  if (tree == nullptr) {
    gXMLDocumentTable.Discard(extracted);
    proxy.RaiseError(xml::kErrorNotXML);
    return false;
  }
  extracted->AdoptTree(tree);
  return Publish(proxy, *extracted);
}

bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place) {
  CXMLDocument* into = Lookup(proxy, target, Needs::kPosition);
  if (into == nullptr) return false;
  CXMLDocument* from = Lookup(proxy, source, Needs::kPosition);
  if (from == nullptr) return false;
  return Checked(proxy, into->InsertDocument(*from, place));
}

}  // namespace xml
