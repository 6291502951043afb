// Handlers and stubs of the tree edits, the current item's place and the
// saved positions. Each handler looks the document up (40003), makes the
// position test of its function (40004), checks a new name (40008) and calls
// the document's operation; see handlers.h for the common conventions.
#include "functions/handlers_edit.h"

#include "document/document.h"
#include "document/document_table.h"
#include "framework/buffer.h"
#include "framework/error.h"
#include "framework/proxy.h"
#include "framework/string.h"
#include "framework/wide_string.h"
#include "functions/handlers.h"
#include "component/xml_library.h"

namespace {

// The numbers given to RaiseError. The first three go out with the text they concern, a document
// name or the new name; kBadChildType goes out alone.
enum : DWORD {
  kNoDocument = 40003,
  kNoPosition = 40004,
  kBadName = 40008,
  kBadChildType = 40014,
};

// Filled in by the two XMLInsertElement stubs that read no place argument; the _sssI and _sssIb
// stubs pass on the script's own number.
constexpr int32_t kPlaceNext = 2;        // XMLNextElement
constexpr int32_t kRestoreDefault = 4;   // XMLRPDefault
constexpr int32_t kChildElement = 3;     // XMLElement: XMLTag + XMLAttribute
// The one type AddCDataChild accepts; any other number is answered with 40014.
constexpr int32_t kCData = 4;            // CDATA

// What a function needs of the document before its operation runs.
enum class Needs {
  kPosition,          // a current position
  // Asked by AddChild and InsertElement, which so also run on a document without a root element,
  // where the position test alone would end in 40004.
  kPositionOrEmpty,   // a current position, or no root element at all
};

// Keeps null away from the table lookup and the error text. The result is either the caller's own
// pointer or a literal, so nobody frees it.
const WCHAR* NameOf(const WCHAR* name) { return name != nullptr ? name : u""; }

// A null error object counts as no error, so this can be asked before anything was raised.
bool HasError(CXProxy& proxy) {
  CXError* error = proxy.GetError();
  return error != nullptr && error->GetLevel() != kErrorLevelNone;
}

// Turns an operation's 0 or non-zero answer into a bool. A 0 with nothing in the error object is a
// plain "no" and stays silent; only a 0 with an error set reaches OnError. The operation is
// evaluated as the argument, so its error is already recorded when HasError looks.
bool Checked(CXProxy& proxy, int answer) {
  if (answer == 0 && HasError(proxy)) proxy.OnError();
  return answer != 0;
}

// Null means the error was already raised, so callers just answer their failure value and must not
// raise again. The document test comes before the position test, since the second needs a document
// to ask. No handler here frees the returned pointer.
CXMLDocument* Lookup(CXProxy& proxy, const WCHAR* name, Needs needs) {
  // Runs before the table or a document is touched; RestorePosition, which does its own lookup,
  // keeps the same order.
  PrepareXmlThread();
  CXMLDocument* document = gXMLDocumentTable.Find(NameOf(name));
  if (document == nullptr) {
    proxy.RaiseError(kNoDocument, NameOf(name));
    return nullptr;
  }
  bool placed = document->HasPosition() != 0;
  // IsEmpty is asked only when there is no position and the caller allows for it. For a document
  // with HasPosition 0 and IsEmpty 1, AddChild goes on, while Delete, which asks for kPosition,
  // ends in 40004.
  if (!placed && needs == Needs::kPositionOrEmpty) placed = document->IsEmpty() != 0;
  if (!placed) {
    proxy.RaiseError(kNoPosition, NameOf(name));
    return nullptr;
  }
  return document;
}

// The named document when the new name passes the name check, else null
// after the error.
CXMLDocument* LookupForName(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name,
                            Needs needs) {
  CXMLDocument* document = Lookup(proxy, name, needs);
  if (document == nullptr) return nullptr;
  // Tested after the lookup, so a call with both an unknown document and a bad name reports 40003,
  // not 40008. The error carries the rejected new name, not the document's.
  if (!xml_handlers::CheckXMLName(new_name)) {
    proxy.RaiseError(kBadName, NameOf(new_name));
    return nullptr;
  }
  return document;
}

// ---- handlers ----

bool AddChild(CXProxy& proxy, const WCHAR* name, const WCHAR* child, const WCHAR* value,
              int32_t move) {
  // AddChild of the document takes no error object, so once the lookup has passed, a failure is
  // only a false to the script, with no OnError from here. Any non-zero move counts as true.
  CXMLDocument* document = LookupForName(proxy, name, child, Needs::kPositionOrEmpty);
  return document != nullptr && document->AddChild(child, value, move != 0) != 0;
}

bool AddCDataChild(CXProxy& proxy, const WCHAR* name, int32_t type, const CXBuffer& bytes) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  // The position was tested first, so a wrong type on a document without a position reports 40004
  // rather than 40014.
  if (type != kCData) {
    proxy.RaiseError(kBadChildType);
    return false;
  }
  return document->AddCDataChild(bytes) != 0;
}

bool AddAttribute(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, const WCHAR* value,
                  int32_t move) {
  // An attribute needs a real position; unlike in AddChild, a document without a root element is
  // not enough.
  CXMLDocument* document = LookupForName(proxy, name, attribute, Needs::kPosition);
  return document != nullptr && document->AddAttribute(attribute, value, move != 0) != 0;
}

bool InsertElement(CXProxy& proxy, const WCHAR* name, const WCHAR* element, const WCHAR* value,
                   int32_t where, int32_t move) {
  CXMLDocument* document = LookupForName(proxy, name, element, Needs::kPositionOrEmpty);
  if (document == nullptr) return false;
  // This operation receives the error object, so its failure goes through Checked and can reach
  // OnError, which AddChild and AddAttribute do not do.
  return Checked(proxy,
                 document->InsertElement(element, value, where, *proxy.GetError(), move != 0));
}

bool Delete(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  return Checked(proxy, document->Delete(*proxy.GetError()));
}

// A failed path gives an empty text and no error.
CXString Path(CXProxy& proxy, const WCHAR* name) {
  CXString result;
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return result;
  CXWString path;
  // GetPath must run first, as it fills path. A failed or empty path skips Assign, and result
  // stays the empty string it was built as.
  if (document->GetPath(path) && path.GetLength() > 0) result.Assign(path.GetText(), path.GetLength());
  return result;
}

int32_t SavePosition(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  // -1 stands for a failed lookup; otherwise the document's number is passed on unchanged.
  if (document == nullptr) return -1;
  return document->SavePosition();
}

// Does its own lookup instead of calling Lookup, because both Needs values can end in 40004. Here
// a document without a current position goes straight on to its restore operation.
bool RestorePosition(CXProxy& proxy, const WCHAR* name, int32_t number, int32_t options) {
  PrepareXmlThread();
  CXMLDocument* document = gXMLDocumentTable.Find(NameOf(name));
  if (document == nullptr) {
    proxy.RaiseError(kNoDocument, NameOf(name));
    return false;
  }
  return Checked(proxy, document->RestorePosition(number, options, *proxy.GetError()));
}

bool ChildExist(CXProxy& proxy, const WCHAR* name, int32_t type) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  // False has three sources: a failed lookup, an error in the operation, which also reaches
  // OnError, and a plain 0 without an error.
  return Checked(proxy, document->ChildExists(type, *proxy.GetError()));
}

// ---- argument reading and results ----

const WCHAR* Text(void** arguments, int n) {
  // The slot holds the address of the text pointer, hence the double indirection. n counts from 0,
  // and the pointer is handed on without a copy.
  return *static_cast<const WCHAR* const*>(arguments[n]);
}

// Also reads the boolean move arguments, which is why the handlers compare move with 0 instead of
// expecting exactly 1.
int32_t Integer(void** arguments, int n) { return *static_cast<const int32_t*>(arguments[n]); }

// A CXBuffer argument: a copy sharing the host's data, released on return.
CXBuffer Bytes(void** arguments, int n) {
  CXBuffer bytes;
  bytes.Share(*static_cast<const BYTE* const*>(arguments[n]), -1);
  return bytes;
}

// The script's answer travels through the context. The returned 0 is the same for true and false,
// so a failed handler is not reported through the return value.
int32_t Boolean(CXCallContext* context, bool value) {
  SetResultBoolean(context, value);
  return 0;
}

}  // namespace

int32_t StubAddChild_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddChild(*proxy, Text(arguments, 0), Text(arguments, 1), u"", 0));
}

int32_t StubAddChild_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context,
                 AddChild(*proxy, Text(arguments, 0), Text(arguments, 1), Text(arguments, 2), 0));
}

int32_t StubAddChild_sssb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddChild(*proxy, Text(arguments, 0), Text(arguments, 1),
                                   Text(arguments, 2), Integer(arguments, 3)));
}

// Here the second argument is a type number, not a child name, so the call goes to AddCDataChild
// and no name check takes place. The temporary buffer lives until the whole call expression is
// done.
int32_t StubAddChild_siB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddCDataChild(*proxy, Text(arguments, 0), Integer(arguments, 1),
                                        Bytes(arguments, 2)));
}

int32_t StubAddAttribute_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddAttribute(*proxy, Text(arguments, 0), Text(arguments, 1), u"", 0));
}

int32_t StubAddAttribute_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddAttribute(*proxy, Text(arguments, 0), Text(arguments, 1),
                                       Text(arguments, 2), 0));
}

int32_t StubAddAttribute_sssb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, AddAttribute(*proxy, Text(arguments, 0), Text(arguments, 1),
                                       Text(arguments, 2), Integer(arguments, 3)));
}

int32_t StubInsertElement_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, InsertElement(*proxy, Text(arguments, 0), Text(arguments, 1), u"",
                                        kPlaceNext, 0));
}

int32_t StubInsertElement_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, InsertElement(*proxy, Text(arguments, 0), Text(arguments, 1),
                                        Text(arguments, 2), kPlaceNext, 0));
}

int32_t StubInsertElement_sssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, InsertElement(*proxy, Text(arguments, 0), Text(arguments, 1),
                                        Text(arguments, 2), Integer(arguments, 3), 0));
}

int32_t StubInsertElement_sssIb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context,
                 InsertElement(*proxy, Text(arguments, 0), Text(arguments, 1), Text(arguments, 2),
                               Integer(arguments, 3), Integer(arguments, 4)));
}

int32_t StubDelete_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, Delete(*proxy, Text(arguments, 0)));
}

// The host takes its own reference during the call; ours goes with path.
int32_t StubPath_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Must be a named local: handle is taken from it and has to stay valid until
  // SetResultStringHandle returns. Calling Data() on a temporary would leave the handle dangling.
  CXString path = Path(*proxy, Text(arguments, 0));
  const WCHAR* handle = path.Data();
  SetResultStringHandle(context, &handle);
  return 0;
}

int32_t StubSavePosition_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // The -1 of a failed lookup reaches the script as an ordinary integer result.
  SetResultInteger(context, SavePosition(*proxy, Text(arguments, 0)));
  return 0;
}

int32_t StubRestorePosition_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, RestorePosition(*proxy, Text(arguments, 0), Integer(arguments, 1),
                                          kRestoreDefault));
}

int32_t StubRestorePosition_sii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, RestorePosition(*proxy, Text(arguments, 0), Integer(arguments, 1),
                                          Integer(arguments, 2)));
}

int32_t StubChildExist_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, ChildExist(*proxy, Text(arguments, 0), kChildElement));
}

int32_t StubChildExist_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, ChildExist(*proxy, Text(arguments, 0), Integer(arguments, 1)));
}
