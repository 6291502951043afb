// The cursor moves of a named document: the walk orders over attributes,
// children and siblings, what each move does on attributes, text, comments,
// CDATA sections and the document node, the out flag, and the moves
// without a position.
#include <gtest/gtest.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dom/xml_node_registry.h"
#include "named_document_support.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::Position;

enum Move { kFirst, kPrevious, kNext, kLast, kChild, kParent, kRoot };

int RunMove(CXMLDocument& document, Move move, CXError& err) {
  switch (move) {
    case kFirst: return document.MoveFirst();
    case kPrevious: return document.MovePrevious(err);
    case kNext: return document.MoveNext(err);
    case kLast: return document.MoveLast();
    case kChild: return document.MoveChild();
    case kParent: return document.MoveParent(err);
    case kRoot: return document.MoveRoot();
  }
  return -1;
}

const char* MoveName(Move move) {
  static const char* const names[] = {"first", "previous", "next", "last", "child", "parent", "root"};
  return names[move];
}

struct Step {
  Move move;
  int answer;
  const char* position;  // "node item" after the move
};

// Runs the steps one after the other; each must give its answer and
// position, and the out flag must be the opposite of the answer.
void Walk(CXMLDocument& document, const std::vector<Step>& steps) {
  int index = 0;
  for (const Step& step : steps) {
    OwnedError err;
    SCOPED_TRACE("step " + std::to_string(index++) + " " + MoveName(step.move));
    EXPECT_EQ(RunMove(document, step.move, *err), step.answer);
    EXPECT_EQ(Position(document), step.position);
    EXPECT_EQ(document.GetOut(), step.answer ? 0 : 1);
  }
}

// A comment before the root, a processing instruction after it; the root has
// two attributes and, between text runs, the elements x and y, a comment and
// a CDATA section; y has an attribute and a child z.
const char16_t kTree[] =
    u"<!-- lead --><root a=\"1\" b=\"2\">text<x/>  <y k=\"v\"><z/></y><!-- c -->"
    u"<![CDATA[d]]></root><?pi tail?>";

TEST(NavigationTest, WalksItemsAndSiblingsInOrder) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(kTree), 1);
  ASSERT_EQ(Position(*document), "root -");
  Walk(*document, {
      // the items of root: attributes, then the children that are not text
      {kChild, 1, "root @a"},
      {kNext, 1, "root @b"},
      {kNext, 1, "root x"},
      {kNext, 1, "root y"},
      {kNext, 1, "root #comment"},
      {kNext, 1, "root #cdata"},
      {kNext, 0, "root #cdata"},
      {kPrevious, 1, "root #comment"},
      {kLast, 1, "root #cdata"},
      {kFirst, 1, "root @a"},
      {kPrevious, 0, "root @a"},
      // backwards from the children into the attributes
      {kLast, 1, "root #cdata"},
      {kPrevious, 1, "root #comment"},
      {kPrevious, 1, "root y"},
      {kPrevious, 1, "root x"},
      {kPrevious, 1, "root @b"},
      {kPrevious, 1, "root @a"},
      // no child of an attribute item; an element item becomes the node
      {kChild, 0, "root @a"},
      {kNext, 1, "root @b"},
      {kNext, 1, "root x"},
      {kNext, 1, "root y"},
      {kChild, 1, "y @k"},
      {kNext, 1, "y z"},
      {kChild, 0, "y z"},
      // up: drop the item, then the node's parent, then the root stops
      {kParent, 1, "y -"},
      {kChild, 1, "y @k"},
      {kParent, 1, "y -"},
      {kParent, 1, "root -"},
      {kParent, 0, "root -"},
      // the top-level siblings of the root
      {kFirst, 1, "#comment -"},
      {kNext, 1, "root -"},
      {kNext, 1, "#pi:pi -"},
      {kNext, 0, "#pi:pi -"},
      {kPrevious, 1, "root -"},
      {kLast, 1, "#pi:pi -"},
      {kFirst, 1, "#comment -"},
      {kPrevious, 0, "#comment -"},
      // from a top-level comment onto the document node, which has no parent
      {kParent, 1, "#document -"},
      {kParent, 0, "#document -"},
      {kRoot, 1, "root -"},
  });
}

TEST(NavigationTest, TextRunsAreNeverStops) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r>t<b>u<d/>v</b> <c/>w</r>"), 1);
  Walk(*document, {
      {kChild, 1, "r b"},
      {kNext, 1, "r c"},
      {kNext, 0, "r c"},
      {kPrevious, 1, "r b"},
      {kPrevious, 0, "r b"},
      {kLast, 1, "r c"},
      {kFirst, 1, "r b"},
      {kChild, 1, "b d"},
      {kNext, 0, "b d"},
      {kParent, 1, "b -"},
      {kNext, 1, "c -"},
      {kNext, 0, "c -"},
      {kFirst, 1, "b -"},
      {kLast, 1, "c -"},
      {kParent, 1, "r -"},
  });
}

TEST(NavigationTest, ParentOnTheRootRaisesAndKeepsTheCursor) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"1\"/>"), 1);
  OwnedError err;
  EXPECT_EQ(document->MoveParent(*err), 0);
  EXPECT_NE(err->GetLevel(), 1);
  EXPECT_EQ(document->GetOut(), 1);
  EXPECT_EQ(Position(*document), "r -");
}

TEST(NavigationTest, NextAndPreviousWithoutAPositionRaiseAndLeaveTheOutFlag) {
  OwnedDocument document(u"Nowhere");
  ASSERT_EQ(document.Load(u""), 1);
  EXPECT_EQ(document->GetOut(), 1);
  for (Move move : {kNext, kPrevious}) {
    SCOPED_TRACE(MoveName(move));
    for (int out : {0, 1}) {
      document->SetOut(out);
      OwnedError err;
      EXPECT_EQ(RunMove(*document, move, *err), 0);
      EXPECT_NE(err->GetLevel(), 1);
      EXPECT_EQ(document->GetOut(), out);
      EXPECT_EQ(Position(*document), "- -");
    }
  }
}

TEST(NavigationTest, OtherMovesWithoutAPositionGoToTheRoot) {
  for (Move move : {kFirst, kLast, kChild, kParent, kRoot}) {
    SCOPED_TRACE(MoveName(move));
    OwnedDocument document;
    ASSERT_EQ(document.Load(u"<!-- c --><r><a/></r>"), 1);
    document->ClearCursor();
    OwnedError err;
    EXPECT_EQ(RunMove(*document, move, *err), 1);
    EXPECT_EQ(Position(*document), "r -");
    EXPECT_EQ(document->GetOut(), 0);
    EXPECT_EQ(err->GetLevel(), 1);
  }
  // Without a root element there is nowhere to go.
  for (Move move : {kFirst, kLast, kChild, kParent, kRoot}) {
    SCOPED_TRACE(MoveName(move));
    OwnedDocument document;
    ASSERT_EQ(document.Load(u"<?xml version=\"1.0\"?>"), 1);
    document->SetOut(0);
    OwnedError err;
    EXPECT_EQ(RunMove(*document, move, *err), 0);
    EXPECT_EQ(Position(*document), "- -");
    EXPECT_EQ(document->GetOut(), 1);
  }
}

// Holds the result of an XPath expression in the document's search state,
// as a query positioned on its first node leaves it.
// The search borrows its XPath context (it normally uses the document's
// own), so the caller keeps the context made here for as long as the result
// is held.
using XPathContextOwner = std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)>;

XPathContextOwner HoldXPathResult(CXMLDocument& document, const char* expression, int index) {
  xml::DocumentLock lock(document);
  CXMLSearch& search = document.GetCursorLocked().Search();
  search.Reset();
  XPathContextOwner context(xmlXPathNewContext(document.GetDocumentObject()->GetXmlDoc()),
                            &xmlXPathFreeContext);
  EXPECT_NE(context, nullptr);
  if (!context) return context;
  search.m_xpathContext = context.get();
  search.m_xpathResult = xmlXPathEval(reinterpret_cast<const xmlChar*>(expression), context.get());
  EXPECT_NE(search.m_xpathResult, nullptr);
  search.m_xpathActive = 1;
  search.m_resultIndex = index;
  return context;
}

TEST(NavigationTest, NextAndPreviousStepThroughAnXPathResult) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><a n=\"1\"/><b/><c/></r>"), 1);
  OwnedError err;
  ASSERT_EQ(document->MoveChild(), 1);  // (r, @n)
  XPathContextOwner context = HoldXPathResult(*document, "/r/* | /r/a/@n", 0);
  // The node set is a, @n, b, c; steps past its end still move the index.
  Walk(*document, {
      {kNext, 1, "@n -"},
      {kNext, 1, "b -"},
      {kNext, 1, "c -"},
      {kNext, 0, "c -"},
      {kNext, 0, "c -"},
      {kPrevious, 0, "c -"},
      {kPrevious, 1, "c -"},
      {kPrevious, 1, "b -"},
      {kPrevious, 1, "@n -"},
      {kPrevious, 1, "a -"},
      {kPrevious, 0, "a -"},
  });
  // A move that resets the search ends the stepping.
  EXPECT_EQ(document->MoveFirst(), 1);
  EXPECT_EQ(Position(*document), "a -");
  EXPECT_EQ(document->MoveNext(*err), 1);
  EXPECT_EQ(Position(*document), "b -");
}

TEST(NavigationTest, NamespaceEntriesOfAnXPathResultNeverBecomeTheCursor) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r xmlns:p=\"urn:p\"><p:a/></r>"), 1);
  XPathContextOwner context = HoldXPathResult(*document, "//namespace::* | /r/*", -1);
  int found = 0;
  for (int i = 0; i < 8; ++i) {
    OwnedError err;
    std::string before = Position(*document);
    int moved = document->MoveNext(*err);
    std::string after = Position(*document);
    if (moved) {
      ++found;
      EXPECT_EQ(after, "a -");
    } else {
      EXPECT_EQ(after, before);
    }
  }
  EXPECT_EQ(found, 1);
}

}  // namespace

namespace {

// The moves reuse the cursor's own node objects: a whole walk keeps a
// bounded number alive, and an object someone else holds (an item handed
// out, a saved position) is never pointed elsewhere.
TEST(NavigationTest, MovesReuseOnlyTheObjectsTheCursorAloneHolds) {
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r><a x=\"1\" y=\"2\"><b/><c z=\"3\"/></a><d/></r>"), 1);
  OwnedError err;
  xmlDocPtr doc = document->GetDocumentObject()->GetXmlDoc();
  const int before = CXMLNodeRegistry::CountAll();

  ASSERT_EQ(document->MoveChild(), 1);
  IXMLNode* held = document->GetCurrentItem();
  ASSERT_NE(held, nullptr);
  const int saved = document->SavePosition();
  int most = 0;
  std::vector<std::string> visited;
  // Depth first over every item, as a script walks a document.
  int depth = 0;
  for (;;) {
    visited.push_back(Position(*document));
    most = std::max(most, CXMLNodeRegistry::CountAll() - before);
    if (document->MoveChild()) {
      ++depth;
      continue;
    }
    while (!document->MoveNext(*err)) {
      if (depth-- == 0) break;
      document->MoveParent(*err);
    }
    if (depth < 0) break;
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"r a", "a @x", "a @y", "a b", "a c", "c @z", "d -"}));
  // The cursor's two, the one put aside, the held item and the saved
  // position's two at most.
  EXPECT_LE(most, 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->GetName())), "a");
  held->Release();
  ASSERT_EQ(document->RestorePosition(saved, 0, *err), 1);
  EXPECT_EQ(Position(*document), "r a");
  // Only the objects that hold a node count under the document: the
  // document object's own and the cursor's two.
  EXPECT_EQ(CXMLNodeRegistry::CountFor(doc), 3);
}

}  // namespace

namespace {

// Every query of a document runs in its one XPath context: the component's
// functions are there for each query and after a reload, and each query
// starts afresh (a relative path selects nothing) whatever the one before
// it did.
TEST(NavigationTest, XPathQueriesShareOneContextPerDocument) {
  OwnedDocument document;
  OwnedError err;
  const std::u16string texts[] = {u"<r><a k=\"x\"/><a k=\"Y\"/></r>",
                                  u"<r><b/><a k=\"y\"/><a k=\"z\"/></r>"};
  for (const std::u16string& text : texts) {
    ASSERT_EQ(document.Load(text), 1);
    for (int round = 0; round < 3; ++round) {
      ASSERT_EQ(document->ExecuteXPath(u"/r/a[last()]/@k", *err), 1);
      EXPECT_EQ(document->ExecuteXPath(u"a", *err), 0);
      ASSERT_EQ(document->ExecuteXPath(u"/r/a[equal(@k, 'y')]", *err), 1) << round;
      EXPECT_EQ(Position(*document), "a -");
      CXWString value;
      document->GetDataW(u"k", xml::kSearchExact, *err, value);
      EXPECT_EQ(std::u16string(value.GetText()), text == texts[0] ? u"Y" : u"y");
    }
  }
  EXPECT_EQ(err->GetLevel(), kErrorLevelNone);
}

}  // namespace
