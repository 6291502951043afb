// XMLData's reads: the value of the current item, and an attribute of the
// current element by name, which must neither reach attributes lower in the
// tree nor disturb the position, a running search or a held XPath result.
#include <gtest/gtest.h>
#include <libxml/xpath.h>

#include <memory>
#include <string>

#include "named_document_support.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::Position;
using named_document_test::ToAscii;

constexpr int kExact = 1;
constexpr int kIgnoreCase = 16;

const char16_t kTree[] =
    u"<r a=\"ra\"><e x=\"1\" Y=\"2\">x<f/>y</e><g><h only=\"deep\"/></g><k><![CDATA[cd]]></k></r>";

std::string Data(CXMLDocument& document, const WCHAR* attribute, int options, DWORD* error) {
  OwnedError err;
  CXWString value;
  document.GetDataW(attribute, options, *err, value);
  *error = err->GetLevel() == 1 ? 0 : 1;
  return ToAscii(value);
}

TEST(NamedDocumentDataTest, ReadsTheCurrentItemOrAnAttributeOfTheCurrentElement) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(kTree), 1);
  OwnedError err;
  struct Case {
    const char* moves;  // from the root: c XMLChild, n XMLNext
    const WCHAR* attribute;
    int options;
    const char* value;
    DWORD error;
  };
  const Case cases[] = {
      {"", nullptr, kExact, "", 0},  // root: no text child of its own
      {"", u"", kExact, "", 0},
      {"", u"a", kExact, "ra", 0},
      {"", u"x", kExact, "", 1},     // an attribute of a child only
      {"", u"only", kExact, "", 1},  // exists lower in the tree
      {"c", nullptr, kExact, "ra", 0},  // the attribute item itself
      {"c", u"a", kExact, "ra", 0},     // its element's attributes, itself included
      {"cn", nullptr, kExact, "x", 0},  // e: its first text run
      {"cn", u"x", kExact, "1", 0},
      {"cn", u"y", kExact, "", 1},
      {"cn", u"y", kExact | kIgnoreCase, "2", 0},
      {"cnc", u"x", kExact, "1", 0},  // (e, @x)
      {"cnc", u"Y", kExact, "2", 0},
      {"cnc", u"a", kExact, "", 1},
      {"cnn", u"only", kExact, "", 1},
      {"cnnn", nullptr, kExact, "", 0},  // k: only a CDATA section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moves) + " " + (c.attribute ? ToAscii(CXWString(c.attribute)) : "null"));
    ASSERT_EQ(document->MoveRoot(), 1);
    for (const char* m = c.moves; *m; ++m) {
      ASSERT_EQ(*m == 'c' ? document->MoveChild() : document->MoveNext(*err), 1);
    }
    std::string before = Position(*document);
    DWORD error = 0;
    EXPECT_EQ(Data(*document, c.attribute, c.options, &error), c.value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(Position(*document), before);
  }
  // On the CDATA section itself, its text.
  ASSERT_EQ(document->MoveChild(), 1);
  DWORD error = 0;
  EXPECT_EQ(Data(*document, nullptr, kExact, &error), "cd");
}

TEST(NamedDocumentDataTest, TheDtdHasNoAttributes) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<!DOCTYPE r [<!ELEMENT r ANY>]><r a=\"1\"/>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveFirst(), 1);
  ASSERT_EQ(Position(*document), "#dtd -");
  DWORD error = 0;
  EXPECT_EQ(Data(*document, u"a", kExact, &error), "");
  EXPECT_EQ(error, 1u);
}

TEST(NamedDocumentDataTest, AnAttributeReadLeavesSearchAndXPathAsTheyWere) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(kTree), 1);
  OwnedError err;
  ASSERT_EQ(document->Find(u"e", 51, kExact), 1);
  ASSERT_EQ(Position(*document), "e -");
  DWORD error = 0;
  EXPECT_EQ(Data(*document, u"x", kExact, &error), "1");
  EXPECT_EQ(Data(*document, u"only", kExact, &error), "");
  {
    xml::DocumentLock lock(*document);
    const CXMLSearch& search = document->GetCursorLocked().Search();
    EXPECT_EQ(search.m_active, 1);
    ASSERT_NE(search.m_text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(search.m_text)), "e");
  }

  // A held XPath result survives, and stepping goes on from where it was.
  // The search borrows its context: this test owns the one it makes.
  std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> context(
      xmlXPathNewContext(document->GetDocumentObject()->GetXmlDoc()), &xmlXPathFreeContext);
  {
    xml::DocumentLock lock(*document);
    CXMLSearch& search = document->GetCursorLocked().Search();
    search.Reset();
    search.m_xpathContext = context.get();
    search.m_xpathResult = xmlXPathEval(reinterpret_cast<const xmlChar*>("/r/*"), search.m_xpathContext);
    search.m_xpathActive = 1;
    search.m_resultIndex = 0;
  }
  xmlXPathObjectPtr held = document->GetCursorLocked().Search().m_xpathResult;
  EXPECT_EQ(Data(*document, u"x", kExact, &error), "1");
  EXPECT_EQ(document->GetCursorLocked().Search().m_xpathResult, held);
  EXPECT_EQ(document->GetCursorLocked().Search().m_resultIndex, 0);
  EXPECT_EQ(document->MoveNext(*err), 1);
  EXPECT_EQ(Position(*document), "g -");
}

}  // namespace
