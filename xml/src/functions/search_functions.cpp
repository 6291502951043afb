// Handlers and stubs of XMLFind, XMLCancelSearch, XMLExecuteXPath and
// XMLResult.
#include "functions/search_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/value.h"
#include "functions/document_lookup.h"

namespace {

// Default where and options of XMLFind: XMLTag + XMLAttribute +
// XMLChildItem + XMLCurrentLevel, and XMLExact.
constexpr int32_t kDefaultWhere = 51;
constexpr int32_t kExact = 1;

// Position of XMLFind's search text among its arguments.
constexpr int32_t kFindTextPosition = 2;

}  // namespace

namespace xml {

bool Find(CXProxy& proxy, const WCHAR* name, const WCHAR* text, int32_t where, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return document->Find(text, where, options) != 0;
}

void CancelSearch(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document != nullptr) document->CancelSearch();
}

bool ExecuteXPath(CXProxy& proxy, const WCHAR* name, const WCHAR* expression) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return Checked(proxy, document->ExecuteXPath(NameOf(expression), *proxy.GetError()));
}

void Result(CXProxy& proxy, const WCHAR* name, CXValue& value) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return;
  Checked(proxy, document->GetXPathResult(value, *proxy.GetError()));
}

}  // namespace xml

using namespace xml;

namespace {

// The host may report the search text as absent: the search then runs with
// no text.
const WCHAR* SearchText(const ScriptCall& call) {
  return call.IsAbsent(kFindTextPosition) ? nullptr : call.Text(kFindTextPosition - 1);
}

}  // namespace

int32_t StubFind_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Find(*proxy, call.Text(0), SearchText(call), kDefaultWhere, kExact));
}

int32_t StubFind_ssi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Find(*proxy, call.Text(0), SearchText(call), call.Integer(2), kExact));
}

int32_t StubFind_ssii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      Find(*proxy, call.Text(0), SearchText(call), call.Integer(2), call.Integer(3)));
}

int32_t StubCancelSearch_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CancelSearch(*proxy, call.Text(0));
  return call.Return();
}

int32_t StubExecuteXPath_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(ExecuteXPath(*proxy, call.Text(0), call.Text(1)));
}

// The result starts as a null value of type 0; the host copies it during the
// call and ours is destroyed afterwards.
int32_t StubResult_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXValue value;
  value.SetNullFlag(1);
  Result(*proxy, call.Text(0), value);
  return call.ReturnValue(value);
}
