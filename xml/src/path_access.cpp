// Reading and writing values by path (XMLRead, XMLWrite) and the child test
// of XMLChildExist.
//
// A path is a location path whose steps are separated by '/': an element
// name with an optional "[n]" filter, the last step possibly "@name". Paths
// are made absolute and checked against the root element, then evaluated
// with ExecuteXPath. XMLWrite walks the prefixes of a path that selects
// nothing: the existing ones are found, the missing ones are created.
//
// Both put the cursor and the XMLFind criteria back at the end; they keep
// them in a cursor of their own for the span of the call.
#include <libxml/tree.h>

#include <cctype>
#include <climits>
#include <string>

#include "document.h"
#include "handlers.h"
#include "xml_name.h"
#include "xml_node_object.h"
#include "xml_node_registry.h"

namespace {

enum : DWORD {
  kErrorBadName = 40008,
  kErrorPositionGone = 40009,
  kErrorChildType = 40014,
  kErrorFilterBelowOne = 40016,
  kErrorFilterNoPrevious = 40017,
  kErrorFilterNotNumber = 40018,
  kErrorPathNotFromRoot = 40019,
  kErrorPathNoRoot = 40020,
  kErrorPathRootAttribute = 40021,
};

constexpr int kChildTag = 1;
constexpr int kChildAttribute = 2;

bool NodeGone(IXMLNode* node, xmlDocPtr doc) {
  if (node == nullptr) return false;
  xmlNodePtr raw = node->GetRawNode();
  return raw == nullptr || raw->doc != doc;
}

// The position of a document for the span of a path operation: the node,
// the item and the XMLFind criteria (never an XPath result). Putting it back
// ends a held XPath result. When a node it holds has left the document in
// between, nothing is put back and 40009 is raised.
class KeptPosition {
 public:
  explicit KeptPosition(CXMLDocument& document) : m_document(document) {
    DocumentLock lock(m_document);
    m_cursor.CopyFrom(m_document.GetCursor(), CXMLCursor::kCopySearch);
  }
  KeptPosition(const KeptPosition&) = delete;
  KeptPosition& operator=(const KeptPosition&) = delete;

  void Restore(CXError& err) {
    DocumentLock lock(m_document);
    xmlDocPtr doc = m_document.GetDocumentObject()->GetXmlDoc();
    const CXMLSearch& search = m_cursor.Search();
    if (NodeGone(m_cursor.Node(), doc) || NodeGone(m_cursor.Item(), doc) ||
        NodeGone(search.m_startNode, doc) || NodeGone(search.m_startItem, doc)) {
      err.SetError(kErrorPositionGone);
      return;
    }
    m_document.GetCursor().CopyFrom(m_cursor, CXMLCursor::kCopySearch);
  }

 private:
  CXMLDocument& m_document;
  CXMLCursor m_cursor;
};

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The value of the leading decimal digits, saturated at INT_MAX.
int LeadingNumber(const WCHAR* text) {
  long long n = 0;
  for (; IsDigit(*text); ++text) {
    n = n * 10 + (*text - u'0');
    if (n > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(n);
}

const WCHAR* ValueText(const CXString& value) {
  static const WCHAR kEmpty[] = {0};
  return value.IsNull() ? kEmpty : value.Data();
}


// ---- creating the missing steps ----
// The elements and attributes a write creates.

// Value text for libxml2's element content, where references are resolved:
// an '&' that does not begin a well-formed reference stands for itself.
std::string ContentWithLiteralAmpersands(const unsigned char* value) {
  std::string out;
  const char* p = reinterpret_cast<const char*>(value);
  while (*p) {
    if (*p != '&') {
      out += *p++;
      continue;
    }
    const char* q = p + 1;
    bool reference = false;
    if (*q == '#') {
      ++q;
      bool hex = *q == 'x';
      if (hex) ++q;
      const char* digits = q;
      while (hex ? isxdigit(static_cast<unsigned char>(*q)) : isdigit(static_cast<unsigned char>(*q))) ++q;
      reference = q > digits && *q == ';';
    } else {
      const char* letters = q;
      while (*q && *q != ';' && *q != '&' && *q != '<' && !isspace(static_cast<unsigned char>(*q))) ++q;
      reference = q > letters && *q == ';';
    }
    out += reference ? "&" : "&amp;";
    ++p;
  }
  return out;
}


// The element a new child or attribute goes under: the current item, or the
// element of an attribute item (a new reference), or null.
IXMLNode* TargetElement(CXMLDocument& document) {
  IXMLNode* current = document.GetCursor().Current();
  if (current == nullptr) return nullptr;
  if (current->GetType() == XML_ATTRIBUTE_NODE) return current->GetParent();
  current->AddRef();
  return current;
}

// A new element named name (UTF-8, no colon) with the value as its content,
// as the last child of the current item, in the default namespace in scope
// there; the root element when the document has none. With move set the
// cursor goes to (parent, new element).
int AppendElement(CXMLDocument& document, const WCHAR* name, const WCHAR* value, int move,
                  CXError& err) {
  DocumentLock lock(document);
  IXMLDocument* object = document.GetDocumentObject();
  unsigned char* name8 = nullptr;
  unsigned char* value8 = nullptr;
  if (!object->ToUTF8(name, &name8, nullptr, value, &value8, nullptr) || !name8 || !value8) {
    object->FreeText(name8);
    object->FreeText(value8);
    return 0;
  }
  std::string content = ContentWithLiteralAmpersands(value8);
  const xmlChar* text = content.empty() ? nullptr : BAD_CAST content.c_str();
  int result = 0;
  IXMLNode* parent = TargetElement(document);
  if (parent != nullptr) {
    xmlNodePtr raw = parent->GetRawNode();
    if (raw != nullptr && raw->type == XML_ELEMENT_NODE) {
      xmlNsPtr ns = xmlSearchNs(raw->doc, raw, nullptr);
      xmlNodePtr child = xmlNewChild(raw, ns, name8, text);
      if (child != nullptr) {
        result = 1;
        if (move) {
          IXMLNode* made = CXMLNode::Create(child);
          if (made != nullptr) {
            document.SetCursor(parent, made);
            made->Release();
          }
        }
      }
    }
    parent->Release();
  } else if (document.IsEmpty()) {
    IXMLNode* root = object->CreateRootElementRaw(name8, text, nullptr);
    if (root != nullptr) {
      root->Release();
      result = document.MoveRoot(err);
    }
  }
  object->FreeText(name8);
  object->FreeText(value8);
  return result;
}

// Sets the attribute named name (no colon) of the current element to the
// value, stored literally: a new attribute, or the value of the one of that
// name.
int SetAttribute(CXMLDocument& document, const WCHAR* name, const WCHAR* value) {
  DocumentLock lock(document);
  IXMLDocument* object = document.GetDocumentObject();
  IXMLNode* element = TargetElement(document);
  if (element == nullptr) return 0;
  int result = 0;
  xmlNodePtr raw = element->GetRawNode();
  unsigned char* name8 = nullptr;
  unsigned char* value8 = nullptr;
  if (raw != nullptr && raw->type == XML_ELEMENT_NODE &&
      object->ToUTF8(name, &name8, nullptr, value, &value8, nullptr) && name8 && value8) {
    if (xmlAttrPtr old = xmlHasNsProp(raw, name8, nullptr))
      for (xmlNodePtr child = old->children; child != nullptr; child = child->next)
        CXMLNodeRegistry::ForgetSubtree(child);
    result = xmlSetProp(raw, name8, value8) != nullptr ? 1 : 0;
  }
  object->FreeText(name8);
  object->FreeText(value8);
  element->Release();
  return result;
}

}  // namespace

int CXMLDocument::PreparePath(CXWString& path, CXError& err) {
  // RP: "/" and the root element's name; empty without a root element.
  CXWString root;
  bool root_in_namespace = false;
  if (IXMLNode* element = GetRoot()) {
    CXWString name;
    AssignFromUTF8(element->GetName(), name);
    root.Format(u"/%s", name.GetText());
    xmlNodePtr raw = element->GetRawNode();
    root_in_namespace = raw != nullptr && raw->ns != nullptr;
    element->Release();
  }

  if (path.GetLength() == 0 || path.GetAt(0) != u'/') {
    if (root.IsEmpty()) {
      err.SetError(kErrorPathNoRoot);
      return 0;
    }
    CXWString absolute(root);
    absolute.AppendChar(u'/');
    absolute.Append(path.GetText());
    path = absolute;
  } else {
    if (root.IsEmpty()) {
      if (path.GetLength() > 1 && path.GetAt(1) == u'@') {
        err.SetError(kErrorPathRootAttribute);
        return 0;
      }
      return 1;
    }
    int second = path.FindChar(u'/', 1);
    CXWString first = second < 0 ? path : path.Left(second);
    if (first != root) {
      err.SetError(kErrorPathNotFromRoot);
      return 0;
    }
  }
  // A root element in a namespace is not selected by its bare name: its
  // step (already checked above) becomes one that selects the root element
  // whatever its namespace, so that the root is found, never made again.
  if (root_in_namespace) {
    CXWString rewritten(u"/*");
    rewritten.Append(path.GetText() + root.GetLength());
    path = rewritten;
  }
  return 1;
}

void CXMLDocument::ReadPath(const WCHAR* path, CXError& err, CXWString& result) {
  KeptPosition kept(*this);
  CXWString prepared(path != nullptr ? path : u"");
  if (PreparePath(prepared, err) && ExecuteXPath(prepared.GetText(), err))
    GetDataW(nullptr, kSearchExact, err, result);
  kept.Restore(err);
}

int CXMLDocument::WritePath(const WCHAR* path, const CXString& value, CXError& err) {
  DocumentLock lock(*this);
  KeptPosition kept(*this);
  CXWString prepared(path != nullptr ? path : u"");
  int result = 0;
  if (PreparePath(prepared, err)) {
    if (ExecuteXPath(prepared.GetText(), err))
      result = Modify(value);
    else if (err.GetLevel() == kErrorLevelNone)
      result = CreatePath(prepared, value, err);
  }
  kept.Restore(err);
  return result;
}

int CXMLDocument::CreatePath(const CXWString& path, const CXString& value, CXError& err) {
  DocumentLock lock(*this);
  MoveRoot(err);
  CXWString parent;  // the prefix of the step before
  bool creating = false;
  int result = 0;
  int start = 1;
  for (;;) {
    int end = path.FindChar(u'/', start);
    CXWString prefix = end < 0 ? path : path.Left(end);
    if (!creating) {
      if (!ExecuteXPath(prefix.GetText(), err)) {
        if (err.GetLevel() != kErrorLevelNone) return 0;
        creating = true;
      }
    }
    if (creating) {
      result = CreateStep(path, start, end, parent, value, err);
      if (!result) return 0;
    }
    parent = prefix;
    if (end < 0) break;
    start = end + 1;
  }
  return result;
}

int CXMLDocument::CreateStep(const CXWString& path, int start, int end, const CXWString& parent,
                             const CXString& value, CXError& err) {
  DocumentLock lock(*this);
  const bool last = end < 0;
  CXWString step = last ? path.Mid(start) : path.Mid(start, end - start);
  int n = 1;
  if (!ParseStepFilter(step, n, parent, err)) return 0;
  int attribute = 0;
  if (last) TakeAttributeMark(step, attribute);

  // Created names never hold a colon: each one becomes '_'.
  step.Replace(u":", u"_", 0);
  if (!xml_handlers::CheckXMLName(step.GetText())) {
    err.SetError(kErrorBadName, step.GetText());
    err.SetLevel(kErrorLevelWarning);
    return 0;
  }

  if (!parent.IsEmpty() && !attribute) ExecuteXPath(parent.GetText(), err);
  if (!last) return AppendElement(*this, step.GetText(), u"", 1, err);
  if (attribute) return SetAttribute(*this, step.GetText(), ValueText(value));
  return AppendElement(*this, step.GetText(), ValueText(value), 0, err);
}

int CXMLDocument::ParseStepFilter(CXWString& step, int& n, const CXWString& parent,
                                  CXError& err) {
  int open = step.FindChar(u'[');
  if (open < 0) {
    n = 1;
    return 1;
  }
  int close = step.FindChar(u']', open + 1);
  if (close < 0) return 0;
  CXWString filter = step.Mid(open + 1, close - open - 1);
  if (filter.GetLength() == 0 || !IsDigit(filter.GetAt(0))) {
    err.SetError(kErrorFilterNotNumber, filter.GetText());
    return 0;
  }
  n = LeadingNumber(filter.GetText());
  CXWString name = step.Left(open);
  if (!CheckStepFilter(name, n, parent, err)) return 0;
  step = name;
  return 1;
}

int CXMLDocument::CheckStepFilter(const CXWString& name, int n, const CXWString& parent,
                                  CXError& err) {
  if (n < 1) {
    err.SetError(kErrorFilterBelowOne, n);
    return 0;
  }
  if (n == 1) return 1;
  CXWString previous;
  previous.Format(u"%s/%s[%d]", parent.GetText(), name.GetText(), n - 1);
  if (!ExecuteXPath(previous.GetText(), err)) {
    err.SetError(kErrorFilterNoPrevious, n, n - 1);
    return 0;
  }
  return 1;
}

int CXMLDocument::TakeAttributeMark(CXWString& step, int& attribute) {
  attribute = step.GetLength() > 0 && step.GetAt(0) == u'@' ? 1 : 0;
  if (attribute) step.Delete(0, 1);
  return 1;
}

int CXMLDocument::ChildExists(int type, CXError& err) {
  if ((type & (kChildTag | kChildAttribute)) == 0) {
    err.SetError(kErrorChildType);
    return 0;
  }
  DocumentLock lock(*this);
  IXMLNode* current = m_cursor.Current();
  xmlNodePtr raw = current != nullptr ? current->GetRawNode() : nullptr;
  if (raw == nullptr || raw->type == XML_ATTRIBUTE_NODE) return 0;
  if (type & kChildTag) {
    for (xmlNodePtr child = raw->children; child != nullptr; child = child->next)
      if (child->type != XML_TEXT_NODE) return 1;
  }
  if ((type & kChildAttribute) && raw->type == XML_ELEMENT_NODE && raw->properties != nullptr)
    return 1;
  return 0;
}
