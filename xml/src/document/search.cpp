// The search state, XMLFind with its walks and match test, XMLCancelSearch,
// XMLExecuteXPath and XMLResult.
#include "document/search.h"

#include <cstdlib>
#include <cstring>

#include "document/document.h"
#include "framework/text_compare.h"
#include "framework/value.h"
#include "framework/wide_text.h"
#include "platform/text.h"
#include "dom/xml_node_object.h"
#include "framework/ref_holder.h"
#include "dom/xpath_extended.h"
#include "core/xml_errors.h"
#include "text/utf16_text.h"

namespace {

// Error identifiers of the component's table.
using xml::kErrorXPathInvalid;
using xml::kErrorXPathNone;
using xml::kErrorXPathNodeSet;

void ReleaseNode(IXMLNode* node) {
  if (node != nullptr) node->Release();
}

// Answers its argument, so that a pointer is copied and counted in one assignment. ReleaseNode
// gives that reference back.
IXMLNode* AddReference(IXMLNode* node) {
  if (node != nullptr) node->AddRef();
  return node;
}

// Null has two sources here: no object at all, or an object whose node was freed.
xmlNodePtr Raw(IXMLNode* node) { return node != nullptr ? node->GetRawNode() : nullptr; }

// Unlike Raw, this needs a non-null object; the callers test for null first.
bool IsAttribute(IXMLNode* node) { return node->GetType() == kXMLNodeAttribute; }

// A copy of a terminated UTF-8 text (malloc'd), or null.
unsigned char* CopyText(const unsigned char* text) {
  size_t size = std::strlen(reinterpret_cast<const char*>(text)) + 1;
  auto* copy = static_cast<unsigned char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

// The text a name test compares into out: the node's name, or
// "prefix:name" with kSearchWithNamespace and a non-empty prefix. False when
// it does not convert.
bool NameText(xmlNodePtr node, int options, CXWString& out) {
  const xmlChar* name = node->name;
  // Only elements and attributes are asked for a namespace: other libxml2 structures, such as a
  // DTD, have no ns field at that place.
  const bool named = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
  const xmlChar* prefix =
      (options & xml::kSearchWithNamespace) && named && node->ns != nullptr ? node->ns->prefix : nullptr;
  // A default namespace has no prefix, so its elements are compared by the bare name even with
  // kSearchWithNamespace.
  if (prefix == nullptr || prefix[0] == 0) return xml::AssignUTF8(name, out);
  CXWString local;
  if (!xml::AssignUTF8(prefix, out) || !xml::AssignUTF8(name, local)) return false;
  out.AppendChar(u':');
  out.Append(local.GetText());
  return true;
}

// The text a value test compares into out: a CDATA section's content, else
// the content of the first text child, else empty.
bool ValueText(xmlNodePtr node, CXWString& out) {
  if (node->type == XML_CDATA_SECTION_NODE) return xml::AssignUTF8(node->content, out);
  // An attribute keeps its value in text children, so this loop serves attributes and elements
  // alike. For an element holding the text "one", a child element and the text "two", the value is
  // "one"; text inside the child element does not count.
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE) return xml::AssignUTF8(child->content, out);
  }
  return xml::AssignUTF8(nullptr, out);
}

// Compares a candidate with the search text under the option bits.
bool TextMatches(const WCHAR* candidate, const WCHAR* wanted, int options) {
  // The modes are tried in a fixed order: with several bits set, exact wins over start-with, and
  // start-with over contains. Start adds the exact bit when none of the three is given.
  if (options & xml::kSearchExact) {
    if (options & xml::kSearchIgnoreCase) return CompareText(candidate, wanted, kFoldIgnoreCase) == 0;
    return WideEqual(candidate, wanted);
  }
  if (options & xml::kSearchStartWith) {
    const size_t n = WideLength(wanted);
    // The length test must come first, as the comparison reads n characters of the candidate. With
    // "item" wanted, n is 4: "it" is refused here, while "items" is compared by its first four
    // characters.
    if (WideLength(candidate) < n) return false;
    const DWORD flags = (options & xml::kSearchIgnoreCase) ? NORM_IGNORECASE : 0;
    return CompareStringW(0, flags, candidate, static_cast<int>(n), wanted,
                          static_cast<int>(n)) == CSTR_EQUAL;
  }
  if (options & xml::kSearchContains) {
    // Always case-sensitive.
    return WideFindText(candidate, wanted) != nullptr;
  }
  return true;
}

}  // namespace

// ---- the state ----

void CXMLSearch::DeletingDestructor(unsigned flags) {
  this->~CXMLSearch();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

CXMLSearch::~CXMLSearch() { Reset(); }

// Gives up everything the state owns and nulls each pointer, so a second call finds nothing left
// to release. m_where and m_options keep their old values; Start and CopyFrom set them anew before
// a search runs.
void CXMLSearch::ResetHeld() {
  ReleaseNode(m_startNode);
  m_startNode = nullptr;
  ReleaseNode(m_startItem);
  m_startItem = nullptr;
  std::free(m_text);
  m_text = nullptr;
  m_wanted.Empty();
  m_active = 0;
  m_xpathActive = 0;
  if (m_xpathResult != nullptr) xmlXPathFreeObject(m_xpathResult);
  m_xpathResult = nullptr;
  // The context is the document's (borrowed): it outlives every result.
  m_xpathContext = nullptr;
  m_resultIndex = -1;
}

// Copies the XMLFind criteria only. An XPath result has a single owner, which frees it, so the
// copy ends up with none, and whatever result this object held before is gone.
void CXMLSearch::CopyFrom(const CXMLSearch& other) {
  // Copying onto itself would release the nodes and the text before they could be copied.
  if (&other == this) return;
  Reset();
  m_active = other.m_active;
  m_startNode = AddReference(other.m_startNode);
  m_startItem = AddReference(other.m_startItem);
  m_where = other.m_where;
  m_options = other.m_options;
  if (other.m_text != nullptr) {
    m_text = CopyText(other.m_text);
    // A wide copy that failed shows as an empty m_wanted although the source has text; the test
    // below tells this from a source that is empty itself.
    m_wanted = other.m_wanted;
    // Without its text the search would match everything: drop it instead.
    if (m_text == nullptr || (m_wanted.IsEmpty() && !other.m_wanted.IsEmpty())) Reset();
  }
}

int CXMLSearch::Start(const unsigned char* text, int where, int options, IXMLNode* start_node,
                      IXMLNode* start_item) {
  // The caller must hold the start nodes by references of its own, because this gives up the
  // references of the search before it, and new ones are added only at the end.
  Reset();
  // A null text is allowed and leaves m_text null, which MatchesSearch takes as matching any
  // candidate of a wanted kind. An empty text is not the same: it is copied and compared.
  if (text != nullptr) {
    m_text = CopyText(text);
    if (m_text == nullptr || !xml::AssignUTF8(text, m_wanted)) {
      Reset();
      return 0;
    }
  }
  m_active = 1;
  // Each group of bits gets its default separately. A where of kSearchValue alone keeps that test
  // and gains kSearchChildItem and kSearchCurrentLevel; options of kSearchIgnoreCase alone become
  // an exact search that ignores case.
  if ((options & (xml::kSearchExact | xml::kSearchStartWith | xml::kSearchContains)) == 0)
    options |= xml::kSearchExact;
  if ((where & (xml::kSearchTag | xml::kSearchAttribute | xml::kSearchValue)) == 0)
    where |= xml::kSearchTag | xml::kSearchAttribute;
  if ((where & (xml::kSearchChildItem | xml::kSearchCurrentLevel | xml::kSearchContinue)) == 0)
    where |= xml::kSearchChildItem | xml::kSearchCurrentLevel;
  m_where = where;
  m_options = options;
  m_startNode = AddReference(start_node);
  m_startItem = AddReference(start_item);
  return 1;
}

// Answers null for an index outside the set, such as -1 or nodeNr, and for a result that is not a
// node set, so callers need not check first.
xmlNodePtr CXMLSearch::XPathNodeAt(int index) const {
  if (m_xpathResult == nullptr || m_xpathResult->type != XPATH_NODESET) return nullptr;
  xmlNodeSetPtr set = m_xpathResult->nodesetval;
  if (set == nullptr || set->nodeTab == nullptr || index < 0 || index >= set->nodeNr)
    return nullptr;
  return set->nodeTab[index];
}

// ---- the match test and the start level ----

int CXMLDocument::MatchesSearch(IXMLNode* candidate) {
  AssertLocked();
  if (candidate == nullptr) return 0;
  CXMLSearch& search = m_cursor.Search();
  const bool attribute = IsAttribute(candidate);
  // The tag test covers every candidate that is not an attribute, so a processing instruction is
  // compared by its target. The value test applies to both kinds. With kSearchAttribute alone, an
  // element has no test left and fails even without a search text.
  const bool tests[] = {(search.m_where & xml::kSearchTag) && !attribute,
                        (search.m_where & xml::kSearchAttribute) && attribute,
                        (search.m_where & xml::kSearchValue) != 0};
  if (!tests[0] && !tests[1] && !tests[2]) return 0;
  // Without a search text every test that applies succeeds.
  if (search.m_text == nullptr) return 1;
  xmlNodePtr raw = candidate->GetRawNode();
  if (raw == nullptr) return 0;
  CXWString text;
  for (int i = 0; i < 3; ++i) {
    if (!tests[i]) continue;
    // The tests are alternatives: the first that succeeds decides. A name or value that does not
    // convert counts as no match for that test, and the next one still runs.
    bool converted = i == 2 ? ValueText(raw, text) : NameText(raw, search.m_options, text);
    if (converted && TextMatches(text.GetText(), search.m_wanted.GetText(), search.m_options))
      return 1;
  }
  return 0;
}

// Levels are told apart by the parent. When the search began on an item, the level is that of the
// start node's attributes and children; otherwise it is that of the start node and its siblings. A
// node without a parent counts as being at the start level.
bool CXMLDocument::IsAtStartLevel(IXMLNode* node) {
  AssertLocked();
  if (node == nullptr) return false;
  CXMLSearch& search = m_cursor.Search();
  xml::NodeRef parent = AdoptRef(node->GetParent());
  if (!parent) return true;
  xmlNodePtr level = nullptr;
  if (search.m_startItem != nullptr) {
    level = Raw(search.m_startNode);
  } else if (search.m_startNode != nullptr) {
    level = Raw(AdoptRef(search.m_startNode->GetParent()).Get());
  }
  // Raw nodes are compared because separate node objects can stand for the same node.
  return level != nullptr && Raw(parent.Get()) == level;
}

// Looks for the reference among the proper ancestors of node, so the reference is not inside
// itself. For a start b under a, up == false accepts only what lies below b, while up == true
// accepts whatever lies below a, including b and its siblings.
bool CXMLDocument::IsInsideStart(IXMLNode* node, bool up) {
  AssertLocked();
  if (node == nullptr) return false;
  CXMLSearch& search = m_cursor.Search();
  IXMLNode* reference = search.m_startItem != nullptr ? search.m_startItem : search.m_startNode;
  if (reference == nullptr) return false;
  xmlNodePtr r = up ? Raw(AdoptRef(reference->GetParent()).Get()) : Raw(reference);
  if (r == nullptr) return false;
  for (xml::NodeRef ancestor = AdoptRef(node->GetParent()); ancestor;
       ancestor = AdoptRef(ancestor->GetParent())) {
    if (Raw(ancestor.Get()) == r) return true;
  }
  return false;
}

// ---- the walks ----

xml::NodeRef CXMLDocument::SearchForwardLocked(IXMLNode* start) {
  // Walks in document order and never tests start itself, which lets MoveNext pass the last match
  // to get the following one. From an element with an attribute x and children b and c,
  // kSearchChildItem leads to x, then b and its content, then c.
  AssertLocked();
  if (start == nullptr) return xml::NodeRef();
  const int where = m_cursor.Search().m_where;
  xml::NodeRef current = ShareRef(start);
  for (;;) {
    xml::NodeRef next;
    // 1. into the attributes, then the children
    if ((where & xml::kSearchChildItem) && !IsAttribute(current.Get())) {
      next = FirstAttributeOf(current.Get());
      if (!next) next = FirstChildOf(current.Get());
    }
    // 2. sideways; after the last attribute, the element's first child
    if (!next && (!IsAtStartLevel(current.Get()) || (where & xml::kSearchCurrentLevel))) {
      // Below the start level, siblings belong to the subtree being walked and need no option; at
      // the start level they are taken only with kSearchCurrentLevel.
      next = NextNonTextSibling(current.Get());
      if (!next && IsAttribute(current.Get())) {
        if (xml::NodeRef element = AdoptRef(current->GetParent())) next = FirstChildOf(element.Get());
      }
    }
    if (!next) {
      // 3. the end of the start's scope
      if (!(where & xml::kSearchContinue) && !IsInsideStart(current.Get(), true) &&
          !(IsAtStartLevel(current.Get()) && (where & xml::kSearchCurrentLevel))) {
        return xml::NodeRef();
      }
      // 4. climb until an ancestor has a following sibling in scope
      for (;;) {
        // An ancestor comes before its content in this order, so the climb looks only at what
        // follows it. A sibling out of scope does not end the climb; running out of parents does.
        xml::NodeRef parent = AdoptRef(current->GetParent());
        if (!parent) return xml::NodeRef();
        xml::NodeRef sibling = NextNonTextSibling(parent.Get());
        if (sibling &&
            (IsInsideStart(sibling.Get(), false) ||
             (IsAtStartLevel(sibling.Get()) && (where & xml::kSearchCurrentLevel)) ||
             (where & xml::kSearchContinue))) {
          next = std::move(sibling);
          break;
        }
        current = std::move(parent);
      }
    }
    // 5. the test
    if (MatchesSearch(next.Get())) return next;
    current = std::move(next);
  }
}

xml::NodeRef CXMLDocument::SearchBackwardLocked(IXMLNode* start) {
  AssertLocked();
  if (start == nullptr) return xml::NodeRef();
  const int where = m_cursor.Search().m_where;
  xml::NodeRef current = ShareRef(start);
  // Tells step 1 which way to go. It is true at the start and after a climb, when the last child
  // is taken; after any other step it is false and the previous sibling is taken. From an element
  // with children b and c, the walk goes to c and then to b.
  bool descend = true;
  for (;;) {
    xml::NodeRef next;
    // 1. the last child (or, once moved, the previous sibling), else the
    // last attribute
    if ((where & xml::kSearchChildItem) && !IsAttribute(current.Get())) {
      next = descend ? LastChildOf(current.Get()) : PreviousNonTextSibling(current.Get());
      if (!next) next = LastAttributeOf(current.Get());
    }
    // 2. sideways; before the first child, the parent's last attribute
    if (!next && (!IsAtStartLevel(current.Get()) || (where & xml::kSearchCurrentLevel))) {
      next = PreviousNonTextSibling(current.Get());
      if (!next && !IsAttribute(current.Get())) {
        if (xml::NodeRef parent = AdoptRef(current->GetParent())) next = LastAttributeOf(parent.Get());
      }
    }
    if (next) {
      descend = false;
    } else {
      // 3. the end of the start's scope
      if (!(where & xml::kSearchContinue) && !IsInsideStart(current.Get(), true) &&
          !(IsAtStartLevel(current.Get()) && (where & xml::kSearchCurrentLevel))) {
        return xml::NodeRef();
      }
      // 4. climb until an ancestor has a preceding sibling to take
      for (;;) {
        xml::NodeRef parent = AdoptRef(current->GetParent());
        if (!parent) return xml::NodeRef();
        xml::NodeRef sibling = PreviousNonTextSibling(parent.Get());
        if (sibling) {
          const bool a = (where & xml::kSearchContinue) != 0;
          const bool b = IsAtStartLevel(sibling.Get()) && (where & xml::kSearchCurrentLevel);
          const bool d = IsInsideStart(sibling.Get(), false);
          if ((a != b) != d) {
            next = std::move(sibling);
            descend = true;
            break;
          }
        }
        current = std::move(parent);
      }
    }
    // 5. the test
    if (MatchesSearch(next.Get())) return next;
    current = std::move(next);
  }
}

// ---- XMLFind and XMLCancelSearch ----

int CXMLDocument::Find(const WCHAR* text, int where, int options) {
  xml::DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  // Done before the text is converted, so that a call that fails leaves no earlier search for
  // MoveNext to go on with.
  search.Reset();
  unsigned char* utf8 = nullptr;
  if (text != nullptr) {
    utf8 = xml::HostTextToUTF8(text);
    if (utf8 == nullptr) {
      SetOut(1);
      return 0;
    }
  }
  xml::NodeRef start_node = ShareRef(m_cursor.Node());
  // Without a cursor the root element stands in as the start, because the level and scope tests
  // need a node to measure against.
  if (!start_node && m_document != nullptr) start_node = AdoptRef(m_document->GetRootElement());
  const int started = search.Start(utf8, where, options,
                                   start_node.Get(), m_cursor.Item());
  // Start has made its own copy by now, whether it succeeded or not.
  std::free(utf8);
  if (!started) {
    SetOut(1);
    return 0;
  }

  xml::NodeRef match;
  if (m_cursor.Node() != nullptr) {
    match = SearchForwardLocked(m_cursor.Current());
  } else if (xml::NodeRef root = GetRootLocked()) {
    // The walk never tests the node it starts from, so the root element is tested separately when
    // there is no current position.
    match = MatchesSearch(root.Get()) ? std::move(root) : SearchForwardLocked(root.Get());
  }
  return FinishSearchMove(std::move(match));
}

// Leaves the cursor where it is. Any XPath result goes too, so the next MoveNext or MovePrevious
// is a plain sibling move.
void CXMLDocument::CancelSearch() {
  xml::DocumentLock lock(*this);
  m_cursor.Search().Reset();
}

// ---- XMLExecuteXPath and XMLResult ----

xmlXPathContextPtr CXMLDocument::XPathContextLocked(xmlDocPtr tree) {
  AssertLocked();
  // Made once, with the five functions registered; it only names the tree
  // it evaluates over, so a new tree (a load) only changes that name. Each
  // evaluation starts from the document itself.
  if (m_xpathContext == nullptr) m_xpathContext = xml::NewXPathContext(tree);
  // A context that could not be made leaves the member null, so the next call tries again.
  if (m_xpathContext == nullptr) return nullptr;
  m_xpathContext->doc = tree;
  m_xpathContext->node = nullptr;
  // These are the values of a fresh libxml2 context: with them position() and last() outside a
  // predicate are errors, not leftovers of an earlier evaluation.
  m_xpathContext->contextSize = -1;
  m_xpathContext->proximityPosition = -1;
  return m_xpathContext;
}

// An empty node set answers 0 without raising an error, which WritePath and CreatePath read as a
// path still to be made. An expression that cannot be converted or evaluated raises
// kErrorXPathInvalid, and those two then stop.
int CXMLDocument::ExecuteXPath(const WCHAR* expression, CXError& err) {
  xml::DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  search.Reset();
  // Set before any early return. Only a node set that moves the cursor clears it, so a boolean,
  // number or string answers 1 with the flag still set.
  SetOut(1);

  // A document without a tree has nothing to query.
  xmlDocPtr tree = m_document != nullptr ? m_document->GetXmlDoc() : nullptr;
  xmlXPathContextPtr context = tree != nullptr ? XPathContextLocked(tree) : nullptr;
  if (context == nullptr) return 0;
  xmlXPathObjectPtr result = nullptr;
  if (unsigned char* utf8 = xml::HostTextToUTF8(expression != nullptr ? expression : u"")) {
    result = xmlXPathEval(utf8, context);
    std::free(utf8);
  }
  if (result == nullptr) {
    err.SetError(kErrorXPathInvalid);
    return 0;
  }
  if (result->type == XPATH_NODESET &&
      (result->nodesetval == nullptr || result->nodesetval->nodeNr == 0 ||
       result->nodesetval->nodeTab == nullptr)) {
    // The search does not own the result yet, so it has to be freed here.
    xmlXPathFreeObject(result);
    return 0;
  }

  search.m_xpathContext = context;
  // From here on the search owns the result, and its reset frees it.
  search.m_xpathResult = result;
  search.m_xpathActive = 1;
  search.m_resultIndex = -1;
  switch (result->type) {
    case XPATH_NODESET: {
      // StepXPath counts on from this index. In a set of three nodes, MoveNext reaches 1 and 2 and
      // then fails at 3.
      search.m_resultIndex = 0;
      // A namespace entry is never made the cursor.
      IXMLNode* node = CXMLNode::Create(search.XPathNodeAt(0));
      // The result stays held in this case, so MoveNext can still go on to entry 1.
      if (node == nullptr) return 0;
      // The cursor takes an attribute as the item of its element, as FinishSearchMove does. The
      // references from Create and GetParent are given up once SetCursor has run.
      if (IsAttribute(node)) {
        IXMLNode* element = node->GetParent();
        SetCursor(element, node);
        ReleaseNode(element);
      } else {
        SetCursor(node, nullptr);
      }
      node->Release();
      SetOut(0);
      return 1;
    }
    // These kinds leave the cursor alone; GetXPathResult hands out their value.
    case XPATH_BOOLEAN:
    case XPATH_NUMBER:
    case XPATH_STRING:
      return 1;
    default:
      return 0;
  }
}

// Reading does not use the result up: it can be fetched again until the search state is reset,
// which most cursor moves do.
int CXMLDocument::GetXPathResult(CXValue& value, CXError& err) {
  xml::DocumentLock lock(*this);
  CXMLSearch& search = m_cursor.Search();
  xmlXPathObjectPtr result = search.m_xpathResult;
  // A running XMLFind does not count here, since it sets m_active and not m_xpathActive.
  if (!search.m_xpathActive || result == nullptr) {
    err.SetError(kErrorXPathNone);
    return 0;
  }
  switch (result->type) {
    case XPATH_NODESET:
    case XPATH_XSLT_TREE:
      // The nodes of a set are reached by moving the cursor, not as a value.
      err.SetError(kErrorXPathNodeSet);
      return 0;
    case XPATH_BOOLEAN:
      value.SetBoolean(result->boolval ? 1 : 0);
      return 1;
    case XPATH_NUMBER:
      value.SetDouble(result->floatval);
      return 1;
    case XPATH_STRING: {
      CXWString text;
      if (!xml::AssignUTF8(result->stringval, text)) return 0;
      value.SetWideText(text.GetText());
      return 1;
    }
    default:
      return 0;
  }
}
