// Handlers of the tree edits.
#include "functions/edit_functions.h"

#include "document/document.h"
#include "framework/proxy.h"
#include "functions/document_lookup.h"
#include "text/xml_name.h"
#include "core/xml_errors.h"

namespace {

constexpr int32_t kCData = 4;  // CDATA

}  // namespace

namespace xml {

namespace {

// The named document when the new name passes the name check, else null
// after the error.
CXMLDocument* LookupForName(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name,
                            Needs needs) {
  // The document is looked up before the name is checked, so when both are bad the script gets the
  // document's error.
  CXMLDocument* document = Lookup(proxy, name, needs);
  if (document == nullptr) return nullptr;
  if (!CheckXMLName(new_name)) {
    proxy.RaiseError(xml::kErrorBadName, NameOf(new_name));
    return nullptr;
  }
  return document;
}

}  // namespace

// An empty document is accepted as well as a current position, because the child may become the
// root element. A 0 from the document becomes false directly, without passing through Checked.
bool AddChild(CXProxy& proxy, const WCHAR* name, const WCHAR* child, const WCHAR* value,
              bool move) {
  CXMLDocument* document = LookupForName(proxy, name, child, Needs::kPositionOrEmpty);
  return document != nullptr && document->AddChild(child, value, move) != 0;
}

bool AddCDataChild(CXProxy& proxy, const WCHAR* name, int32_t type, const CXBuffer& bytes) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  // The type is tested after the lookup, so a missing document or position is reported ahead of a
  // wrong type. Any type other than 4 is refused before the bytes are used.
  if (type != kCData) {
    proxy.RaiseError(xml::kErrorBadChildType);
    return false;
  }
  return document->AddCDataChild(bytes) != 0;
}

// An attribute needs an item to sit on, so an empty document is refused here, unlike in AddChild.
bool AddAttribute(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, const WCHAR* value,
                  bool move) {
  CXMLDocument* document = LookupForName(proxy, name, attribute, Needs::kPosition);
  return document != nullptr && document->AddAttribute(attribute, value, move) != 0;
}

// As in AddChild, an empty document will do. The answer goes through Checked, so an error left by
// a failed insertion reaches the proxy's hook.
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

// The new value is given as a wide text and kept in a CXString of its own.
bool Modify(CXProxy& proxy, const WCHAR* name, const WCHAR* value) {
  CXMLDocument* document = Lookup(proxy, name, Needs::kPosition);
  if (document == nullptr) return false;
  CXString held(value);
  return document->Modify(held) != 0;
}

// The new name is checked before the document's Rename is called, so a bad name leaves the current
// item as it was.
bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name) {
  CXMLDocument* document = LookupForName(proxy, name, new_name, Needs::kPosition);
  return document != nullptr && document->Rename(new_name) != 0;
}

}  // namespace xml
