// The document lookup and the checked answer of the handlers.
#include "functions/document_lookup.h"

#include "core/xml_library.h"
#include "document/document.h"
#include "document/document_table.h"
#include "framework/error.h"
#include "framework/proxy.h"
#include "core/xml_errors.h"

namespace xml {

const WCHAR* NameOf(const WCHAR* name) { return name != nullptr ? name : u""; }

// A proxy without an error object counts as having no error.
bool HasError(CXProxy& proxy) {
  CXError* error = proxy.GetError();
  return error != nullptr && error->GetLevel() != kErrorLevelNone;
}

CXMLDocument* Lookup(CXProxy& proxy, const WCHAR* name, Needs needs) {
  PrepareXMLThread();
  CXMLDocument* document = gXMLDocumentTable.Find(NameOf(name));
  if (document == nullptr) {
    proxy.RaiseError(xml::kErrorNoDocument, NameOf(name));
    return nullptr;
  }
  if (needs == Needs::kDocument) return document;
  bool placed = document->HasPosition();
  // A document without a root element passes here, so that its first element can be added; one
  // that has a root but no current position still fails.
  if (!placed && needs == Needs::kPositionOrEmpty) placed = document->IsEmpty();
  if (!placed) {
    proxy.RaiseError(xml::kErrorNoPosition, NameOf(name));
    return nullptr;
  }
  return document;
}

// A nonzero answer skips the error test, so an error left beside a success does not run the hook.
bool Checked(CXProxy& proxy, int answer) {
  if (answer == 0) CheckError(proxy);
  return answer != 0;
}

bool CheckError(CXProxy& proxy) {
  if (!HasError(proxy)) return false;
  proxy.OnError();
  return true;
}

CXString StringOf(const CXWString& text) {
  CXString result;
  // Assign is skipped for an empty text, which leaves the handle null.
  if (text.GetLength() > 0) result.Assign(text.GetText(), text.GetLength());
  return result;
}

}  // namespace xml
