// Handlers of XMLRead and XMLWrite.
#include "functions/path_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "framework/wide_string.h"
#include "functions/document_lookup.h"

namespace xml {

CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return CXString();
  CXWString result(NameOf(fallback));
  document->ReadPath(NameOf(path), *proxy.GetError(), result);
  CheckError(proxy);
  return StringOf(result);
}

// The value is given as a wide text and kept in a CXString of its own.
bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* value) {
  CXMLDocument* document = Lookup(proxy, name);
  if (document == nullptr) return false;
  CXString held(value);
  if (document->WritePath(NameOf(path), held, *proxy.GetError())) return true;
  proxy.OnError();
  return false;
}

}  // namespace xml
