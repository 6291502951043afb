// Handlers and stubs of the script functions on whole documents.
#include "functions/document_functions.h"

#include <libxml/tree.h>

#include "core/xml_library.h"
#include "document/document.h"
#include "document/document_table.h"
#include "framework/proxy.h"
#include "functions/document_lookup.h"
#include "core/xml_errors.h"

namespace {

// XMLBuildString's defaults.
constexpr int32_t kCurrentPosition = 1;
constexpr int32_t kDocumentDefault = 0;
// XMLInsertDocument's default place: as the last child.
constexpr int32_t kChildItem = 16;

}  // namespace

namespace xml_handlers {

namespace {

// Reserves the name of a new document in one step with the test for an
// existing one (40001), so that two calls with one name cannot both create
// a document; other calls find the document only once Published.
CXMLDocument* ReserveNamed(CXProxy& proxy, const WCHAR* name) {
  PrepareXmlThread();
  int exists = 0;
  CXMLDocument* document = gXMLDocumentTable.Reserve(NameOf(name), &exists);
  if (document == nullptr && exists) proxy.RaiseError(xml::kErrorDocumentExists, NameOf(name));
  return document;  // null without exists: out of memory
}

// A filled document is placed on its root element and opened to every call.
bool Publish(CXProxy& proxy, CXMLDocument& document) {
  document.MoveRoot();
  gXMLDocumentTable.Publish(&document);
  if (HasError(proxy)) {
    proxy.OnError();
    return false;
  }
  return true;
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

bool Close(CXProxy& proxy, const WCHAR* name) {
  PrepareXmlThread();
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
  if (HasError(proxy)) {
    xmlFreeDoc(tree);
    proxy.OnError();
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

}  // namespace xml_handlers

using namespace xml_handlers;

int32_t StubDocument_sS(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Document(*proxy, call.Text(0), call.StringHandle(1), 0));
}

int32_t StubDocument_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Document(*proxy, call.Text(0), CXString(), 0));
}

int32_t StubDocument_sSi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      Document(*proxy, call.Text(0), call.StringHandle(1), call.Integer(2)));
}

int32_t StubClose_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Close(*proxy, call.Text(0)));
}

int32_t StubBuildString_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(BuildString(*proxy, call.Text(0), kDocumentDefault, kCurrentPosition));
}

int32_t StubBuildString_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(BuildString(*proxy, call.Text(0), call.Integer(1), kCurrentPosition));
}

int32_t StubBuildString_sii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(BuildString(*proxy, call.Text(0), call.Integer(1), call.Integer(2)));
}

int32_t StubExtractDocument_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(ExtractDocument(*proxy, call.Text(0), call.Text(1)));
}

int32_t StubInsertDocument_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(InsertDocument(*proxy, call.Text(0), call.Text(1), kChildItem));
}

int32_t StubInsertDocument_ssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(InsertDocument(*proxy, call.Text(0), call.Text(1), call.Integer(2)));
}
