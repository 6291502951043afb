// The syntax stubs: arguments out of the host's array, defaults of each
// syntax, the handler, and the result through IXVM slot 149 of the call
// context the stub was given.
#include "functions/functions_stubs.h"

#include "framework/proxy.h"
#include "framework/string.h"
#include "framework/value.h"
#include "functions/handlers.h"

namespace {

using xml_handlers::Move;

// Default where and options of XMLFind: XMLTag + XMLAttribute +
// XMLChildItem + XMLCurrentLevel, and XMLExact.
constexpr int32_t kDefaultWhere = 51;
// The same value as the script constant XMLExact. It is the options default for the data, find and
// extract syntaxes that leave options out.
constexpr int32_t kExact = 1;

// Each slot of the array holds the address of an argument, not the argument itself, so a text
// takes two steps: arguments[n] points to a pointer to the characters. The characters are not
// copied. n counts from 0, and a stub must stay within the parameters its syntax declares.
const WCHAR* Text(void** arguments, int n) {
  return *static_cast<const WCHAR* const*>(arguments[n]);
}

// Reads the 32 bits the slot points to. The overload further down, which takes a context, sets a
// result instead; the first parameter tells the two apart.
int32_t Integer(void** arguments, int n) { return *static_cast<const int32_t*>(arguments[n]); }

// A CXString argument: a copy sharing the host's data.
CXString Handle(void** arguments, int n) {
  CXString text;
  text.Share(Text(arguments, n), -1);
  return text;
}

// The handler's answer travels through the context, and the 0 returned here is the stub's own
// status. A handler that answers false therefore still gives 0.
int32_t Boolean(CXCallContext* context, bool value) {
  SetResultBoolean(context, value);
  return 0;
}

int32_t Integer(CXCallContext* context, int32_t value) {
  SetResultInteger(context, value);
  return 0;
}

// The host takes its own reference during the call; ours goes with result.
int32_t String(CXCallContext* context, CXString result) {
  // The setter wants the address of a handle, so the handle needs a variable of its own. result is
  // a by-value parameter and lives until this function returns, which keeps the handle valid
  // during the setter call.
  const WCHAR* handle = result.Data();
  SetResultStringHandle(context, &handle);
  return 0;
}

// Shared by the seven cursor stubs. MoveCursor turns move into the matching document method and
// asks for a current position beforehand only for kParent.
int32_t MoveStub(CXCallContext* context, CXProxy* proxy, void** arguments, Move move) {
  return Boolean(context, xml_handlers::MoveCursor(*proxy, Text(arguments, 0), move));
}

}  // namespace

int32_t StubDocument_sS(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // The temporary made by Handle lives until the whole return expression is done, so the reference
  // Document takes to it stays valid throughout the load.
  return Boolean(context, xml_handlers::Document(*proxy, Text(arguments, 0), Handle(arguments, 1), 0));
}

int32_t StubDocument_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // With no text argument, a default CXString is passed. Document replaces a null string with u"",
  // so Load is not handed a null pointer.
  return Boolean(context, xml_handlers::Document(*proxy, Text(arguments, 0), CXString(), 0));
}

int32_t StubDocument_sSi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, xml_handlers::Document(*proxy, Text(arguments, 0), Handle(arguments, 1),
                                                 Integer(arguments, 2)));
}

int32_t StubClose_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Close removes the name straight from the table without Lookup, so an unknown name answers
  // false and raises no 40003.
  return Boolean(context, xml_handlers::Close(*proxy, Text(arguments, 0)));
}

int32_t StubElementName_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // The name query needs a current position. It gives an empty string after 40003 for an unknown
  // document or 40004 for one without a position.
  return String(context, xml_handlers::ElementName(*proxy, Text(arguments, 0)));
}

int32_t StubData_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // A null attribute marks the syntax without one. Data looks up the document but does not test
  // the position first; errors left by GetDataW are reported afterwards, and the text read so far
  // is still returned.
  return String(context, xml_handlers::Data(*proxy, Text(arguments, 0), nullptr, kExact));
}

int32_t StubData_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context,
                xml_handlers::Data(*proxy, Text(arguments, 0), Text(arguments, 1), kExact));
}

int32_t StubData_ssi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::Data(*proxy, Text(arguments, 0), Text(arguments, 1),
                                            Integer(arguments, 2)));
}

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

int32_t StubOut_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Out answers true for an unknown name, so a script loop that runs until XMLOut is true ends
  // there too.
  return Boolean(context, xml_handlers::Out(*proxy, Text(arguments, 0)));
}

int32_t StubChild_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kChild);
}

int32_t StubFind_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // The context goes along because Find asks the host whether the text was left out. It asks about
  // position 2, counted from 1, which is arguments[1] here. The default place 51 is 1 + 2 + 16 +
  // 32 and so leaves out XMLValue (4).
  return Boolean(context, xml_handlers::Find(*proxy, context, Text(arguments, 0),
                                             Text(arguments, 1), kDefaultWhere, kExact));
}

int32_t StubFind_ssi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, xml_handlers::Find(*proxy, context, Text(arguments, 0),
                                             Text(arguments, 1), Integer(arguments, 2), kExact));
}

int32_t StubFind_ssii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Both masks come from the script, for example options 4 + 16 = 20 for XMLContains with
  // XMLIgnoreCase.
  return Boolean(context,
                 xml_handlers::Find(*proxy, context, Text(arguments, 0), Text(arguments, 1),
                                    Integer(arguments, 2), Integer(arguments, 3)));
}

int32_t StubParentName_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::ParentName(*proxy, Text(arguments, 0)));
}

int32_t StubParent_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kParent);
}

int32_t StubRoot_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return MoveStub(context, proxy, arguments, Move::kRoot);
}

int32_t StubCancelSearch_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // No result is set in the context, since CancelSearch returns nothing. An unknown name still
  // raises 40003.
  xml_handlers::CancelSearch(*proxy, Text(arguments, 0));
  return 0;
}

int32_t StubElementType_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Without a document or a position the answer is -1, the value of XMLError.
  return Integer(context, xml_handlers::ElementType(*proxy, Text(arguments, 0)));
}

int32_t StubExtractString_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Leaving out the last two arguments is the same as passing 1 and XMLExact.
  return String(context, xml_handlers::ExtractString(*proxy, Text(arguments, 0),
                                                     Text(arguments, 1), 1, kExact));
}

int32_t StubExtractString_ssi(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::ExtractString(*proxy, Text(arguments, 0),
                                                     Text(arguments, 1), Integer(arguments, 2),
                                                     kExact));
}

int32_t StubExtractString_ssii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::ExtractString(*proxy, Text(arguments, 0),
                                                     Text(arguments, 1), Integer(arguments, 2),
                                                     Integer(arguments, 3)));
}

int32_t StubFound_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, xml_handlers::Found(*proxy, Text(arguments, 0)));
}

int32_t StubToText_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // This stub and the next pass on only the text, without the proxy; here the argument is the text
  // to convert.
  return String(context, xml_handlers::ToText(Text(arguments, 0)));
}

int32_t StubTextToXML_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::TextToXML(Text(arguments, 0)));
}

// The new value is given as a wide text and kept in a CXString of its own.
int32_t StubModify_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  CXString value(Text(arguments, 1));
  return Boolean(context, xml_handlers::Modify(*proxy, Text(arguments, 0), value));
}

int32_t StubRename_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Rename tests the document and its position before the new name, so a bad name given with an
  // unknown document raises 40003, not 40008.
  return Boolean(context, xml_handlers::Rename(*proxy, Text(arguments, 0), Text(arguments, 1)));
}

int32_t StubExecuteXPath_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // No position is needed beforehand. A null expression is run as an empty one, and a failure that
  // left an error runs the proxy's hook.
  return Boolean(context,
                 xml_handlers::ExecuteXPath(*proxy, Text(arguments, 0), Text(arguments, 1)));
}

// The result starts as a null value of type 0; the host copies it during the
// call and ours is destroyed afterwards.
int32_t StubResult_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  CXValue value;
  // Set before the handler runs because Result returns without touching value when the document is
  // unknown. The host then receives this null.
  value.SetNullFlag(1);
  xml_handlers::Result(*proxy, Text(arguments, 0), value);
  SetResultValue(context, &value);
  return 0;
}

int32_t StubNamespace_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Gives the namespace prefix; the stub below gives the URI. Both need a current position.
  return String(context, xml_handlers::Namespace(*proxy, Text(arguments, 0)));
}

int32_t StubNamespaceURI_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::NamespaceURI(*proxy, Text(arguments, 0)));
}
