// Handlers of the script functions that work on named documents.
#include "functions/handlers.h"

#include "document/document.h"
#include "document/document_table.h"
#include "framework/error.h"
#include "framework/proxy.h"
#include "framework/value.h"
#include "framework/wide_string.h"
#include "component/xml_library.h"

namespace xml_handlers {

namespace {

enum : DWORD {
  kDocumentExists = 40001,
  kNotXML = 40002,
  kNoDocument = 40003,
  kNoPosition = 40004,
  kBadName = 40008,
};

// Position tests of the functions.
enum class Needs { kDocument, kPosition };

const WCHAR* NameOf(const WCHAR* name) { return name != nullptr ? name : u""; }

CXError& ErrorOf(CXProxy& proxy) { return *proxy.GetError(); }

bool HasError(CXProxy& proxy) {
  CXError* error = proxy.GetError();
  return error != nullptr && error->GetLevel() != kErrorLevelNone;
}

// The named document, or null after raising 40003 (or 40004 when a position
// is needed and the document has none).
CXMLDocument* Lookup(CXProxy& proxy, const WCHAR* name, Needs needs = Needs::kDocument) {
  PrepareXmlThread();
  CXMLDocument* document = gXMLDocumentTable.Find(NameOf(name));
  if (document == nullptr) {
    proxy.RaiseError(kNoDocument, NameOf(name));
    return nullptr;
  }
  if (needs == Needs::kPosition && !document->HasPosition()) {
    proxy.RaiseError(kNoPosition, NameOf(name));
    return nullptr;
  }
  return document;
}

// The result of an operation that records its errors itself: on failure the
// proxy's hook runs when an error was left.
bool Checked(CXProxy& proxy, int answer) {
  if (answer == 0 && HasError(proxy)) proxy.OnError();
  return answer != 0;
}

CXString StringOf(const CXWString& text) {
  CXString result;
  if (text.GetLength() > 0) result.Assign(text.GetText(), text.GetLength());
  return result;
}

// A name query that needs a current position.
template <class Query>
CXString NameQuery(CXProxy& proxy, const WCHAR* name, Query query) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return CXString();
  CXWString text;
  query(*document, text);
  return StringOf(text);
}

// Asks the host whether the argument at the position is absent, through the
// proxy's current call context, else the one the stub was given.
bool ArgumentAbsent(CXProxy& proxy, CXCallContext* given, int32_t position) {
  CXCallContext* context = proxy.CallContext() != nullptr ? proxy.CallContext() : given;
  if (context == nullptr || context->vm == nullptr) return false;
  return context->vm->IsArgumentNull(position, context->callHandle) != 0;
}

}  // namespace

// The test for an existing name and the creation are one step of the table,
// so that two calls with one name cannot both create a document.
bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option) {
  PrepareXmlThread();
  CXMLDocumentTable& table = gXMLDocumentTable;
  int created = 0;
  CXMLDocument* document = table.FindOrCreate(NameOf(name), &created);
  if (document == nullptr) return false;  // out of memory
  if (!created) {
    proxy.RaiseError(kDocumentExists, NameOf(name));
    return false;
  }
  const WCHAR* characters = text.IsNull() ? u"" : text.Data();
  if (!document->Load(characters, static_cast<int>(text.Length()), option)) {
    table.Remove(NameOf(name));
    proxy.RaiseError(kNotXML);
    return false;
  }
  document->MoveRoot(ErrorOf(proxy));
  if (HasError(proxy)) {
    proxy.OnError();
    return false;
  }
  return true;
}

bool Close(CXProxy& proxy, const WCHAR* name) {
  PrepareXmlThread();
  return gXMLDocumentTable.Remove(NameOf(name)) != 0;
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
  document->GetDataW(attribute, options, ErrorOf(proxy), value);
  if (HasError(proxy)) proxy.OnError();
  return StringOf(value);
}

bool MoveCursor(CXProxy& proxy, const WCHAR* name, Move move) {
  CXMLDocument* document =
      Lookup(proxy, name, move == Move::kParent ? Needs::kPosition : Needs::kDocument);
  if (document == nullptr) return false;
  CXError& err = ErrorOf(proxy);
  int answer = 0;
  switch (move) {
    case Move::kFirst: answer = document->MoveFirst(err); break;
    case Move::kPrevious: answer = document->MovePrevious(err); break;
    case Move::kNext: answer = document->MoveNext(err); break;
    case Move::kLast: answer = document->MoveLast(err); break;
    case Move::kChild: answer = document->MoveChild(err); break;
    case Move::kParent: answer = document->MoveParent(err); break;
    case Move::kRoot: answer = document->MoveRoot(err); break;
  }
  return Checked(proxy, answer);
}

// A missing document is out, and is also reported as found.
bool Out(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  return document == nullptr || document->GetOut() != 0;
}

bool Found(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  return document == nullptr || document->GetOut() == 0;
}

// The host may report the text argument (argument 2) as absent: the search
// then runs with no text and every candidate matches.
bool Find(CXProxy& proxy, CXCallContext* context, const WCHAR* name, const WCHAR* text,
          int32_t where, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  if (ArgumentAbsent(proxy, context, 2)) text = nullptr;
  return document->Find(text, where, options) != 0;
}

void CancelSearch(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document != nullptr) document->CancelSearch();
}

int32_t ElementType(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return -1;
  return document->GetElementType();
}

bool Modify(CXProxy& proxy, const WCHAR* name, const CXString& value) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  return document->Modify(value) != 0;
}

bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  if (!CheckXMLName(new_name)) {
    proxy.RaiseError(kBadName, NameOf(new_name));
    return false;
  }
  return document->Rename(new_name) != 0;
}

bool ExecuteXPath(CXProxy& proxy, const WCHAR* name, const WCHAR* expression) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return Checked(proxy, document->ExecuteXPath(NameOf(expression), ErrorOf(proxy)));
}

void Result(CXProxy& proxy, const WCHAR* name, CXValue& value) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return;
  Checked(proxy, document->GetXPathResult(value, ErrorOf(proxy)));
}

}  // namespace xml_handlers
