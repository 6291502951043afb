// Handlers of the cursor moves and the current item's queries.
#include "functions/cursor_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace xml {

namespace {

// A name query that needs a current position.
template <class Query>
CXString NameQuery(CXProxy& proxy, const WCHAR* name, Query query) {
  // Lookup has already raised the error when it gives null, so the empty handle needs no further
  // report.
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return CXString();
  CXWString text;
  query(*document, text);
  return StringOf(text);
}

}  // namespace

// Parent is the one move that demands a current position, so without one it fails in Lookup before
// MoveParent is tried. The others need just the document, which lets first, last or root place a
// cursor that has no position.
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
  // A move that answers 0 without leaving an error gives a quiet false; the proxy's hook runs only
  // when an error was recorded.
  return Checked(proxy, answer);
}

// The null test comes first, so GetOut is not reached without a document.
bool Out(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name);
  return document == nullptr || document->GetOut() != 0;
}

// The opposite of Out while the document exists. Without one both answer true, and the error
// raised by Lookup is what tells the cases apart.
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

// No position is demanded here, unlike in the name queries. The answer of CheckError is ignored,
// so whatever value holds is returned even after an error.
CXString Data(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, int32_t options) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return CXString();
  CXWString value;
  document->GetDataW(attribute, options, *proxy.GetError(), value);
  CheckError(proxy);
  return StringOf(value);
}

// A missing document or position gives -1, after Lookup has raised the error.
int32_t ElementType(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return -1;
  return document->GetElementType();
}

}  // namespace xml
