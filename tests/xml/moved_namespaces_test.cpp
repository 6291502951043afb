// Nodes moved through the node and document slots (as another component
// moves them) keep the namespaces they had: what they use is bound in
// their new place, so the written text reads back the same and nothing
// points into the tree they left, even once that tree is freed.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>

#include "framework/string.h"
#include "support/well_formed.h"
#include "support/xml_test_support.h"
#include "xml/xml_document.h"
#include "xml/xml_node.h"
#include "dom/xml_node_object.h"
#include "dom/xml_node_registry.h"

namespace {

// The first element or attribute named name (the library's name, prefix
// left out) in document order.
xmlNodePtr Named(xmlNodePtr node, const char* name) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) {
      if (S(node->name) == name) return node;
      for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next)
        if (S(a->name) == name) return reinterpret_cast<xmlNodePtr>(a);
      if (xmlNodePtr found = Named(node->children, name)) return found;
    }
  }
  return nullptr;
}

enum class Move { kAppendChild, kAppendChildList, kAddSibling, kAddNextSibling,
                  kAddPreviousSibling, kReplaceNode };

struct Row {
  const char16_t* source;
  const char* moved;
  const char16_t* target;
  const char* place;  // the target's node the slot is called on
  Move move;
  std::u16string text;  // the target afterwards, without its declaration
};

TEST(MovedNamespaces, MovedNodesKeepTheirNamespaces) {
  EnsureProcessStringHeap();
  const int live_before = CXMLNodeRegistry::CountAll();
  const Row rows[] = {
      {u"<a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><p:b q:x=\"1\"/></a>", "b", u"<r/>", "r",
       Move::kAppendChild, u"<r><p:b xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" q:x=\"1\"/></r>\n"},
      {u"<a xmlns=\"urn:d\"><c><e/></c></a>", "c", u"<r/>", "r", Move::kAppendChildList,
       u"<r><c xmlns=\"urn:d\"><e/></c></r>\n"},
      {u"<s/>", "s", u"<r xmlns=\"urn:d\"><x/></r>", "x", Move::kAddNextSibling,
       u"<r xmlns=\"urn:d\"><x/><s xmlns=\"\"/></r>\n"},
      {u"<a xmlns:p=\"urn:p\"><p:b/></a>", "b", u"<r xmlns:p=\"urn:other\"><x/></r>", "x",
       Move::kAddPreviousSibling, u"<r xmlns:p=\"urn:other\"><p:b xmlns:p=\"urn:p\"/><x/></r>\n"},
      {u"<a xmlns:p=\"urn:p\"><p:b/></a>", "b", u"<r xmlns:p=\"urn:p\"><x/></r>", "x",
       Move::kAddSibling, u"<r xmlns:p=\"urn:p\"><x/><p:b/></r>\n"},
      {u"<a xmlns:p=\"urn:p\"><p:b/></a>", "b", u"<r><x/></r>", "x", Move::kReplaceNode,
       u"<r><p:b xmlns:p=\"urn:p\"/></r>\n"},
      {u"<a xmlns:q=\"urn:q\" q:x=\"1\"/>", "x", u"<r/>", "r", Move::kAppendChild,
       u"<r xmlns:q=\"urn:q\" q:x=\"1\"/>\n"},
  };
  int row_number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row_number++);
    IXMLDocument* source = CreateXMLDocumentObject();
    IXMLDocument* target = CreateXMLDocumentObject();
    ASSERT_EQ(source->LoadText(row.source, 0, 0, -1), 1);
    ASSERT_EQ(target->LoadText(row.target, 0, 0, -1), 1);
    xmlNodePtr moved_raw = Named(source->GetXmlDoc()->children, row.moved);
    xmlNodePtr place_raw = Named(target->GetXmlDoc()->children, row.place);
    ASSERT_NE(moved_raw, nullptr);
    ASSERT_NE(place_raw, nullptr);
    IXMLNode* moved = CXMLNode::Create(moved_raw);
    IXMLNode* place = CXMLNode::Create(place_raw);
    IXMLNode* result = nullptr;
    switch (row.move) {
      case Move::kAppendChild: result = Slot<IXMLNode*>(place, 19, moved); break;
      case Move::kAppendChildList: result = Slot<IXMLNode*>(place, 20, moved); break;
      case Move::kAddSibling: result = Slot<IXMLNode*>(place, 21, moved); break;
      case Move::kAddNextSibling: result = Slot<IXMLNode*>(place, 25, moved); break;
      case Move::kAddPreviousSibling: result = Slot<IXMLNode*>(place, 26, moved); break;
      case Move::kReplaceNode: result = Slot<IXMLNode*>(target, 44, place, moved); break;
    }
    ASSERT_NE(result, nullptr);
    // The node that slot 44 took out is the caller's to free.
    if (row.move == Move::kReplaceNode) Slot<void>(result, 30);
    for (IXMLNode* n : {result, moved, place}) n->Release();
    // Nothing of the target points into the source any more.
    source->Destroy();
    CXString out;
    ASSERT_EQ(target->DumpToString(&out, 2, "UTF-16", 3, nullptr, nullptr), 1);
    const std::u16string text(out.Data(), out.Length());
    EXPECT_EQ(text, row.text);
    std::string message;
    EXPECT_TRUE(IsWellFormedXML(text, &message)) << message;
    target->Destroy();
  }
  EXPECT_EQ(CXMLNodeRegistry::CountAll(), live_before);
}

}  // namespace
