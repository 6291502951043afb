// Path operations, the child test and the location path of a named document,
// inside the component: what the script functions cannot show, the node
// objects left alive among them.
#include <gtest/gtest.h>

#include "document/document.h"
#include "named_document_support.h"
#include "dom/xml_node_registry.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::Position;
using named_document_test::ToAscii;

// Counts the node objects alive in the whole process around each test. The documents and errors
// are locals of the test body, destroyed before TearDown runs, so an object still counted there
// was left behind.
class PathAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveBefore = CXMLNodeRegistry::CountAll(); }
  void TearDown() override { EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_liveBefore); }

  int m_liveBefore = 0;
};

// Reads, writes (found and created), failing writes and built texts hold no
// node object beyond the cursor's.
TEST_F(PathAccessTest, OperationsLeaveNoNodeObjects) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"1\"><x>1</x><x>2</x><!--c--></r>"), 1);
  OwnedError err;
  xmlDocPtr doc = document->GetDocumentObject()->GetXmlDoc();
  // Taken before the first path operation, as the baseline for the count at the end.
  const int held = CXMLNodeRegistry::CountFor(doc);  // the cursor's root

  CXWString value;
  document->ReadPath(u"x[2]", *err, value);
  EXPECT_EQ(ToAscii(value), "2");
  // Two x elements exist, so x[3] is the next free place and is created along with y and k. That
  // makes three, so x[9] below lies past the next place and is refused.
  EXPECT_EQ(document->WritePath(u"/r/x[3]/y/@k", CXString(u"v"), *err), 1);
  EXPECT_EQ(document->WritePath(u"@a", CXString(u"2"), *err), 1);
  EXPECT_EQ(document->WritePath(u"x[9]", CXString(u"v"), *err), 0);
  EXPECT_EQ(err->GetIdentifier(), 40017u);
  // Clears the expected 40017, so that the level check at the end sees only later errors.
  err->Reset();
  EXPECT_EQ(document->ExecuteXPath(u"/r/comment()", *err), 1);
  CXString text;
  // With 3 the current item is written alone and without a declaration.
  document->BuildString(text, 3, 0, *err);
  EXPECT_EQ(CXWString(text.Data(), static_cast<int>(text.Length())).GetText(),
            std::u16string(u"<!--c-->\n"));
  // The query left the cursor on the comment; the baseline was counted with it on the root.
  document->MoveRoot();
  EXPECT_EQ(Position(*document), "r -");
  EXPECT_EQ(CXMLNodeRegistry::CountFor(doc), held);
  EXPECT_EQ(err->GetLevel(), kErrorLevelNone);
}

TEST_F(PathAccessTest, ChildExists) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><t>only text</t><e k=\"1\"/><c><!--x--></c></r>"), 1);
  OwnedError err;
  // Type 1 passes over text but counts a comment: t answers 0, c answers 1. Type 2 looks at
  // attributes, which e has and c lacks.
  struct Row {
    const char16_t* query;
    int type;
    int answer;
  } rows[] = {{u"/r/t", 1, 0}, {u"/r/t", 3, 0},  {u"/r/e", 2, 1}, {u"/r/e", 1, 0},
              {u"/r/c", 1, 1}, {u"/r/c", 2, 0},  {u"/r", 1, 1},   {u"/r/e/@k", 3, 0}};
  for (const Row& row : rows) {
    ASSERT_EQ(document->ExecuteXPath(row.query, *err), 1);
    EXPECT_EQ(document->ChildExists(row.type, *err), row.answer)
        << ToAscii(CXWString(row.query)) << " " << row.type;
  }
  // A missing child also answers 0, so the identifier is what shows the type was refused.
  EXPECT_EQ(document->ChildExists(4, *err), 0);
  EXPECT_EQ(err->GetIdentifier(), 40014u);
}

TEST_F(PathAccessTest, LocationPathOfTheCurrentItem) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><a/><a id=\"2\"/><b/></r>"), 1);
  OwnedError err;
  CXWString path;
  ASSERT_EQ(document->ExecuteXPath(u"/r/a[2]/@id", *err), 1);
  EXPECT_EQ(document->GetPath(path), 1);
  // The attribute follows its element without a slash, unlike in the query. The a carries its
  // index among two; the lone b below has none.
  EXPECT_EQ(ToAscii(path), "/r/a[2]@id");
  ASSERT_EQ(document->ExecuteXPath(u"/r/b", *err), 1);
  document->GetPath(path);
  EXPECT_EQ(ToAscii(path), "/r/b");

  OwnedDocument empty;
  ASSERT_EQ(empty.Load(u""), 1);
  // Filled beforehand, so that the zero length shows GetPath empties it even when it answers 0.
  path = u"stale";
  EXPECT_EQ(empty->GetPath(path), 0);
  EXPECT_EQ(path.GetLength(), 0);
}

}  // namespace
