// Handlers and stubs of XMLRead and XMLWrite.
#include "functions/path_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace xml {

CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return CXString();
  CXWString result(NameOf(fallback));
  document->ReadPath(NameOf(path), *proxy.GetError(), result);
  CheckError(proxy);
  return StringOf(result);
}

bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const CXString& value) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  if (document->WritePath(NameOf(path), value, *proxy.GetError())) return true;
  proxy.OnError();
  return false;
}

}  // namespace xml

using namespace xml;

int32_t StubRead_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Read(*proxy, call.Text(0), call.Text(1), u""));
}

int32_t StubRead_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Read(*proxy, call.Text(0), call.Text(1), call.Text(2)));
}

// The value is given as a wide text and kept in a CXString of its own.
int32_t StubWrite_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXString value(call.Text(2));
  return call.ReturnBoolean(Write(*proxy, call.Text(0), call.Text(1), value));
}
