// XMLFind's walks and comparisons, XMLCancelSearch, XMLExecuteXPath and
// XMLResult on named documents.
#include "document/search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/document.h"
#include "framework/code_page.h"
#include "framework/error.h"
#include "framework/value.h"
#include "platform/text.h"
#include "support/xml_test_support.h"
#include "dom/xpath_extended.h"

namespace {

// An error object as the proxy holds one (its destructor is not public).
class ErrorRef {
 public:
  ErrorRef() : m_error(new CXError) { m_error->AddRef(); }
  ~ErrorRef() { m_error->Release(); }
  ErrorRef(const ErrorRef&) = delete;
  ErrorRef& operator=(const ErrorRef&) = delete;
  CXError& operator*() { return *m_error; }
  CXError* operator->() { return m_error; }

 private:
  CXError* m_error;
};

std::u16string Wide(const char* utf8) {
  WCHAR* wide = nullptr;
  int count = 0;
  if (!ConvertAnsiToWide(utf8, -1, CP_UTF8, &wide, &count, 0)) return {};
  std::u16string text(wide);
  std::free(wide);
  return text;
}


// How a visited node shows in the expected walks.
std::string Label(IXMLNode* node) {
  if (node == nullptr) return "none";
  const unsigned char* name = node->GetName();
  std::string text = name != nullptr ? reinterpret_cast<const char*>(name) : "";
  switch (node->GetType()) {
    case 2: return "@" + text;
    case 4: return "#cdata";
    default: return text;
  }
}

// The identifier an error was raised with: the error table's row when the
// component's table is linked in, else the one the "no definition" trace
// names; 0 when nothing was raised.
DWORD RaisedIdentifier(CXError& error) {
  if (error.GetIdentifier() != 0) return error.GetIdentifier();
  std::u16string trace = error.GetTrace();
  size_t open = trace.find(u'<');
  if (open == std::u16string::npos) return 0;
  DWORD id = 0;
  for (size_t i = open + 1; i < trace.size() && trace[i] >= u'0' && trace[i] <= u'9'; ++i)
    id = id * 10 + (trace[i] - u'0');
  return id;
}

class NamedDocument {
 public:
  explicit NamedDocument(const char* xml) : m_document(new CXMLDocument(u"doc")) {
    std::u16string text = Wide(xml);
    m_loaded = m_document->Load(text.c_str(), static_cast<int>(text.size()), 0);
  }
  ~NamedDocument() { m_document->DeletingDestructor(1); }
  CXMLDocument& operator*() { return *m_document; }
  CXMLDocument* operator->() { return m_document; }
  bool loaded() const { return m_loaded != 0; }

  // Places the cursor on the first node that the expression selects (an
  // attribute becomes the item of its element); no expression clears it.
  void Position(const char* expression) {
    ErrorRef err;
    if (expression == nullptr) {
      m_document->ClearCursor();
    } else {
      std::u16string x = Wide(expression);
      ASSERT_EQ(m_document->ExecuteXPath(x.c_str(), *err), 1) << expression;
    }
    m_document->CancelSearch();
  }

  // The label of the current item.
  std::string Current() {
    IXMLNode* item = m_document->GetCurrentItem();
    std::string label = Label(item);
    if (item != nullptr) item->Release();
    return label;
  }

  // XMLFind with the criteria and every further match of the forward walk,
  // as labels; backward: the matches of the backward walk from the start.
  std::vector<std::string> Walk(const char* text, int where, int options, bool backward = false) {
    std::vector<std::string> visits;
    std::u16string t = text != nullptr ? Wide(text) : u"";
    xml::NodeRef start = backward ? xml::NodeRef::Adopt(m_document->GetCurrentItem()) : xml::NodeRef();
    const int found = m_document->Find(text != nullptr ? t.c_str() : nullptr, where, options);
    xml::DocumentLock lock(*m_document);
    xml::NodeRef node;
    if (backward)
      node = m_document->SearchBackwardLocked(start.Get());
    else if (found)
      node = xml::NodeRef::Adopt(m_document->GetCurrentItem());
    while (node && visits.size() < 50) {
      visits.push_back(Label(node.Get()));
      node = backward ? m_document->SearchBackwardLocked(node.Get())
                      : m_document->SearchForwardLocked(node.Get());
    }
    return visits;
  }

 private:
  CXMLDocument* m_document;
  int m_loaded = 0;
};

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureProcessStringHeap(); }
};

using Visits = std::vector<std::string>;

const char kTree[] =
    "<r>\n"
    " <a x=\"1\" y=\"2\"><b>t</b><c><d/></c></a>\n"
    " <e z=\"3\"/>\n"
    " <f><g/></f>\n"
    "</r><!--end-->";

TEST_F(SearchTest, WalkOrdersFollowTheScopeBits) {
  struct Case {
    const char* start;  // XPath of the start position; null: no position
    int where;
    bool backward;
    Visits expected;
  };
  const int kNames = xml::kSearchTag | xml::kSearchAttribute;
  const Case cases[] = {
      // attributes and descendants, then the following siblings and theirs
      {"/r/a", kNames | xml::kSearchChildItem | xml::kSearchCurrentLevel, false,
       {"@x", "@y", "b", "c", "d", "e", "@z", "f", "g"}},
      // the start's own subtree only
      {"/r/a", kNames | xml::kSearchChildItem, false, {"@x", "@y", "b", "c", "d"}},
      // element names only: attributes are walked but never match
      {"/r/a", xml::kSearchTag | xml::kSearchChildItem, false, {"b", "c", "d"}},
      // the following siblings at the start level, not their contents
      {"/r/a", kNames | xml::kSearchCurrentLevel, false, {"e", "f"}},
      // what follows the start's level, to the end of the document
      {"/r/a", kNames | xml::kSearchContinue, false, {"comment"}},
      {"/r/a/c", kNames | xml::kSearchChildItem | xml::kSearchContinue, false,
       {"d", "e", "@z", "f", "g", "comment"}},
      // started on an item: the following items of the node
      {"/r/a/@y", kNames | xml::kSearchChildItem | xml::kSearchCurrentLevel, false, {"b", "c", "d"}},
      // no position: the root element is tested first
      {nullptr, 0, false,
       {"r", "a", "@x", "@y", "b", "c", "d", "e", "@z", "f", "g", "comment"}},
      // backward, each step a walk of its own: first into the last child of
      // the node it starts from, else its last attribute, else a climb to
      // the preceding sibling of an ancestor at the start level
      {"/r/f", kNames | xml::kSearchChildItem | xml::kSearchCurrentLevel, true,
       {"g", "e", "@z", "a", "c", "d"}},
      {"/r/f", kNames | xml::kSearchCurrentLevel, true, {"e", "a"}},
  };
  NamedDocument doc(kTree);
  ASSERT_TRUE(doc.loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start ? c.start : "(none)") + " where " + std::to_string(c.where));
    doc.Position(c.start);
    EXPECT_EQ(doc.Walk(nullptr, c.where, 0, c.backward), c.expected);
  }
}

TEST_F(SearchTest, FindComparesNamesAndValuesDecodedFromUTF8) {
  struct Case {
    const char* text;
    int where;
    int options;
    const char* expected;  // label of the first match, "none" without one
  };
  const Case cases[] = {
      {"Liste", 0, 0, "Liste"},
      // options 16 alone compare exactly, ignoring case, accented letters too
      {"\xC3\xA9l\xC3\xA9ment", xml::kSearchTag, xml::kSearchIgnoreCase, "\xC3\x89l\xC3\xA9ment"},
      {"\xC3\xA9l\xC3\xA9ment", xml::kSearchTag, xml::kSearchExact, "none"},
      {"\xC3\x89l\xC3\xA9ment", xml::kSearchTag, xml::kSearchExact, "\xC3\x89l\xC3\xA9ment"},
      {"\xC3\x89L\xC3\x89", xml::kSearchTag, xml::kSearchStartWith | xml::kSearchIgnoreCase,
       "\xC3\x89l\xC3\xA9ment"},
      {"\xC3\x89L\xC3\x89", xml::kSearchTag, xml::kSearchStartWith, "none"},
      {"\xC3\x89l\xC3\xA9mentaire", xml::kSearchTag, xml::kSearchStartWith, "none"},
      // contains is always case-sensitive
      {"l\xC3\xA9m", xml::kSearchTag, xml::kSearchContains, "\xC3\x89l\xC3\xA9ment"},
      {"L\xC3\x89M", xml::kSearchTag, xml::kSearchContains | xml::kSearchIgnoreCase, "none"},
      {"", xml::kSearchTag, xml::kSearchContains, "Liste"},
      // a comment carries the name libxml2 gives it
      {"comment", xml::kSearchTag, xml::kSearchExact, "comment"},
      // prefixes count only with kSearchWithNamespace
      {"item", xml::kSearchTag, xml::kSearchExact, "item"},
      {"p:item", xml::kSearchTag, xml::kSearchExact, "none"},
      {"p:item", xml::kSearchTag, xml::kSearchExact | xml::kSearchWithNamespace, "item"},
      {"p:code", xml::kSearchAttribute, xml::kSearchExact | xml::kSearchWithNamespace, "@code"},
      // values: an attribute's value, an element's first text run, a CDATA
      // section's content (the element holding it has no text of its own)
      {"\xC3\x89T\xC3\x89", xml::kSearchValue, xml::kSearchIgnoreCase, "@nom"},
      {"\xC3\xA9" "cole", xml::kSearchValue, xml::kSearchIgnoreCase, "item"},
      {"brut", xml::kSearchValue, xml::kSearchExact, "#cdata"},
      {"abc", xml::kSearchValue, xml::kSearchExact, "w"},
      {"def", xml::kSearchValue, xml::kSearchExact, "none"},
      {"Caf\xC3\xA9", xml::kSearchTag | xml::kSearchValue, xml::kSearchExact, "\xC3\x89l\xC3\xA9ment"},
      // no text: the first candidate of a kind that the where bits test
      {nullptr, xml::kSearchAttribute, 0, "@nom"},
  };
  NamedDocument doc(
      "<Liste xmlns:p=\"urn:p\"><\xC3\x89l\xC3\xA9ment nom=\"\xC3\x89t\xC3\xA9\">Caf\xC3\xA9"
      "</\xC3\x89l\xC3\xA9ment><p:item p:code=\"X1\">\xC3\x89" "COLE</p:item><!--note-->"
      "<v><![CDATA[brut]]></v><w>abc<z/>def</w></Liste>");
  ASSERT_TRUE(doc.loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " where " + std::to_string(c.where) +
                 " options " + std::to_string(c.options));
    doc.Position(nullptr);
    Visits visits = doc.Walk(c.text, c.where, c.options);
    EXPECT_EQ(visits.empty() ? "none" : visits.front(), c.expected);
    EXPECT_EQ(doc->GetOut(), visits.empty() ? 1 : 0);
  }
}

TEST_F(SearchTest, FindStateAndCursor) {
  NamedDocument doc("<r><i k=\"1\"/><i k=\"2\"/><j/></r>");
  ASSERT_TRUE(doc.loaded());
  CXMLSearch& search = doc->GetCursorLocked().Search();

  // the defaults of where and options
  doc.Position(nullptr);
  ASSERT_EQ(doc->Find(u"r", 0, 0), 1);
  EXPECT_EQ(search.m_where, 51);
  EXPECT_EQ(search.m_options, 1);
  ASSERT_EQ(doc->Find(u"r", xml::kSearchTag, xml::kSearchIgnoreCase), 0);  // never the start itself
  EXPECT_EQ(search.m_where, xml::kSearchTag | xml::kSearchChildItem | xml::kSearchCurrentLevel);
  EXPECT_EQ(search.m_options, xml::kSearchExact | xml::kSearchIgnoreCase);
  doc->Find(u"x", xml::kSearchContinue, 0);
  EXPECT_EQ(search.m_where, xml::kSearchTag | xml::kSearchAttribute | xml::kSearchContinue);

  // an attribute match becomes the item of its element
  doc.Position("/r/i[2]");
  ASSERT_EQ(doc->Find(u"k", xml::kSearchAttribute, 0), 1);
  EXPECT_EQ(Label(doc->GetCursorLocked().Node()), "i");
  EXPECT_EQ(Label(doc->GetCursorLocked().Item()), "@k");
  xmlNodePtr second = doc->GetCursorLocked().Node()->GetRawNode();
  xmlChar* k = xmlGetProp(second, BAD_CAST "k");
  EXPECT_STREQ(reinterpret_cast<const char*>(k), "2");
  xmlFree(k);

  // without a match: out flag set, cursor kept, the search still runs
  doc.Position("/r/j");
  EXPECT_EQ(doc->Find(u"i", 0, 0), 0);
  EXPECT_EQ(doc->GetOut(), 1);
  EXPECT_EQ(doc.Current(), "j");
  EXPECT_EQ(search.m_active, 1);

  // cancelling ends the search and keeps the criteria bits
  doc->CancelSearch();
  EXPECT_EQ(search.m_active, 0);
  EXPECT_EQ(search.m_startNode, nullptr);
  EXPECT_EQ(search.m_text, nullptr);
  EXPECT_EQ(search.m_where, 51);
}

// Reads the stored value the way the host would.
struct HostValue {
  uint8_t code = 0;
  bool boolean = false;
  double number = 0;
  std::u16string text;
};

HostValue Read(CXValue& value) {
  HostValue out;
  out.code = value.Code();
  if (out.code == kHostTypeBoolean) {
    uint32_t b = 0;
    std::memcpy(&b, value.Storage()->Payload(), sizeof b);
    out.boolean = b != 0;
  } else if (out.code == kHostTypeDouble) {
    std::memcpy(&out.number, value.Storage()->Payload(), sizeof out.number);
  } else if (out.code == kHostTypeWideText) {
    const char16_t* text = nullptr;
    if (value.Storage()->GetText(&text) == 0 && text != nullptr) out.text = text;
  }
  return out;
}

const char kValues[] =
    "<r><i v=\"10\">a</i><i v=\"20\">b</i><i v=\"30\">\xC3\xA9t\xC3\xA9</i><n xmlns:q=\"urn:q\"/></r>";

TEST_F(SearchTest, ScalarResultsMatchLibxml2) {
  const char* expressions[] = {
      "count(//i)",         "sum(//i/@v) div 7",      "1 div 0",
      "0 div 0",            "max(//i/@v)",            "compare('a', 'b')",
      "//i[2]/@v > 15",     "boolean(//none)",        "equal(//i[3], 'ETE')",
      "start(//i[3], 'E')", "string(//i[3])",         "concat(//i[1], '-', //i[2])",
      "name(/*)",           "string(1 div 0)",        "''",
  };
  NamedDocument doc(kValues);
  ASSERT_TRUE(doc.loaded());
  xmlXPathContextPtr reference = xml::NewXPathContext(doc->GetDocumentObject()->GetXmlDoc());
  ASSERT_NE(reference, nullptr);
  for (const char* expression : expressions) {
    SCOPED_TRACE(expression);
    doc.Position("/r/i[2]");
    xmlNodePtr before = doc->GetCursorLocked().Node()->GetRawNode();
    ErrorRef err;
    std::u16string x = Wide(expression);
    ASSERT_EQ(doc->ExecuteXPath(x.c_str(), *err), 1);
    EXPECT_EQ(doc->GetOut(), 1);  // not positioned on a node
    EXPECT_EQ(doc->GetCursorLocked().Node()->GetRawNode(), before);
    CXValue value;
    ASSERT_EQ(doc->GetXPathResult(value, *err), 1);
    EXPECT_EQ(RaisedIdentifier(*err), 0u);
    HostValue got = Read(value);
    EXPECT_FALSE(value.IsNull());

    xmlXPathObjectPtr expected = xmlXPathEval(BAD_CAST expression, reference);
    ASSERT_NE(expected, nullptr);
    switch (expected->type) {
      case XPATH_BOOLEAN:
        EXPECT_EQ(got.code, kHostTypeBoolean);
        EXPECT_EQ(got.boolean, xmlXPathCastToBoolean(expected) != 0);
        break;
      case XPATH_NUMBER: {
        EXPECT_EQ(got.code, kHostTypeDouble);
        double n = xmlXPathCastToNumber(expected);
        if (std::isnan(n))
          EXPECT_TRUE(std::isnan(got.number));
        else
          EXPECT_EQ(got.number, n);
        break;
      }
      case XPATH_STRING: {
        EXPECT_EQ(got.code, kHostTypeWideText);
        xmlChar* s = xmlXPathCastToString(expected);
        EXPECT_EQ(got.text, Wide(reinterpret_cast<const char*>(s)));
        xmlFree(s);
        break;
      }
      default:
        ADD_FAILURE() << "unexpected type " << expected->type;
    }
    xmlXPathFreeObject(expected);
  }
  xmlXPathFreeContext(reference);
}

TEST_F(SearchTest, NodeSetResultsPlaceTheCursor) {
  struct Case {
    const char* expression;
    int answer;
    const char* node;  // expected cursor node and item
    const char* item;
  };
  const Case cases[] = {
      {"//i", 1, "i", "none"},
      {"//i[3]/text()", 1, "text", "none"},
      {"//i/@v", 1, "i", "@v"},  // a first attribute becomes its element's item
      {"/r", 1, "r", "none"},
      // a namespace entry never becomes the cursor
      {"//n/namespace::*", 0, "none", "none"},
  };
  NamedDocument doc(kValues);
  ASSERT_TRUE(doc.loaded());
  xmlXPathContextPtr reference = xml::NewXPathContext(doc->GetDocumentObject()->GetXmlDoc());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    doc->ClearCursor();
    ErrorRef err;
    std::u16string x = Wide(c.expression);
    EXPECT_EQ(doc->ExecuteXPath(x.c_str(), *err), c.answer);
    EXPECT_EQ(doc->GetOut(), c.answer ? 0 : 1);
    EXPECT_EQ(RaisedIdentifier(*err), 0u);
    const CXMLSearch& search = doc->GetCursorLocked().Search();
    EXPECT_EQ(search.m_xpathActive, 1);
    EXPECT_EQ(search.m_resultIndex, 0);
    if (c.answer) {
      xmlXPathObjectPtr expected = xmlXPathEval(BAD_CAST c.expression, reference);
      ASSERT_NE(expected, nullptr);
      xmlNodePtr first = expected->nodesetval->nodeTab[0];
      IXMLNode* current = doc->GetCursorLocked().Current();
      EXPECT_EQ(current->GetRawNode(), first);
      xmlXPathFreeObject(expected);
      EXPECT_EQ(Label(doc->GetCursorLocked().Node()), c.node);
      EXPECT_EQ(Label(doc->GetCursorLocked().Item()), c.item);
    } else {
      EXPECT_EQ(doc->GetCursorLocked().Node(), nullptr);
    }
    CXValue value;
    EXPECT_EQ(doc->GetXPathResult(value, *err), 0);
    EXPECT_EQ(RaisedIdentifier(*err), 40012u);
  }
  xmlXPathFreeContext(reference);
}

TEST_F(SearchTest, QueriesThatGiveNothing) {
  struct Case {
    const char* expression;
    DWORD error;  // of XMLExecuteXPath
  };
  const Case cases[] = {
      {"//none", 0},                // empty node set: no error
      {"//i[", 40010},              // syntax
      {"undefined-function()", 40010},
      {"//q:n", 40010},             // prefixes are not declared
      {"min('x')", 40010},          // the extension functions' own errors
      {"equal('a')", 40010},
  };
  NamedDocument doc(kValues);
  ASSERT_TRUE(doc.loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    doc.Position("/r/i[1]");
    ErrorRef err;
    std::u16string x = Wide(c.expression);
    EXPECT_EQ(doc->ExecuteXPath(x.c_str(), *err), 0);
    EXPECT_EQ(RaisedIdentifier(*err), c.error);
    EXPECT_EQ(doc->GetOut(), 1);
    EXPECT_EQ(doc.Current(), "i");
    EXPECT_EQ(doc->GetCursorLocked().Search().m_xpathActive, 0);
    ErrorRef result_err;
    CXValue value;
    EXPECT_EQ(doc->GetXPathResult(value, *result_err), 0);
    EXPECT_EQ(RaisedIdentifier(*result_err), 40011u);
  }
  // a new query frees the result of the previous one; XMLFind ends it too
  ErrorRef err;
  ASSERT_EQ(doc->ExecuteXPath(u"count(//i)", *err), 1);
  doc->Find(u"i", 0, 0);
  EXPECT_EQ(doc->GetCursorLocked().Search().m_xpathActive, 0);
  EXPECT_EQ(doc->GetCursorLocked().Search().m_xpathResult, nullptr);
}

}  // namespace

namespace {

TEST_F(SearchTest, NextAndPreviousContinueASearchUntilAMoveEndsIt) {
  NamedDocument doc("<r><i n=\"1\"/><j><i n=\"2\"/></j><i n=\"3\"/><k/></r>");
  ASSERT_TRUE(doc.loaded());
  ErrorRef err;
  auto n = [&doc]() {
    xmlChar* value = xmlGetProp(doc->GetCursorLocked().Node()->GetRawNode(), BAD_CAST "n");
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  };
  doc.Position(nullptr);
  ASSERT_EQ(doc->Find(u"i", xml::kSearchTag, 0), 1);
  EXPECT_EQ(n(), "1");
  ASSERT_EQ(doc->MoveNext(*err), 1);
  EXPECT_EQ(n(), "2");
  ASSERT_EQ(doc->MoveNext(*err), 1);
  EXPECT_EQ(n(), "3");
  EXPECT_EQ(doc->MoveNext(*err), 0);  // no further match: the cursor stays
  EXPECT_EQ(doc->GetOut(), 1);
  EXPECT_EQ(n(), "3");
  // XMLFirst ends the search: XMLNext goes to the next sibling again
  ASSERT_EQ(doc->MoveFirst(), 1);
  EXPECT_EQ(n(), "1");
  ASSERT_EQ(doc->MoveNext(*err), 1);
  EXPECT_EQ(doc.Current(), "j");
}

}  // namespace

namespace {

TEST_F(SearchTest, CopyTakesTheFindCriteriaButNotTheXPathResult) {
  NamedDocument doc("<r><i/><i/></r>");
  ASSERT_TRUE(doc.loaded());
  doc.Position("/r/i[1]");
  ASSERT_EQ(doc->Find(u"i", xml::kSearchTag, xml::kSearchIgnoreCase), 1);
  CXMLSearch& search = doc->GetCursorLocked().Search();
  auto* copy = new CXMLSearch;
  {
    xml::DocumentLock lock(*doc);
    copy->CopyFrom(search);
  }
  EXPECT_EQ(copy->m_active, 1);
  EXPECT_EQ(copy->m_startNode->GetRawNode(), search.m_startNode->GetRawNode());
  EXPECT_EQ(copy->m_where, search.m_where);
  EXPECT_EQ(copy->m_options, search.m_options);
  ASSERT_NE(copy->m_text, nullptr);
  EXPECT_NE(copy->m_text, search.m_text);  // a copy of its own
  EXPECT_STREQ(reinterpret_cast<const char*>(copy->m_text), "i");

  ErrorRef err;
  ASSERT_EQ(doc->ExecuteXPath(u"//i", *err), 1);
  copy->CopyFrom(search);  // the source now holds only an XPath result
  EXPECT_EQ(copy->m_active, 0);
  EXPECT_EQ(copy->m_xpathActive, 0);
  EXPECT_EQ(copy->m_xpathResult, nullptr);
  EXPECT_EQ(copy->m_text, nullptr);
  copy->DeletingDestructor(1);
}

}  // namespace

namespace {

TEST_F(SearchTest, OperationsWaitForTheDocumentLock) {
  NamedDocument doc("<r><i/></r>");
  ASSERT_TRUE(doc.loaded());
  ErrorRef err;
  ASSERT_EQ(doc->ExecuteXPath(u"count(//i)", *err), 1);
  const std::function<void(CXMLDocument&, CXError&)> operations[] = {
      [](CXMLDocument& d, CXError& e) {
        CXValue v;
        d.GetXPathResult(v, e);
      },
      [](CXMLDocument& d, CXError& e) { d.ExecuteXPath(u"//i", e); },
      [](CXMLDocument& d, CXError&) { d.Find(u"i", 0, 0); },
      [](CXMLDocument& d, CXError&) { d.CancelSearch(); },
  };
  for (const auto& operation : operations) {
    std::atomic<bool> done{false};
    doc->Lock();
    std::thread other([&] {
      operation(*doc, *err);
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done.load());  // still waiting while the lock is held
    doc->Unlock();
    other.join();
    EXPECT_TRUE(done.load());
  }
}

}  // namespace
