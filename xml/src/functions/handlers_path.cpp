// Handlers and stubs of XMLRead, XMLWrite, XMLBuildString,
// XMLExtractDocument and XMLInsertDocument.
#include "functions/handlers_path.h"

#include "document/document.h"
#include "document/document_table.h"
#include "framework/error.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/handlers.h"
#include "component/xml_library.h"

namespace {

// XMLBuildString's defaults and XMLExtractDocument's fixed choice.
constexpr int32_t kCurrentPosition = 1;
// The encoding of the one-argument XMLBuildString; the longer syntaxes read it from the script.
constexpr int32_t kDocumentDefault = 0;
// The encoding ExtractDocument uses, where the built text goes straight into Document() instead of
// back to the script.
constexpr int32_t kNoEncoding = 1;
// XMLInsertDocument's default place: as the last child.
constexpr int32_t kChildItem = 16;

}  // namespace

namespace xml_handlers {

namespace {

enum : DWORD {
  kNoDocument = 40003,
  kNoPosition = 40004,
};

// Used for paths and the default text as well as for document names, so each of them may be null.
const WCHAR* NameOf(const WCHAR* name) { return name != nullptr ? name : u""; }

bool HasError(CXProxy& proxy) {
  CXError* error = proxy.GetError();
  return error != nullptr && error->GetLevel() != kErrorLevelNone;
}

// The named document, or null after raising 40003 (or 40004 when a
// position is needed and the document has none).
CXMLDocument* Lookup(CXProxy& proxy, const WCHAR* name, bool needs_position) {
  // Comes before the table is searched and before any document is used.
  PrepareXmlThread();
  CXMLDocument* document = gXMLDocumentTable.Find(NameOf(name));
  if (document == nullptr) {
    proxy.RaiseError(kNoDocument, NameOf(name));
    return nullptr;
  }
  // Only InsertDocument asks for this test; the other handlers pass false and go on without a
  // current position.
  if (needs_position && !document->HasPosition()) {
    proxy.RaiseError(kNoPosition, NameOf(name));
    return nullptr;
  }
  return document;
}

// Empty text skips Assign, so the result is a default CXString.
CXString StringOf(const CXWString& text) {
  CXString result;
  if (text.GetLength() > 0) result.Assign(text.GetText(), text.GetLength());
  return result;
}

}  // namespace

CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback) {
  CXMLDocument* document = Lookup(proxy, name, false);
  if (document == nullptr) return CXString();
  // Seeded with the default before the read. ReadPath's answer is not looked at: whatever result
  // holds afterwards is returned, and a failure shows only in the error object.
  CXWString result(NameOf(fallback));
  document->ReadPath(NameOf(path), *proxy.GetError(), result);
  if (HasError(proxy)) proxy.OnError();
  return StringOf(result);
}

bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const CXString& value) {
  CXMLDocument* document = Lookup(proxy, name, false);
  if (document == nullptr) return false;
  if (document->WritePath(NameOf(path), value, *proxy.GetError())) return true;
  // Runs on every failed write, with no HasError test before it, unlike in InsertDocument.
  proxy.OnError();
  return false;
}

CXString BuildString(CXProxy& proxy, const WCHAR* name, int32_t encoding, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name, false);
  if (document == nullptr) return CXString();
  CXString text;
  // The document takes options before encoding, the reverse of this function's own order. Both are
  // int32_t, so a swap would compile unnoticed. StubBuildString_s passes encoding 0 and options 1,
  // which arrive here as 1, 0.
  document->BuildString(text, options, encoding, *proxy.GetError());
  // The error is reported, but text is still returned as BuildString left it.
  if (HasError(proxy)) proxy.OnError();
  return text;
}

// The source is serialised under its own lock, the new document loaded
// under its own: never both at once.
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target) {
  CXMLDocument* document = Lookup(proxy, source, false);
  if (document == nullptr) return false;
  CXString text;
  document->BuildString(text, kCurrentPosition, kNoEncoding, *proxy.GetError());
  // Stops before Document() is called, so a failed build never reaches the target name.
  if (HasError(proxy)) {
    proxy.OnError();
    return false;
  }
  // The target is not looked up here, so its absence from the table raises no 40003 in this
  // function; Document() decides what happens with the name.
  return Document(proxy, target, text, 0);
}

bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place) {
  // The target is tested completely before the source, so when both names are unknown the error
  // names the target. Both documents need a current position.
  CXMLDocument* into = Lookup(proxy, target, true);
  if (into == nullptr) return false;
  CXMLDocument* from = Lookup(proxy, source, true);
  if (from == nullptr) return false;
  if (into->InsertDocument(*from, place, *proxy.GetError())) return true;
  // A refusal without an error set answers false silently.
  if (HasError(proxy)) proxy.OnError();
  return false;
}

}  // namespace xml_handlers

namespace {

// Each slot holds the address of a text pointer; the pointer is returned uncopied and may be null.
const WCHAR* Text(void** arguments, int n) {
  return *static_cast<const WCHAR* const*>(arguments[n]);
}

int32_t Integer(void** arguments, int n) { return *static_cast<const int32_t*>(arguments[n]); }

// The answer goes through the context; the returned 0 is the same for both values.
int32_t Boolean(CXCallContext* context, bool value) {
  SetResultBoolean(context, value);
  return 0;
}

// The host takes its own reference during the call; ours goes with result.
int32_t String(CXCallContext* context, CXString result) {
  // result is a by-value parameter, so it outlives the call below and keeps handle valid for it.
  const WCHAR* handle = result.Data();
  SetResultStringHandle(context, &handle);
  return 0;
}

}  // namespace

// The script gives the source first here, while XMLInsertDocument gives the target first.
int32_t StubExtractDocument_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context,
                 xml_handlers::ExtractDocument(*proxy, Text(arguments, 0), Text(arguments, 1)));
}

int32_t StubInsertDocument_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, xml_handlers::InsertDocument(*proxy, Text(arguments, 0),
                                                       Text(arguments, 1), kChildItem));
}

int32_t StubInsertDocument_ssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return Boolean(context, xml_handlers::InsertDocument(*proxy, Text(arguments, 0),
                                                       Text(arguments, 1), Integer(arguments, 2)));
}

int32_t StubBuildString_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::BuildString(*proxy, Text(arguments, 0), kDocumentDefault,
                                                   kCurrentPosition));
}

int32_t StubBuildString_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::BuildString(*proxy, Text(arguments, 0),
                                                   Integer(arguments, 1), kCurrentPosition));
}

// The script's order is encoding, then options, the same as the handler's; the swap to the
// document's order happens in BuildString.
int32_t StubBuildString_sii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::BuildString(*proxy, Text(arguments, 0),
                                                   Integer(arguments, 1), Integer(arguments, 2)));
}

// With an empty default, the script cannot tell a failed read from an empty value by the result
// alone.
int32_t StubRead_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::Read(*proxy, Text(arguments, 0), Text(arguments, 1), u""));
}

int32_t StubRead_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  return String(context, xml_handlers::Read(*proxy, Text(arguments, 0), Text(arguments, 1),
                                            Text(arguments, 2)));
}

// The value is given as a wide text and kept in a CXString of its own.
int32_t StubWrite_sss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  // Write takes the value by reference, so this local must live until Write has returned.
  CXString value(Text(arguments, 2));
  return Boolean(context,
                 xml_handlers::Write(*proxy, Text(arguments, 0), Text(arguments, 1), value));
}
