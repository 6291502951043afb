// Queries on the current item's place in the tree: XMLChildExist and
// XMLPath. Both read under the document's lock, so that an edit made by
// another thread cannot free the nodes they walk.
#include <cstdlib>

#include "document/document.h"
#include "xml_errors.h"

namespace {

using xml::kErrorBadChildType;
constexpr int kTypeTag = 1;        // XMLTag: a child that is not text
constexpr int kTypeAttribute = 2;  // XMLAttribute: an attribute

}  // namespace

int CXMLDocument::ChildExists(int type, CXError& err) {
  if ((type & (kTypeTag | kTypeAttribute)) == 0) {
    err.SetError(kErrorBadChildType);
    return 0;
  }
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (current == nullptr || current->GetType() == kXMLNodeAttribute) return 0;
  if (type & kTypeTag) {
    for (IXMLNode* child = current->GetFirstChild(); child != nullptr; child = child->MoveNext()) {
      if (child->GetType() != kXMLNodeText) {
        child->Release();
        return 1;
      }
    }
  }
  if (type & kTypeAttribute) {
    IXMLNode* attribute = current->GetFirstAttribute();
    if (attribute != nullptr) {
      attribute->Release();
      return 1;
    }
  }
  return 0;
}

int CXMLDocument::GetPath(CXWString& out) {
  DocumentLock lock(*this);
  out.Empty();
  IXMLNode* current = GetCurrentItem();
  if (current == nullptr) return 0;
  unsigned char* path = nullptr;
  int answer = current->GetPath(&path);
  if (path != nullptr) {
    AssignFromUTF8(path, out);
    std::free(path);
  }
  current->Release();
  return answer;
}
