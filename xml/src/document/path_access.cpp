// Reading and writing values by path (XMLRead, XMLWrite).
//
// A path is a location path whose steps are separated by '/': an element
// name with an optional "[n]" filter, the last step possibly "@name". Paths
// are made absolute and checked against the root element, then evaluated
// with ExecuteXPath. XMLWrite walks the prefixes of a path that selects
// nothing: the existing ones are found, the missing ones are created.
//
// Both save the position (cursor and XMLFind criteria) first and restore it
// at the end, which also ends an XPath result held before the call.
#include <libxml/tree.h>

#include <climits>

#include "document/document.h"
#include "text/xml_name.h"
#include "core/xml_errors.h"

namespace {

using xml::kErrorBadName;
using xml::kErrorFilterBelowOne;
using xml::kErrorFilterNoPrevious;
using xml::kErrorFilterNotNumber;
using xml::kErrorPathNotFromRoot;
using xml::kErrorPathNoRoot;
using xml::kErrorPathRootAttribute;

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

}  // namespace

int CXMLDocument::PreparePath(CXWString& path, CXError& err) {
  AssertLocked();
  // RP: "/" and the root element's name; empty without a root element.
  CXWString root;
  bool root_in_namespace = false;
  if (xml::NodeRef element = GetRootLocked()) {
    CXWString name;
    AssignFromUTF8(element->GetName(), name);
    root.Format(u"/%s", name.GetText());
    xmlNodePtr raw = element->GetRawNode();
    root_in_namespace = raw != nullptr && raw->ns != nullptr;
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
  xml::DocumentLock lock(*this);
  int saved = SavePosition();
  CXWString prepared(path != nullptr ? path : u"");
  if (PreparePath(prepared, err) && ExecuteXPath(prepared.GetText(), err))
    GetDataW(nullptr, xml::kSearchExact, err, result);
  if (saved >= 0) RestorePosition(saved, kRestoreFilter, err);
}

int CXMLDocument::WritePath(const WCHAR* path, const CXString& value, CXError& err) {
  xml::DocumentLock lock(*this);
  int saved = SavePosition();
  CXWString prepared(path != nullptr ? path : u"");
  int result = 0;
  if (PreparePath(prepared, err)) {
    if (ExecuteXPath(prepared.GetText(), err))
      result = Modify(value);
    else if (err.GetLevel() == kErrorLevelNone)
      result = CreatePath(prepared, value, err);
  }
  if (saved >= 0) RestorePosition(saved, kRestoreFilter, err);
  return result;
}

int CXMLDocument::CreatePath(const CXWString& path, const CXString& value, CXError& err) {
  xml::DocumentLock lock(*this);
  MoveRoot();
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
  xml::DocumentLock lock(*this);
  const bool last = end < 0;
  CXWString step = last ? path.Mid(start) : path.Mid(start, end - start);
  int n = 1;
  if (!ParseStepFilter(step, n, parent, err)) return 0;
  int attribute = 0;
  if (last) TakeAttributeMark(step, attribute);

  // Created names never hold a colon: each one becomes '_'.
  step.Replace(u":", u"_", 0);
  if (!CheckXMLName(step.GetText())) {
    err.SetError(kErrorBadName, step.GetText());
    err.SetLevel(kErrorLevelWarning);
    return 0;
  }

  if (!parent.IsEmpty() && !attribute) ExecuteXPath(parent.GetText(), err);
  if (!last) return AddChild(step.GetText(), u"", 1);
  if (attribute) return AddAttribute(step.GetText(), ValueText(value), 0);
  return AddChild(step.GetText(), ValueText(value), 0);
}

int CXMLDocument::ParseStepFilter(CXWString& step, int& n, const CXWString& parent,
                                  CXError& err) {
  AssertLocked();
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
  AssertLocked();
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
