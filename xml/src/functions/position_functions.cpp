// Handlers of XMLPath, XMLSavePosition, XMLRestorePosition and
// XMLChildExist.
#include "functions/position_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace xml {

// A failed lookup and a failed path both answer an empty string, but only the lookup raises an
// error.
CXString Path(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return CXString();
  CXWString path;
  if (!document->GetPath(path)) return CXString();
  return StringOf(path);
}

int32_t SavePosition(CXProxy& proxy, const WCHAR* name) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  // -1 marks the failed lookup; its error is already raised.
  if (document == nullptr) return -1;
  return document->SavePosition();
}

bool RestorePosition(CXProxy& proxy, const WCHAR* name, int32_t number, int32_t options) {
  // Names no Needs, unlike the other three handlers here, which all require a current position.
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  return Checked(proxy, document->RestorePosition(number, options, *proxy.GetError()));
}

bool ChildExist(CXProxy& proxy, const WCHAR* name, int32_t type) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  // Checked receives the error along with the answer, so a plain "no" can be told from a failure.
  return Checked(proxy, document->ChildExists(type, *proxy.GetError()));
}

}  // namespace xml
