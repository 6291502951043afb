// The DTD, declaration and element content objects, called by slot number
// as another component calls them through the document object: listings
// and lookups, declarations built and saved, and objects that outlive what
// they stand over.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <set>
#include <string>

#include "support/xml_test_support.h"
#include "xml/xml_document.h"
#include "xml/xml_dtd.h"
#include "dom/xml_element_content.h"
#include "dom/xml_node_registry.h"

namespace {

// Gives an object back through slot 1.
void Release(void* object) {
  if (object) Slot<int32_t>(object, 1);
}

// IXMLDocument slots used here.
constexpr int kGetExternalSubset = 11, kGetInternalSubset = 12, kFindSubset = 14,
              kCreateInternalSubset = 17, kCreateRootElement = 19, kSaveToFile = 20,
              kLoadTextEx = 28, kFindElementDecl = 41, kFindAttributeDecl = 42,
              kFindEntityDecl = 43, kFindElementDeclNs = 45;
// IXMLNode slots.
constexpr int kType = 2, kName = 3, kFirstChild = 8, kContent = 11, kFirstAttribute = 13;
// IXMLDtd slots.
constexpr int kFirstEntity = 46, kNextEntity = 47, kFirstElement = 48, kNextElement = 49,
              kFirstAttributeDecl = 50, kNextAttributeDecl = 51, kDtdFindEntity = 52,
              kDtdFindElement = 53, kDtdFindAttributeByName = 54, kNewContent = 55,
              kAddElementDecl = 56, kAddAttributeDecl = 57, kDtdFindAttribute = 58;
// IXMLElementDecl, IXMLAttributeDecl and IXMLElementContent slots.
constexpr int kElementType = 46, kGetContentModel = 48, kSetContentModel = 49;
constexpr int kAttributeType = 45, kDefaultKind = 46, kDefaultValue = 47, kElementName = 50;
constexpr int kContentName = 2, kContentType = 3, kOccurrence = 4, kContentFirst = 5,
              kContentSecond = 6, kNewFirst = 7, kNewSecond = 8, kSetFirst = 9,
              kSetOccurrence = 11;

class DtdObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureProcessStringHeap();
    m_nodes_before = CXMLNodeRegistry::CountAll();
    m_contents_before = CXMLElementContent::CountAll();
    m_doc = CreateXMLDocumentObject();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    if (m_doc) m_doc->Destroy();
    EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_nodes_before);
    EXPECT_EQ(CXMLElementContent::CountAll(), m_contents_before);
  }
  void Load(const std::u16string& text) {
    ASSERT_EQ(Slot<int>(m_doc, kLoadTextEx, text.c_str(), 0, 0, static_cast<int>(text.size())), 1);
  }
  void* Internal() { return Slot<void*>(m_doc, kGetInternalSubset); }

  // The names a listing gives, through the first and next slots.
  std::multiset<std::string> List(void* dtd, int first, int next) {
    std::multiset<std::string> names;
    XMLHashState state{};
    for (void* d = Slot<void*>(dtd, first, &state); d; d = Slot<void*>(dtd, next, &state)) {
      names.insert(S(Slot<const unsigned char*>(d, kName)));
      Release(d);
    }
    return names;
  }

  IXMLDocument* m_doc = nullptr;
  int m_nodes_before = 0;
  int m_contents_before = 0;
};

const char16_t kDtdDocument[] =
    u"<!DOCTYPE r [<!ENTITY a 'A'><!ENTITY b 'B'><!ENTITY c 'C'>"
    u"<!ELEMENT r (x|y)*><!ELEMENT x EMPTY><!ATTLIST x k CDATA #REQUIRED v (p|q) 'p'>"
    u"<!ATTLIST ghost g CDATA #IMPLIED>]><r/>";

TEST_F(DtdObjects, ListingsGiveEachDeclarationOnce) {
  Load(kDtdDocument);
  void* dtd = Internal();
  ASSERT_NE(dtd, nullptr);
  EXPECT_EQ(Slot<int>(dtd, kType), 14);
  EXPECT_EQ(S(Slot<const unsigned char*>(dtd, kName)), "r");
  EXPECT_EQ(Slot<void*>(dtd, kFirstAttribute), nullptr);
  // A next before any first of its table answers null.
  XMLHashState early{};
  EXPECT_EQ(Slot<void*>(dtd, kNextEntity, &early), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kNextElement, &early), nullptr);

  EXPECT_EQ(List(dtd, kFirstEntity, kNextEntity), (std::multiset<std::string>{"a", "b", "c"}));
  // The placeholder the ATTLIST of the undeclared ghost made is passed over.
  EXPECT_EQ(List(dtd, kFirstElement, kNextElement), (std::multiset<std::string>{"r", "x"}));
  EXPECT_EQ(List(dtd, kFirstAttributeDecl, kNextAttributeDecl),
            (std::multiset<std::string>{"k", "v", "g"}));

  // Two records on one table go their own ways; the end stays the end.
  XMLHashState one{}, two{};
  void* first_one = Slot<void*>(dtd, kFirstEntity, &one);
  void* first_two = Slot<void*>(dtd, kFirstEntity, &two);
  EXPECT_EQ(Slot<void*>(first_one, 22), Slot<void*>(first_two, 22));
  for (void* d : {first_one, first_two}) Release(d);
  for (int k = 0; k < 2; ++k) Release(Slot<void*>(dtd, kNextEntity, &one));
  EXPECT_EQ(Slot<void*>(dtd, kNextEntity, &one), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kNextEntity, &one), nullptr);
  void* second_two = Slot<void*>(dtd, kNextEntity, &two);
  EXPECT_NE(second_two, nullptr);
  Release(second_two);
  Release(dtd);
}

TEST_F(DtdObjects, LookupsOfEachKind) {
  Load(kDtdDocument);
  void* dtd = Internal();
  ASSERT_NE(dtd, nullptr);
  void* entity = Slot<void*>(dtd, kDtdFindEntity, U("b"));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(Slot<int>(entity, kType), 17);
  EXPECT_EQ(S(Slot<const unsigned char*>(entity, kContent)), "B");
  Release(entity);
  EXPECT_EQ(Slot<void*>(dtd, kDtdFindEntity, U("z")), nullptr);

  void* x = Slot<void*>(dtd, kDtdFindElement, U("x"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(Slot<int>(x, kType), 15);
  EXPECT_EQ(Slot<int>(x, kElementType), 1);  // EMPTY
  void* x_dtd = Slot<void*>(x, 45);
  EXPECT_EQ(Slot<void*>(x_dtd, 45), Slot<void*>(dtd, 45));
  Release(x_dtd);
  void* first_attribute = Slot<void*>(x, 47);
  ASSERT_NE(first_attribute, nullptr);
  EXPECT_EQ(S(Slot<const unsigned char*>(first_attribute, kElementName)), "x");
  EXPECT_TRUE((std::set<std::string>{"k", "v"}).count(S(Slot<const unsigned char*>(first_attribute, kName))));
  Release(first_attribute);
  Release(x);
  // Undeclared, and only a placeholder: nothing.
  EXPECT_EQ(Slot<void*>(dtd, kDtdFindElement, U("y")), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kDtdFindElement, U("ghost")), nullptr);

  void* v = Slot<void*>(dtd, kDtdFindAttribute, U("x"), static_cast<const unsigned char*>(nullptr), U("v"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Slot<int>(v, kType), 16);
  EXPECT_EQ(Slot<int>(v, kAttributeType), 9);  // enumeration
  EXPECT_EQ(Slot<int>(v, kDefaultKind), 1);
  EXPECT_EQ(S(Slot<const unsigned char*>(v, kDefaultValue)), "p");
  EXPECT_EQ(S(Slot<const unsigned char*>(v, kElementName)), "x");
  Release(v);
  EXPECT_EQ(Slot<void*>(dtd, kDtdFindAttributeByName, U("v")), nullptr);
  Release(dtd);

  // The document's lookups, and FindSubset, which answers DTDs only.
  void* k = Slot<void*>(m_doc, kFindAttributeDecl, U("x"), static_cast<const unsigned char*>(nullptr), U("k"));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(Slot<int>(k, kDefaultKind), 2);  // REQUIRED
  Release(k);
  void* c = Slot<void*>(m_doc, kFindEntityDecl, U("c"));
  EXPECT_NE(c, nullptr);
  Release(c);
  void* r = Slot<void*>(m_doc, kFindElementDeclNs, U("r"), static_cast<const unsigned char*>(nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Slot<int>(r, kElementType), 4);  // element content
  Release(r);
  void* subset = Slot<void*>(m_doc, kFindSubset, u"R");
  ASSERT_NE(subset, nullptr);
  EXPECT_EQ(Slot<int>(subset, kType), 14);
  Release(subset);
  EXPECT_EQ(Slot<void*>(m_doc, kGetExternalSubset), nullptr);
}

// The internal subset answers before the external one.
TEST_F(DtdObjects, InternalSubsetBeforeExternal) {
  char pattern[] = "/tmp/dtdobj_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  FILE* f = fopen((dir + "/e.dtd").c_str(), "w");
  fputs("<!ENTITY both 'external'><!ENTITY outside 'x'><!ELEMENT r ANY>", f);
  fclose(f);
  f = fopen((dir + "/d.xml").c_str(), "w");
  fputs("<!DOCTYPE r SYSTEM 'e.dtd' [<!ENTITY both 'internal'>]><r/>", f);
  fclose(f);
  std::u16string file;
  for (char ch : dir + "/d.xml") file += static_cast<char16_t>(ch);
  ASSERT_EQ(m_doc->LoadFile(file.c_str(), 1, 0), 1);
  void* both = Slot<void*>(m_doc, kFindEntityDecl, U("both"));
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(S(Slot<const unsigned char*>(both, kContent)), "internal");
  Release(both);
  void* outside = Slot<void*>(m_doc, kFindEntityDecl, U("outside"));
  EXPECT_NE(outside, nullptr);
  Release(outside);
  void* r = Slot<void*>(m_doc, kFindElementDecl, U("r"));
  EXPECT_NE(r, nullptr);
  Release(r);
  void* external = Slot<void*>(m_doc, kGetExternalSubset);
  ASSERT_NE(external, nullptr);
  XMLHashState state{};
  void* first = Slot<void*>(external, kFirstEntity, &state);
  EXPECT_NE(first, nullptr);
  Release(first);
  Release(external);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
