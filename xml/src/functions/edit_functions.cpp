// Handlers and stubs of the tree edits.
#include "functions/edit_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "functions/document_lookup.h"
#include "text/xml_name.h"
#include "core/xml_errors.h"

namespace {

constexpr int32_t kPlaceNext = 2;  // XMLNextElement
constexpr int32_t kCData = 4;      // CDATA

}  // namespace

namespace xml {

namespace {

// The named document when the new name passes the name check, else null
// after the error.
CXMLDocument* LookupForName(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name,
                            Needs needs) {
  CXMLDocument* document = Lookup(proxy, name, needs);
  if (document == nullptr) return nullptr;
  if (!CheckXMLName(new_name)) {
    proxy.RaiseError(xml::kErrorBadName, NameOf(new_name));
    return nullptr;
  }
  return document;
}

}  // namespace

bool AddChild(CXProxy& proxy, const WCHAR* name, const WCHAR* child, const WCHAR* value,
              bool move) {
  CXMLDocument* document = LookupForName(proxy, name, child, Needs::kPositionOrEmpty);
  return document != nullptr && document->AddChild(child, value, move) != 0;
}

bool AddCDataChild(CXProxy& proxy, const WCHAR* name, int32_t type, const CXBuffer& bytes) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  if (type != kCData) {
    proxy.RaiseError(xml::kErrorBadChildType);
    return false;
  }
  return document->AddCDataChild(bytes) != 0;
}

bool AddAttribute(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, const WCHAR* value,
                  bool move) {
  CXMLDocument* document = LookupForName(proxy, name, attribute, Needs::kPosition);
  return document != nullptr && document->AddAttribute(attribute, value, move) != 0;
}

bool InsertElement(CXProxy& proxy, const WCHAR* name, const WCHAR* element, const WCHAR* value,
                   int32_t where, bool move) {
  CXMLDocument* document = LookupForName(proxy, name, element, Needs::kPositionOrEmpty);
  if (document == nullptr) return false;
  return Checked(proxy, document->InsertElement(element, value, where, move));
}

bool Delete(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  return Checked(proxy, document->Delete());
}

bool Modify(CXProxy& proxy, const WCHAR* name, const CXString& value) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  return document->Modify(value) != 0;
}

bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name) {
  CXMLDocument* document = LookupForName(proxy, name, new_name, Needs::kPosition);
  return document != nullptr && document->Rename(new_name) != 0;
}

}  // namespace xml

using namespace xml;

int32_t StubAddChild_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(AddChild(*proxy, call.Text(0), call.Text(1), u"", false));
}

int32_t StubAddChild_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(AddChild(*proxy, call.Text(0), call.Text(1), call.Text(2), false));
}

int32_t StubAddChild_sssb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      AddChild(*proxy, call.Text(0), call.Text(1), call.Text(2), call.Boolean(3)));
}

int32_t StubAddChild_siB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(AddCDataChild(*proxy, call.Text(0), call.Integer(1), call.Buffer(2)));
}

int32_t StubAddAttribute_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(AddAttribute(*proxy, call.Text(0), call.Text(1), u"", false));
}

int32_t StubAddAttribute_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      AddAttribute(*proxy, call.Text(0), call.Text(1), call.Text(2), false));
}

int32_t StubAddAttribute_sssb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      AddAttribute(*proxy, call.Text(0), call.Text(1), call.Text(2), call.Boolean(3)));
}

int32_t StubInsertElement_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      InsertElement(*proxy, call.Text(0), call.Text(1), u"", kPlaceNext, false));
}

int32_t StubInsertElement_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      InsertElement(*proxy, call.Text(0), call.Text(1), call.Text(2), kPlaceNext, false));
}

int32_t StubInsertElement_sssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(
      InsertElement(*proxy, call.Text(0), call.Text(1), call.Text(2), call.Integer(3), false));
}

int32_t StubInsertElement_sssIb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(InsertElement(*proxy, call.Text(0), call.Text(1), call.Text(2),
                                          call.Integer(3), call.Boolean(4)));
}

int32_t StubDelete_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Delete(*proxy, call.Text(0)));
}

// The new value is given as a wide text and kept in a CXString of its own.
int32_t StubModify_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXString value(call.Text(1));
  return call.ReturnBoolean(Modify(*proxy, call.Text(0), value));
}

int32_t StubRename_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(Rename(*proxy, call.Text(0), call.Text(1)));
}
