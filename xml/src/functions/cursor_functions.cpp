// Handlers and stubs of the cursor moves and the current item's queries.
#include "functions/cursor_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace {

// XMLData's default options: XMLExact.
constexpr int32_t kExact = 1;

}  // namespace

namespace xml {

namespace {

// A name query that needs a current position.
template <class Query>
CXString NameQuery(CXProxy& proxy, const WCHAR* name, Query query) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return CXString();
  CXWString text;
  query(*document, text);
  return StringOf(text);
}

}  // namespace

bool MoveCursor(CXProxy& proxy, const WCHAR* name, Move move) {
  CXMLDocument* document =
      Lookup(proxy, name, move == Move::kParent ? Needs::kPosition : Needs::kDocument);
  if (document == nullptr) return false;
  CXError& err = *proxy.GetError();
  int answer = 0;
  switch (move) {
    case Move::kFirst: answer = document->MoveFirst(); break;
    case Move::kPrevious: answer = document->MovePrevious(err); break;
    case Move::kNext: answer = document->MoveNext(err); break;
    case Move::kLast: answer = document->MoveLast(); break;
    case Move::kChild: answer = document->MoveChild(); break;
    case Move::kParent: answer = document->MoveParent(err); break;
    case Move::kRoot: answer = document->MoveRoot(); break;
  }
  return Checked(proxy, answer);
}

bool Out(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  return document == nullptr || document->GetOut() != 0;
}

bool Found(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  return document == nullptr || document->GetOut() == 0;
}

CXString ElementName(CXProxy& proxy, const WCHAR* name) {
  return NameQuery(proxy, name, [](CXMLDocument& d, CXWString& out) { d.GetElementName(out); });
}

CXString ParentName(CXProxy& proxy, const WCHAR* name) {
  return NameQuery(proxy, name, [](CXMLDocument& d, CXWString& out) { d.GetParentName(out); });
}

CXString Namespace(CXProxy& proxy, const WCHAR* name) {
  return NameQuery(proxy, name,
                   [](CXMLDocument& d, CXWString& out) { d.GetNamespacePrefix(out); });
}

CXString NamespaceURI(CXProxy& proxy, const WCHAR* name) {
  return NameQuery(proxy, name, [](CXMLDocument& d, CXWString& out) { d.GetNamespaceURI(out); });
}

CXString Data(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return CXString();
  CXWString value;
  document->GetDataW(attribute, options, *proxy.GetError(), value);
  CheckError(proxy);
  return StringOf(value);
}

int32_t ElementType(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return -1;
  return document->GetElementType();
}

}  // namespace xml

using namespace xml;

namespace {

int32_t MoveStub(CXCallContext* context, CXProxy* proxy, void** arguments, Move move) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(MoveCursor(*proxy, call.Text(0), move));
}

}  // namespace

int32_t StubFirst_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kFirst);
}

int32_t StubPrevious_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kPrevious);
}

int32_t StubNext_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kNext);
}

int32_t StubLast_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kLast);
}

int32_t StubChild_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kChild);
}

int32_t StubParent_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kParent);
}

int32_t StubRoot_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kRoot);
}

int32_t StubOut_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Out(*proxy, call.Text(0)));
}

int32_t StubFound_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Found(*proxy, call.Text(0)));
}

int32_t StubElementName_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(ElementName(*proxy, call.Text(0)));
}

int32_t StubParentName_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(ParentName(*proxy, call.Text(0)));
}

int32_t StubNamespace_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Namespace(*proxy, call.Text(0)));
}

int32_t StubNamespaceURI_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(NamespaceURI(*proxy, call.Text(0)));
}

int32_t StubData_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Data(*proxy, call.Text(0), nullptr, kExact));
}

int32_t StubData_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Data(*proxy, call.Text(0), call.Text(1), kExact));
}

int32_t StubData_ssi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(Data(*proxy, call.Text(0), call.Text(1), call.Integer(2)));
}

int32_t StubElementType_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(ElementType(*proxy, call.Text(0)));
}
