// Handlers of XMLFind, XMLCancelSearch, XMLExecuteXPath and XMLResult, and
// the stub of XMLResult.
#include "functions/search_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/value.h"
#include "functions/document_lookup.h"

namespace {

// Position of XMLFind's search text among its arguments, from 1.
constexpr int32_t kFindTextPosition = 2;

}  // namespace

namespace xml {

bool Find(CXProxy& proxy, const WCHAR* name, const WCHAR* text, int32_t where, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return document->Find(text, where, options) != 0;
}

bool FindAsCalled(const ScriptCall& call, const WCHAR* name, const WCHAR* text, int32_t where,
                  int32_t options) {
  return Find(call.Proxy(), name, call.IsAbsent(kFindTextPosition) ? nullptr : text, where,
              options);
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

// The result starts as a null value of type 0; the host copies it during the
// call and ours is destroyed afterwards.
int32_t StubResult_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXValue value;
  value.SetNullFlag(1);
  Result(*proxy, call.Text(0), value);
  return call.ReturnValue(value);
}
