// Tree edits of a named document seen from inside: the text they leave
// (checked by a second XML parser), namespaces of new nodes, what happens to
// cursors, searches, XPath results and saved positions over freed nodes, and
// the edits that are refused. Every node object goes with its document.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/buffer.h"
#include "framework/string.h"
#include "named_document_support.h"
#include "document/saved_position_table.h"
#include "support/well_formed.h"
#include "support/xml_test_support.h"
#include "dom/xml_node_registry.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::Position;
using named_document_test::ToAscii;

class TreeEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureProcessStringHeap();
    m_liveBefore = CXMLNodeRegistry::CountAll();
  }
  // Every node object the edits made has gone with its document.
  void TearDown() override { EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_liveBefore); }

  // The document's text without declaration; it must be well-formed.
  static std::string Text(OwnedDocument& document) {
    CXString text;
    EXPECT_EQ(document->GetDocumentObject()->DumpToString(&text, 2, "UTF-16", 3, nullptr, nullptr), 1);
    std::u16string dumped(text.Data() ? text.Data() : u"", text.Length());
    std::string why;
    EXPECT_TRUE(IsWellFormedXML(dumped, &why)) << why;
    std::string out;
    for (char16_t c : dumped) {
      if (c != u'\n') out += static_cast<char>(c < 128 ? c : '?');
    }
    return out;
  }

  static std::string Uri(CXMLDocument& document) {
    CXWString uri;
    document.GetNamespaceURI(uri);
    return ToAscii(uri);
  }

  int m_liveBefore = 0;
};

struct EditCase {
  const char16_t* text;
  std::function<void(CXMLDocument&, CXError&)> edit;
  const char* expected;  // the document's text afterwards
  const char* uri;       // the current item's namespace afterwards
};

TEST_F(TreeEditTest, NewNodesTakeTheirNamespacesAndLeaveWellFormedText) {
  const EditCase cases[] = {
      // A declared prefix: that namespace and the local name.
      {u"<r xmlns:p=\"urn:p\"/>", [](CXMLDocument& d, CXError&) { d.AddChild(u"p:x", u"", 1); },
       "<r xmlns:p=\"urn:p\"><p:x/></r>", "urn:p"},
      // An undeclared prefix: the whole text is the name.
      {u"<r/>", [](CXMLDocument& d, CXError&) { d.AddChild(u"p:x", u"", 1); }, "<r><p:x/></r>", ""},
      // The default namespace in scope, for a child and for its new sibling.
      {u"<r xmlns=\"urn:d\"/>", [](CXMLDocument& d, CXError&) { d.AddChild(u"x", u"", 1); },
       "<r xmlns=\"urn:d\"><x/></r>", "urn:d"},
      {u"<r xmlns=\"urn:d\"><x/></r>",
       [](CXMLDocument& d, CXError& e) {
         d.MoveChild();
         d.InsertElement(u"y", u"", 2, 1);
       },
       "<r xmlns=\"urn:d\"><x/><y/></r>", "urn:d"},
      // A prefix declared by XMLAddAttribute serves the next child.
      {u"<r/>",
       [](CXMLDocument& d, CXError&) {
         d.AddAttribute(u"xmlns:p", u"urn:p", 0);
         d.AddChild(u"p:x", u"", 1);
       },
       "<r xmlns:p=\"urn:p\"><p:x/></r>", "urn:p"},
      // A default declaration: the element is written without its prefix.
      {u"<p:r xmlns:p=\"urn:p\"/>",
       [](CXMLDocument& d, CXError&) { d.AddAttribute(u"xmlns", u"urn:d", 0); },
       "<r xmlns:p=\"urn:p\" xmlns=\"urn:d\"/>", ""},
      // A prefixed attribute.
      {u"<r xmlns:p=\"urn:p\"/>",
       [](CXMLDocument& d, CXError&) { d.AddAttribute(u"p:a", u"1", 1); },
       "<r xmlns:p=\"urn:p\" p:a=\"1\"/>", "urn:p"},
  };
  for (const EditCase& c : cases) {
    OwnedDocument document;
    ASSERT_EQ(document.Load(c.text), 1);
    OwnedError err;
    c.edit(*document, *err);
    EXPECT_EQ(Text(document), c.expected) << c.expected;
    EXPECT_EQ(Uri(*document), c.uri) << c.expected;
  }
}

TEST_F(TreeEditTest, ContentResolvesReferencesAndAttributesKeepTheirText) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r/>"), 1);
  ASSERT_EQ(document->AddAttribute(u"a", u"x &amp; <y> & \"z\"", 0), 1);
  ASSERT_EQ(document->AddChild(u"v", u"a &amp; b &#233; R&D &lt;", 1), 1);
  CXWString value;
  document->GetItemValueW(value);
  EXPECT_EQ(std::u16string(value.GetText()), u"a & b \u00e9 R&D <");
  EXPECT_EQ(Text(document),
            "<r a=\"x &amp;amp; &lt;y&gt; &amp; &quot;z&quot;\"><v>a &amp; b ? R&amp;D &lt;</v></r>");
}

TEST_F(TreeEditTest, AnElementNeverHoldsTwoAttributesOfOneName) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"1\" b=\"2\"/>"), 1);
  OwnedError err;
  // XMLAddAttribute gives the attribute its new value in its place.
  EXPECT_EQ(document->AddAttribute(u"a", u"3", 1), 1);
  EXPECT_EQ(Position(*document), "r @a");
  // XMLInsertElement beside b with the name a: the new one replaces it.
  ASSERT_EQ(document->MoveLast(), 1);
  EXPECT_EQ(Position(*document), "r @b");
  EXPECT_EQ(document->InsertElement(u"a", u"4", 2, 0), 1);
  EXPECT_EQ(Text(document), "<r b=\"2\" a=\"4\"/>");
  // Beside the attribute of that name itself: it is replaced, and the cursor
  // keeps its element.
  ASSERT_EQ(document->MoveLast(), 1);
  EXPECT_EQ(document->InsertElement(u"a", u"5", 1, 0), 1);
  EXPECT_EQ(Position(*document), "r -");
  EXPECT_EQ(Text(document), "<r b=\"2\" a=\"5\"/>");
}

// A node freed by an edit leaves no object, search or XPath result over it.
TEST_F(TreeEditTest, FreedAttributesLeaveNothingBehindThatReadsThem) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"1\" b=\"2\"/>"), 1);
  OwnedError err;
  // An XPath result over both attributes, the cursor on b, a position saved
  // on a.
  ASSERT_EQ(document->ExecuteXPath(u"//@*", *err), 1);
  const int on_a = document->SavePosition();
  ASSERT_EQ(document->MoveNext(*err), 1);
  EXPECT_EQ(Position(*document), "@b -");
  // The new attribute a beside b frees the old one.
  ASSERT_EQ(document->InsertElement(u"a", u"9", 2, 0), 1);
  {
    xml::DocumentLock lock(*document);
    EXPECT_EQ(document->GetCursorLocked().Search().m_xpathActive, 0);
  }
  // XMLPrevious no longer steps back onto the freed attribute.
  EXPECT_EQ(document->MovePrevious(*err), 0);
  EXPECT_EQ(document->RestorePosition(on_a, CXMLDocument::kRestoreKeep, *err), 0);
  EXPECT_EQ(err->GetIdentifier(), 40009u);

  // A search that started on an attribute ends when that attribute goes.
  err->Reset();
  ASSERT_EQ(document->MoveRoot(), 1);
  ASSERT_EQ(document->MoveChild(), 1);
  EXPECT_EQ(Position(*document), "r @b");
  ASSERT_EQ(document->Find(u"a", 0, 0), 1);
  EXPECT_EQ(document->InsertElement(u"b", u"7", 2, 0), 1);
  {
    xml::DocumentLock lock(*document);
    EXPECT_EQ(document->GetCursorLocked().Search().m_active, 0);
  }
  EXPECT_EQ(Text(document), "<r a=\"9\" b=\"7\"/>");
}

// A saved search whose start was deleted does not come back with the
// position; the position alone still does.
TEST_F(TreeEditTest, ASavedSearchWhoseStartWasDeletedDoesNotComeBack) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><a/><b/></r>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);
  ASSERT_EQ(document->Find(u"b", 0, 0), 1);  // starts on a, finds its sibling b
  EXPECT_EQ(Position(*document), "b -");
  const int saved = document->SavePosition();
  document->CancelSearch();
  ASSERT_EQ(document->MovePrevious(*err), 1);
  ASSERT_EQ(document->Delete(), 1);
  EXPECT_EQ(document->RestorePosition(
                saved, CXMLDocument::kRestoreKeep | CXMLDocument::kRestoreFilter, *err),
            0);
  EXPECT_EQ(err->GetIdentifier(), 40009u);
  err->Reset();
  EXPECT_EQ(document->RestorePosition(saved, 4, *err), 1);
  EXPECT_EQ(Position(*document), "b -");
}

TEST_F(TreeEditTest, DeleteFreesExactlyTheItemAndNeverTheDocument) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><a><x/></a><b/><c/></r>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);
  const int inside = [&] {
    document->MoveChild();
    int n = document->SavePosition();
    document->MoveParent(*err);
    return n;
  }();
  ASSERT_EQ(document->MoveNext(*err), 1);
  ASSERT_EQ(document->MovePrevious(*err), 1);
  EXPECT_EQ(Position(*document), "a -");
  EXPECT_EQ(document->Delete(), 1);
  EXPECT_EQ(Position(*document), "r -");
  EXPECT_EQ(Text(document), "<r><b/><c/></r>");
  EXPECT_EQ(document->RestorePosition(inside, 4, *err), 0);
  EXPECT_EQ(err->GetIdentifier(), 40009u);

  // The document node answers 0 and stays whole.
  ASSERT_EQ(document->ExecuteXPath(u"/", *err), 1);
  EXPECT_EQ(Position(*document), "#document -");
  EXPECT_EQ(document->Delete(), 0);
  EXPECT_EQ(Text(document), "<r><b/><c/></r>");
}

// Edits the library or the tree's rules refuse answer 0 and change nothing.
TEST_F(TreeEditTest, RefusedEditsAnswerZeroAndChangeNothing) {
  struct Refused {
    const char16_t* xpath;  // where the cursor goes first (null: the root)
    std::function<int(CXMLDocument&, CXError&)> edit;
  };
  CXBuffer bytes;
  bytes.Assign(reinterpret_cast<const BYTE*>("x"), 1);
  const Refused cases[] = {
      {u"//text()", [](CXMLDocument& d, CXError&) { return d.AddChild(u"x", u"", 0); }},
      {u"//comment()", [](CXMLDocument& d, CXError&) { return d.AddChild(u"x", u"", 0); }},
      {u"//comment()", [](CXMLDocument& d, CXError&) { return d.AddAttribute(u"x", u"", 0); }},
      {u"//text()", [&](CXMLDocument& d, CXError&) { return d.AddCDataChild(bytes); }},
      // No second top-level element, beside the root or under the document.
      {nullptr, [](CXMLDocument& d, CXError& e) { return d.InsertElement(u"x", u"", 1, 0); }},
      {nullptr, [](CXMLDocument& d, CXError& e) { return d.InsertElement(u"x", u"", 2, 0); }},
      {u"/", [](CXMLDocument& d, CXError&) { return d.AddChild(u"x", u"", 0); }},
      {u"/", [](CXMLDocument& d, CXError&) { return d.AddAttribute(u"x", u"", 0); }},
      // A declaration of a prefix the element already declares.
      {nullptr, [](CXMLDocument& d, CXError&) { return d.AddAttribute(u"xmlns:p", u"urn:q", 0); }},
  };
  const char* before = "<r xmlns:p=\"urn:p\">t<!--c--></r>";
  for (const Refused& c : cases) {
    OwnedDocument document;
    ASSERT_EQ(document.Load(u"<r xmlns:p=\"urn:p\">t<!--c--></r>"), 1);
    OwnedError err;
    if (c.xpath) {
      ASSERT_EQ(document->ExecuteXPath(c.xpath, *err), 1);
    }
    const std::string position = Position(*document);
    EXPECT_EQ(c.edit(*document, *err), 0) << position;
    EXPECT_EQ(Text(document), before) << position;
    EXPECT_EQ(Position(*document), position);
  }
}

TEST_F(TreeEditTest, ANewRootKeepsTheTopLevelNodesBeforeIt) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<!--c--><?pi x?>"), 1);
  ASSERT_EQ(document->HasPosition(), 0);
  EXPECT_EQ(document->AddChild(u"r", u"R&D", 0), 1);
  EXPECT_EQ(Position(*document), "r -");
  EXPECT_EQ(Text(document), "<!--c--><?pi x?><r>R&amp;D</r>");
  // A root exists now: without a position nothing more is added.
  document->ClearCursor();
  EXPECT_EQ(document->AddChild(u"s", u"", 0), 0);
  OwnedError err;
  EXPECT_EQ(document->InsertElement(u"s", u"", 2, 0), 0);
}

TEST_F(TreeEditTest, CDataSectionsHoldTheBytesAsGiven) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"1\"/>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);  // the attribute: its element takes the section
  CXBuffer bytes;
  const char text[] = "x < y & ]] \xE2\x82\xAC";
  bytes.Assign(reinterpret_cast<const BYTE*>(text), sizeof text - 1);
  EXPECT_EQ(document->AddCDataChild(bytes), 1);
  EXPECT_EQ(Position(*document), "r @a");
  EXPECT_EQ(Text(document), "<r a=\"1\"><![CDATA[x < y & ]] ?]]></r>");
}

TEST(PositionTableTest, NumbersAreReusedAndTheTableGrowsByItsStep) {
  CXMLPositionTable table(5);
  CXMLCursor* marks[6] = {};
  for (int i = 0; i < 6; ++i) {
    marks[i] = reinterpret_cast<CXMLCursor*>(static_cast<uintptr_t>(0x100 + i));
    EXPECT_EQ(table.Add(marks[i]), i);
    EXPECT_EQ(table.Capacity(), i < 5 ? 5u : 10u);
  }
  EXPECT_EQ(table.At(5), marks[5]);
  // The most recently freed number comes back first; other numbers are
  // ignored.
  table.Free(1);
  table.Free(3);
  for (int ignored : {-1, 3, 6, 99}) table.Free(ignored);
  EXPECT_EQ(table.LiveCount(), 4u);
  EXPECT_EQ(table.At(3), nullptr);
  EXPECT_EQ(table.Add(marks[0]), 3);
  EXPECT_EQ(table.Add(marks[0]), 1);
  EXPECT_EQ(table.Add(marks[0]), 6);
  EXPECT_EQ(table.LiveCount(), 7u);
  table.Clear();
  EXPECT_EQ(table.Capacity(), 0u);
  EXPECT_EQ(table.At(0), nullptr);
  EXPECT_EQ(table.Add(marks[0]), 0);
}

}  // namespace

namespace {

// Deleting the DTD leaves the references to its entities in the tree (they
// are written as they were) without a link to the freed declarations.
TEST_F(TreeEditTest, DeletingTheDtdLeavesEntityReferencesWithoutTheirDeclarations) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<!DOCTYPE r [<!ENTITY e \"v\"><!ENTITY f \"&e;w\">]><r a=\"&e;\">&e;<s>&f;</s></r>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MovePrevious(*err), 1);
  EXPECT_EQ(Position(*document), "#dtd -");
  ASSERT_EQ(document->Delete(), 1);
  ASSERT_EQ(document->MoveRoot(), 1);
  ASSERT_EQ(document->MoveChild(), 1);  // the attribute
  ASSERT_EQ(document->MoveNext(*err), 1);   // the reference
  EXPECT_EQ(Position(*document), "r e");
  EXPECT_EQ(document->MoveChild(), 0);
  EXPECT_EQ(document->GetItemValueLocked(), nullptr);
  ASSERT_EQ(document->MoveNext(*err), 1);
  ASSERT_EQ(document->MoveChild(), 1);
  EXPECT_EQ(Position(*document), "s f");
  EXPECT_EQ(document->MoveChild(), 0);
  ASSERT_EQ(document->MoveRoot(), 1);
  EXPECT_EQ(document->Find(u"zz", 0, 0), 0);
  CXString text;
  ASSERT_EQ(document->GetDocumentObject()->DumpToString(&text, 2, "UTF-16", 3, nullptr, nullptr), 1);
  const std::u16string dumped(text.Data() ? text.Data() : u"", text.Length());
  EXPECT_NE(dumped.find(u"<r a=\"&e;\">&e;<s>&f;</s></r>"), std::u16string::npos);
}

}  // namespace
