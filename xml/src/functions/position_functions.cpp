// Handlers and stubs of XMLPath, XMLSavePosition, XMLRestorePosition and
// XMLChildExist.
#include "functions/position_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace {

constexpr int32_t kRestoreDefault = 4;  // XMLRPDefault
constexpr int32_t kChildElement = 3;    // XMLElement: XMLTag + XMLAttribute

}  // namespace

namespace xml {

CXString Path(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return CXString();
  CXWString path;
  if (!document->GetPath(path)) return CXString();
  return StringOf(path);
}

int32_t SavePosition(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return -1;
  return document->SavePosition();
}

bool RestorePosition(CXProxy& proxy, const WCHAR* name, int32_t number, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return Checked(proxy, document->RestorePosition(number, options, *proxy.GetError()));
}

bool ChildExist(CXProxy& proxy, const WCHAR* name, int32_t type) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  return Checked(proxy, document->ChildExists(type, *proxy.GetError()));
}

}  // namespace xml

using namespace xml;

int32_t StubPath_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Path(*proxy, call.Text(0)));
}

int32_t StubSavePosition_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(SavePosition(*proxy, call.Text(0)));
}

int32_t StubRestorePosition_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      RestorePosition(*proxy, call.Text(0), call.Integer(1), kRestoreDefault));
}

int32_t StubRestorePosition_sii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      RestorePosition(*proxy, call.Text(0), call.Integer(1), call.Integer(2)));
}

int32_t StubChildExist_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(ChildExist(*proxy, call.Text(0), kChildElement));
}

int32_t StubChildExist_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(ChildExist(*proxy, call.Text(0), call.Integer(1)));
}
