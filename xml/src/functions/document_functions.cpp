// Handlers of the script functions on whole documents.
#include "functions/document_functions.h"

#include "core/xml_library.h"
#include "document/document.h"
#include "document/document_table.h"
#include "framework/proxy.h"
#include "functions/document_lookup.h"
#include "core/xml_errors.h"

namespace {

// XMLExtractDocument's fixed encoding choice.
constexpr int32_t kNoEncoding = 1;

}  // namespace

namespace xml {

// The name is reserved in one step with the test for an existing one, so
// that two calls with one name cannot both create a document; other calls
// find the document only once it is loaded and placed on its root, and a
// failed load gives the name back without any other call having seen it.
bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option) {
  PrepareXMLThread();
  CXMLDocumentTable& table = gXMLDocumentTable;
  int exists = 0;
  CXMLDocument* document = table.Reserve(NameOf(name), &exists);
  if (document == nullptr) {
    if (exists) proxy.RaiseError(xml::kErrorDocumentExists, NameOf(name));
    return false;  // else out of memory
  }
  const WCHAR* characters = text.IsNull() ? u"" : text.Data();
  if (!document->Load(characters, static_cast<int>(text.Length()), option)) {
    table.Discard(document);
    proxy.RaiseError(xml::kErrorNotXML);
    return false;
  }
  document->MoveRoot();
  table.Publish(document);
  if (CheckError(proxy)) return false;
  return true;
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

// The source is serialised under its own lock, the new document loaded
// under its own: never both at once.
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target) {
  CXMLDocument* document = Lookup(proxy, source);
  if (document == nullptr) return false;
  CXString text;
  document->BuildString(text, kCurrentPosition, kNoEncoding, *proxy.GetError());
  if (CheckError(proxy)) return false;
  return Document(proxy, target, text, 0);
}

bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place) {
  CXMLDocument* into = Lookup(proxy, target, Needs::kPosition);
  if (into == nullptr) return false;
  CXMLDocument* from = Lookup(proxy, source, Needs::kPosition);
  if (from == nullptr) return false;
  return Checked(proxy, into->InsertDocument(*from, place));
}

}  // namespace xml
