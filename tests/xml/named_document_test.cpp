// A named document: loading (the empty-document rules), the queries on the
// current item, and the changes of its text and name.
#include <gtest/gtest.h>

#include <string>

#include "framework/string.h"
#include "framework/string_heap.h"
#include "named_document_support.h"
#include "support/xml_test_support.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::Position;
using named_document_test::ToAscii;

// CXString texts need the process string heap. A test that runs a host
// stand-in hands the process heap to the host, which takes it away again
// when it ends: each test starts with a heap of its own when none is left.
class StringHeapListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    // A heap that is already there, whether left by an earlier test or held by a host, is kept,
    // since texts may still live in it.
    if (!ProcessStringHeap()) CreateStringHeap(u"XMLT");
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    // A heap that the host owns is left for the host to take down; only the process's own one is
    // destroyed here.
    if (ProcessStringHeap() && !ProcessStringHeapIsHostOwned()) DestroyStringHeap();
  }
};
// Initializing this constant appends the listener before main starts the tests. The listener list
// takes ownership of the object, so nothing here deletes it.
const bool kHeapListenerAdded = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StringHeapListener);
  return true;
}();

struct LoadCase {
  const char16_t* text;
  int loaded;
  int empty;        // no root element (when loaded)
  // Rows that give only three values get 0 and are read strictly as XML.
  int options = 0;  // CXMLDocument::kLoadHTML: retry as HTML
};

TEST(NamedDocumentTest, LoadKeepsDocumentsWithoutRootOnlyWhenNothingElseIsWrong) {
  // The text "hello" stands here twice: it fails with options 0 and loads with kLoadHTML. The
  // comment inside the DOCTYPE holds a > and a lone quote, which must not be taken for the end of
  // the declaration or the start of a literal.
  const LoadCase cases[] = {
      {u"", 1, 1},
      {u"<?xml version=\"1.0\"?>", 1, 1},
      {u" \r\n\t ", 1, 1},
      {u"<!-- only a comment --><?pi x?>", 1, 1},
      {u"<!DOCTYPE a [<!ELEMENT a ANY><!-- > ' -->]>", 1, 1},
      {u"\xFEFF<?xml version=\"1.0\"?>", 1, 1},
      {u"<a/>", 1, 0},
      {u"\xFEFF<a>\xE9</a>", 1, 0},
      {u"  <!-- c --><a x=\"1\"/><?pi?>", 1, 0},
      {u"hello", 0, 0},
      {u"<?xml version=\"1.0\"?>hello", 0, 0},
      {u"<!-- c --> x", 0, 0},
      {u"<a/><b/>", 0, 0},
      {u"<a>", 0, 0},
      {u"<a></b>", 0, 0},
      // Only a text that is no XML document at all is read as HTML.
      {u"hello", 1, 0, CXMLDocument::kLoadHTML},
      {u"<p>one<p>two", 1, 0, CXMLDocument::kLoadHTML},
      {u"<?xml version=\"1.0\"?>", 1, 1, CXMLDocument::kLoadHTML},
  };
  for (const LoadCase& c : cases) {
    std::u16string text = c.text;
    // Each UTF-16 unit is cut to one char, so U+FEFF shows up garbled; that is enough for a trace
    // label.
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    OwnedDocument document;
    // The helper also moves to the root but answers only the load's result, so a document without
    // a root still gives 1 here.
    ASSERT_EQ(document.Load(text, c.options), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(document->IsEmpty(), c.empty);
      EXPECT_EQ(document->HasPosition(), c.empty ? 0 : 1);
      // The out flag comes from the helper's move to the root: 1 when there was no root to find, 0
      // when the cursor landed on it.
      EXPECT_EQ(document->GetOut(), c.empty);
    } else {
      EXPECT_EQ(document->GetDocumentObject()->HasDocument(), 0);
      EXPECT_EQ(document->HasPosition(), 0);
    }
  }
}

TEST(NamedDocumentTest, LoadReplacesTheTreeAndForgetsTheOldPosition) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<a><b/></a>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);
  // This calls the document's own Load, not the helper's, which would move to the root at once and
  // hide that the position was dropped. The 4 is the length of the text.
  ASSERT_EQ(document->Load(u"<c/>", 4, 0), 1);
  EXPECT_EQ(document->HasPosition(), 0);
  EXPECT_EQ(document->MoveRoot(), 1);
  EXPECT_EQ(Position(*document), "c -");
}

// The queries on the current item at each stop of a walk.
TEST(NamedDocumentTest, QueriesOnTheCurrentItem) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<p:r xmlns:p=\"urn:p\" at=\"v\">x<e/>y<![CDATA[cd]]><!--co--><k><![CDATA[only]]></k></p:r>"),
            1);
  struct Expected {
    const char* position;
    const char* name;
    const char* prefix;
    const char* uri;
    int type;
    const char* parent;
    const char* value;
  };
  // The text runs x and y are no stops of their own; x appears only as the value of r. The value
  // of k is empty although it has a CDATA section, whose text is given only when the section
  // itself is the item.
  const Expected stops[] = {
      {"r -", "r", "p", "urn:p", 1, "", "x"},
      {"r @at", "at", "", "", 2, "r", "v"},
      {"r e", "e", "", "", 1, "r", ""},
      {"r #cdata", "", "", "", 1, "r", "cd"},
      {"r #comment", "comment", "", "", 1, "r", ""},
      {"r k", "k", "", "", 1, "r", ""},
      {"k #cdata", "", "", "", 1, "k", "only"},
  };
  OwnedError err;
  for (int i = 0; i < static_cast<int>(sizeof stops / sizeof stops[0]); ++i) {
    const Expected& e = stops[i];
    // Stop 0 is where the load left the cursor. Stop 1 enters the items of r, and stop 6 goes from
    // the item k to its CDATA section, making k the node; the other stops are siblings.
    if (i == 1 || i == 6) {
      ASSERT_EQ(document->MoveChild(), 1);
    } else if (i > 1) {
      ASSERT_EQ(document->MoveNext(*err), 1);
    }
    SCOPED_TRACE(e.position);
    ASSERT_EQ(Position(*document), e.position);
    CXWString name, prefix, uri, parent, value;
    document->GetElementName(name);
    document->GetNamespacePrefix(prefix);
    document->GetNamespaceURI(uri);
    document->GetParentName(parent);
    document->GetItemValueW(value);
    // An empty name in the table means "not checked", as in the two CDATA rows.
    if (*e.name) {
      EXPECT_EQ(ToAscii(name), e.name);
    }
    EXPECT_EQ(ToAscii(prefix), e.prefix);
    EXPECT_EQ(ToAscii(uri), e.uri);
    EXPECT_EQ(document->GetElementType(), e.type);
    EXPECT_EQ(ToAscii(parent), e.parent);
    EXPECT_EQ(ToAscii(value), e.value);
  }
}

TEST(NamedDocumentTest, QueriesWithoutAPositionGiveNothing) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u""), 1);
  // The string is filled beforehand to tell a query that leaves it untouched from one that clears
  // it.
  CXWString name(u"kept");
  document->GetElementName(name);
  EXPECT_EQ(ToAscii(name), "kept");
  EXPECT_EQ(document->GetElementType(), -1);
  EXPECT_EQ(document->GetItemValueLocked(), nullptr);
  EXPECT_EQ(document->GetCurrentItem(), nullptr);
  EXPECT_EQ(document->Modify(CXString(u"v")), 0);
  EXPECT_EQ(document->Rename(u"n"), 0);
}

TEST(NamedDocumentTest, ModifyAndRenameChangeTheCurrentItem) {
  EnsureProcessStringHeap();
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r xmlns:q=\"urn:q\" a=\"1\">old<e/></r>"), 1);
  OwnedError err;
  // An element's first text run, then an attribute's value.
  EXPECT_EQ(document->Modify(CXString(u"n\xE9w")), 1);
  // libxml2 keeps the xmlns:q declaration apart from the attributes, so the first item is @a.
  ASSERT_EQ(document->MoveChild(), 1);
  // An empty text is a valid new value: the attribute stays and is dumped as q:b="".
  EXPECT_EQ(document->Modify(CXString()), 1);
  // A colon stays part of the name; the namespace is not touched.
  EXPECT_EQ(document->Rename(u"q:b"), 1);
  ASSERT_EQ(document->MoveNext(*err), 1);
  EXPECT_EQ(document->Rename(u"f"), 1);
  // This only drops the item, so the next Rename acts on r itself.
  EXPECT_EQ(document->MoveParent(*err), 1);
  EXPECT_EQ(document->Rename(u"s"), 1);

  CXString text;
  ASSERT_EQ(document->GetDocumentObject()->DumpToString(&text, 2, "UTF-8", 2, nullptr, nullptr), 1);
  // Data() may be null, and a string must not be built from a null pointer even with length 0.
  std::u16string dumped(text.Data() ? text.Data() : u"", text.Length());
  // The expected text stops after the n, so the check does not depend on how the accented letter
  // is written out.
  EXPECT_NE(dumped.find(u"<s xmlns:q=\"urn:q\" q:b=\"\">n"), std::u16string::npos) << std::string(dumped.begin(), dumped.end());
  EXPECT_NE(dumped.find(u"<f/>"), std::u16string::npos);
  {
    xml::DocumentLock lock(*document);
    // Declared after the lock, the reference is given back before the lock is released.
    xml::NodeRef root = document->GetRootLocked();
    ASSERT_NE(root.Get(), nullptr);
    IXMLAttribute* attribute = root->GetFirstAttribute();
    ASSERT_NE(attribute, nullptr);
    // The dump alone cannot tell a real prefix from a colon in the name; the null prefix shows it
    // is the latter.
    EXPECT_EQ(attribute->GetNamespacePrefix(), nullptr);
    attribute->Release();
  }
}

}  // namespace

namespace {

// In libxml2 the child of an entity reference node is the entity's declaration, so a change that
// followed it would alter the entity for each place that uses it.
TEST(NamedDocumentTest, ModifyOnAnEntityReferenceLeavesTheDeclarationAlone) {
  EnsureProcessStringHeap();
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<!DOCTYPE r [<!ENTITY e \"v\"><!--c--><?p x?>]><r>&e;</r>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);
  EXPECT_EQ(named_document_test::Position(*document), "r e");
  // The refusal is answered with 0, and the dump below must show both the declaration and the
  // reference as they were loaded.
  EXPECT_EQ(document->Modify(CXString(u"w")), 0);
  CXString text;
  ASSERT_EQ(document->GetDocumentObject()->DumpToString(&text, 0, "UTF-8", 2, nullptr, nullptr), 1);
  std::u16string dumped(text.Data() ? text.Data() : u"", text.Length());
  EXPECT_NE(dumped.find(u"<!ENTITY e \"v\">"), std::u16string::npos) << std::string(dumped.begin(), dumped.end());
  EXPECT_NE(dumped.find(u"<r>&e;</r>"), std::u16string::npos) << std::string(dumped.begin(), dumped.end());
}

}  // namespace
