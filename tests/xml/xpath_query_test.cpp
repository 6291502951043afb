// The query objects of the document object's slot 35, called by slot number
// as another component calls them.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>

#include "dom/xml_node_registry.h"
#include "framework/value.h"
#include "support/xml_test_support.h"
#include "xml/xml_document.h"
#include "xml/xml_node.h"

namespace {

class XPathQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureProcessStringHeap();
    m_liveBefore = CXMLNodeRegistry::CountAll();
    m_doc = CreateXMLDocumentObject();
    ASSERT_NE(m_doc, nullptr);
    const std::u16string text = u"<a><b>1</b><b>2</b><b>caf\u00e9</b><c xmlns:p=\"urn:p\"/></a>";
    ASSERT_EQ(m_doc->LoadText(text.c_str(), 0, 0, static_cast<int>(text.size())), 1);
  }
  void TearDown() override {
    if (m_doc) m_doc->Destroy();
    EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_liveBefore);  // every node object given back
  }

  // Slot 35 of the document object, then the query's slots.
  void* Query(const char* expression) {
    return Slot<void*>(m_doc, 35, reinterpret_cast<const unsigned char*>(expression));
  }
  static IXMLNode* Node(void* query, int32_t index) { return Slot<IXMLNode*>(query, 2, index); }
  static int IsEmpty(void* query) { return Slot<int>(query, 3); }
  static int Count(void* query) { return Slot<int>(query, 4); }
  static int Value(void* query, CXValue* value) { return Slot<int>(query, 5, value); }
  static void Release(void* query) { Slot<int32_t>(query, 1); }
  static std::u16string Text(CXValue& value) {
    const char16_t* text = nullptr;
    value.Storage()->GetText(&text);
    return text != nullptr ? text : u"<null>";
  }
  static std::u16string NameOf(IXMLNode* node) {
    std::u16string name;
    for (const unsigned char* c = node->GetName(); c && *c; ++c) name.push_back(*c);
    return name;
  }

  IXMLDocument* m_doc = nullptr;
  int m_liveBefore = 0;
};

}  // namespace

TEST_F(XPathQuery, NodeSetsAndTheirNodes) {
  void* query = Query("/a/b");
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(IsEmpty(query), 0);
  EXPECT_EQ(Count(query), 3);
  IXMLNode* third = Node(query, 2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(NameOf(third), u"b");
  EXPECT_EQ(third->GetRawNode(), xmlDocGetRootElement(m_doc->GetXmlDoc())->children->next->next);
  third->Release();
  EXPECT_EQ(Node(query, 3), nullptr);
  EXPECT_EQ(Node(query, -1), nullptr);
  CXValue value;
  EXPECT_EQ(Value(query, &value), 0);
  Release(query);

  void* none = Query("/a/z");
  ASSERT_NE(none, nullptr);  // an empty set is still a query
  EXPECT_EQ(IsEmpty(none), 1);
  EXPECT_EQ(Count(none), 0);
  Release(none);

  // Namespace entries are counted but are no nodes of the document.
  void* spaces = Query("/a/c/namespace::*");
  ASSERT_NE(spaces, nullptr);
  EXPECT_EQ(Count(spaces), 2);  // p and the implicit xml
  EXPECT_EQ(Node(spaces, 0), nullptr);
  Release(spaces);

  EXPECT_EQ(Query("/a/["), nullptr);
  EXPECT_EQ(Query(nullptr), nullptr);
}

TEST_F(XPathQuery, ValuesOfOtherResults) {
  // Each result kind as the value a script receives: the number as a double,
  // the booleans, and the string as host text.
  struct Case {
    const char* expression;
    double number;       // checked when the text is empty
    std::u16string text;
  };
  const Case cases[] = {
      {"count(/a/b)", 3.0, u""},
      {"equal(/a/b[3], 'CAFE')", 1, u""},  // the component's own functions are there
      {"boolean(/a/z)", 0, u""},
      {"string(/a/b[3])", 0, u"caf\u00e9"},
  };
  for (const Case& c : cases) {
    void* query = Query(c.expression);
    ASSERT_NE(query, nullptr) << c.expression;
    EXPECT_EQ(IsEmpty(query), 1) << c.expression;
    EXPECT_EQ(Count(query), 0) << c.expression;
    CXValue value;
    EXPECT_EQ(Value(query, &value), 1) << c.expression;
    if (c.text.empty()) {
      double number = -1;
      uint32_t size = 0;
      value.Storage()->GetDataSize(&size);
      if (size == sizeof number) {
        value.Storage()->CopyData(&number);
      } else {
        int32_t truth = -1;
        value.GetInt32(&truth);
        number = truth;
      }
      EXPECT_EQ(number, c.number) << c.expression;
    } else {
      EXPECT_EQ(Text(value), c.text) << c.expression;
    }
    EXPECT_EQ(Value(query, nullptr), 0);
    Release(query);
  }
}

TEST_F(XPathQuery, ResultsNeverReachFreedNodes) {
  void* query = Query("/a/b");
  ASSERT_NE(query, nullptr);
  // The second b goes through a node object: its entry reads as null.
  IXMLNode* second = Node(query, 1);
  ASSERT_NE(second, nullptr);
  second->Remove();
  second->Release();
  EXPECT_EQ(Count(query), 3);
  EXPECT_EQ(Node(query, 1), nullptr);
  IXMLNode* first = Node(query, 0);
  ASSERT_NE(first, nullptr);
  first->Release();

  // A reload frees the whole tree: the query stays, empty of nodes.
  const std::u16string other = u"<x/>";
  ASSERT_EQ(m_doc->LoadText(other.c_str(), 0, 0, static_cast<int>(other.size())), 1);
  EXPECT_EQ(Node(query, 0), nullptr);
  EXPECT_EQ(Count(query), 0);

  // A query outliving its document is released safely.
  void* late = Query("//x");
  ASSERT_NE(late, nullptr);
  m_doc->Destroy();
  m_doc = nullptr;
  EXPECT_EQ(Node(late, 0), nullptr);
  Release(late);
  Release(query);
}
