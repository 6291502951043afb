// Queries on the current item's place in the tree: XMLChildExist and
// XMLPath. Both read under the document's lock, so that an edit made by
// another thread cannot free the nodes they walk.
#include <cstdlib>

#include "document/document.h"
#include "core/xml_errors.h"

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
  xml::DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  if (current == nullptr || current->GetType() == kXMLNodeAttribute) return 0;
  if (type & kTypeTag) {
    for (xml::NodeRef child = AdoptRef(current->GetFirstChild()); child;
         child = AdoptRef(child->GetNextSibling())) {
      if (child->GetType() != kXMLNodeText) return 1;
    }
  }
  if ((type & kTypeAttribute) && xml::NodeRef::Adopt(current->GetFirstAttribute())) return 1;
  return 0;
}

int CXMLDocument::GetPath(CXWString& out) {
  xml::DocumentLock lock(*this);
  out.Empty();
  xml::NodeRef current = xml::NodeRef::Adopt(GetCurrentItem());
  if (!current) return 0;
  unsigned char* path = nullptr;
  int answer = current->GetPath(&path);
  if (path != nullptr) {
    AssignFromUTF8(path, out);
    std::free(path);
  }
  return answer;
}
