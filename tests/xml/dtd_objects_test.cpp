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

// The validity of a saved file, by the library's validating parser.
bool SavedFileIsValid(const std::string& path) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadFile(ctxt, path.c_str(), nullptr,
                                  XML_PARSE_DTDVALID | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool valid = doc != nullptr && ctxt->valid == 1;
  xmlFreeDoc(doc);
  xmlFreeParserCtxt(ctxt);
  return valid;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A DTD built through the slots, saved with an instance: a conforming one
// validates against it, a non-conforming one does not.
TEST_F(DtdObjects, DeclarationsBuiltThroughTheSlotsValidate) {
  char pattern[] = "/tmp/dtdobj_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Row {
    const char16_t* instance;
    bool valid;
  } rows[] = {{u"<r><x k=\"1\"/><y v=\"q\"/><x k=\"2\"/></r>", true},
              {u"<r><x/></r>", false},                 // k is required
              {u"<r><y v=\"z\"/></r>", false},        // not one of the values
              {u"<r><x k=\"1\"><y/></x></r>", false}};  // x is empty
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.instance, row.instance + std::char_traits<char16_t>::length(row.instance)));
    Load(row.instance);
    void* dtd = Slot<void*>(m_doc, kCreateInternalSubset, u"r", static_cast<const WCHAR*>(nullptr),
                            static_cast<const WCHAR*>(nullptr));
    ASSERT_NE(dtd, nullptr);
    // (x|y)+
    void* model = Slot<void*>(dtd, kNewContent, static_cast<const unsigned char*>(nullptr), 4);
    ASSERT_NE(model, nullptr);
    void* x = Slot<void*>(model, kNewFirst, U("x"), 2);
    void* y = Slot<void*>(model, kNewSecond, U("y"), 2);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    Slot<void>(model, kSetOccurrence, 4);
    void* r = Slot<void*>(dtd, kAddElementDecl, U("r"), 4, model);
    ASSERT_NE(r, nullptr);
    // The declaration holds an equal copy of the model.
    void* held = Slot<void*>(r, kGetContentModel);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Slot<int>(held, kContentType), 4);
    EXPECT_EQ(Slot<int>(held, kOccurrence), 4);
    void* held_x = Slot<void*>(held, kContentFirst);
    void* held_y = Slot<void*>(held, kContentSecond);
    EXPECT_EQ(S(Slot<const unsigned char*>(held_x, kContentName)), "x");
    EXPECT_EQ(S(Slot<const unsigned char*>(held_y, kContentName)), "y");
    for (void* o : {held_x, held_y, held, x, y, model}) Release(o);
    for (const char* name : {"x", "y"}) {
      void* decl = Slot<void*>(dtd, kAddElementDecl, U(name), 1, static_cast<void*>(nullptr));
      ASSERT_NE(decl, nullptr);
      Release(decl);
    }
    void* k = Slot<void*>(dtd, kAddAttributeDecl, U("x"), U("k"), 1, 2,
                          static_cast<const unsigned char*>(nullptr),
                          static_cast<const unsigned char*>(nullptr),
                          static_cast<const unsigned char*>(nullptr));
    void* v = Slot<void*>(dtd, kAddAttributeDecl, U("y"), U("v"), 9, 1, U("p"), U(" (p | q) "),
                          static_cast<const unsigned char*>(nullptr));
    ASSERT_NE(k, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Slot<int>(v, kAttributeType), 9);
    for (void* o : {k, v, r, dtd}) Release(o);
    const std::string path = dir + "/built.xml";
    ASSERT_EQ(Slot<int>(m_doc, kSaveToFile, Wide(path).c_str(), static_cast<const char*>(nullptr)), 1);
    EXPECT_EQ(SavedFileIsValid(path), row.valid);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

// What the creation slots refuse changes nothing.
TEST_F(DtdObjects, CreationRefusals) {
  Load(u"<r/>");
  void* dtd = Slot<void*>(m_doc, kCreateInternalSubset, u"r", static_cast<const WCHAR*>(nullptr),
                          static_cast<const WCHAR*>(nullptr));
  ASSERT_NE(dtd, nullptr);
  const unsigned char* none = nullptr;
  // Content: a bad type, a name where none goes, no name where one must.
  EXPECT_EQ(Slot<void*>(dtd, kNewContent, U("x"), 9), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kNewContent, U("x"), 1), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kNewContent, none, 2), nullptr);
  // Element types out of range, a model where none goes, none where one must.
  void* pcdata = Slot<void*>(dtd, kNewContent, none, 1);
  ASSERT_NE(pcdata, nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddElementDecl, U("a"), 7, pcdata), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddElementDecl, U("a"), 1, pcdata), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddElementDecl, U("a"), 3, static_cast<void*>(nullptr)), nullptr);
  // Attribute types and default kinds out of range; a list where none goes
  // and none where one must; an empty value in a list.
  EXPECT_EQ(Slot<void*>(dtd, kAddAttributeDecl, U("a"), U("b"), 11, 1, none, none, none), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddAttributeDecl, U("a"), U("b"), 1, 5, none, none, none), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddAttributeDecl, U("a"), U("b"), 1, 1, none, U("p|q"), none), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddAttributeDecl, U("a"), U("b"), 9, 1, none, none, none), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kAddAttributeDecl, U("a"), U("b"), 9, 1, none, U("p||q"), none), nullptr);
  XMLHashState state{};
  EXPECT_EQ(Slot<void*>(dtd, kFirstElement, &state), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kFirstAttributeDecl, &state), nullptr);
  Release(pcdata);
  Release(dtd);
}

// A model tree has one owner: only the root of a free tree is attached,
// never into itself; what is replaced stands free and may be attached
// again; a free tree goes with its last object.
TEST_F(DtdObjects, ContentTreesHaveOneOwner) {
  Load(u"<!DOCTYPE r [<!ELEMENT r (a,b)>]><r/>");
  void* dtd = Internal();
  const unsigned char* none = nullptr;
  void* seq = Slot<void*>(dtd, kNewContent, none, 3);
  void* a = Slot<void*>(seq, kNewFirst, U("a"), 2);
  void* other = Slot<void*>(dtd, kNewContent, none, 4);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(other, nullptr);
  // a belongs to seq's tree; seq holds the node other would go under.
  Slot<void>(other, kSetFirst, a);
  EXPECT_EQ(Slot<void*>(other, kContentFirst), nullptr);
  Slot<void>(a, kSetFirst, seq);
  Slot<void>(seq, kSetFirst, seq);
  EXPECT_EQ(Slot<void*>(a, kContentFirst), nullptr);
  // other goes under seq in a's place; a stands free and can go under other.
  Slot<void>(seq, kSetFirst, other);
  void* first = Slot<void*>(seq, kContentFirst);
  EXPECT_EQ(Slot<int>(first, kContentType), 4);
  Release(first);
  EXPECT_EQ(S(Slot<const unsigned char*>(a, kContentName)), "a");
  Slot<void>(other, kSetFirst, a);
  void* again = Slot<void*>(other, kContentFirst);
  EXPECT_EQ(S(Slot<const unsigned char*>(again, kContentName)), "a");
  Release(again);

  // The declaration's model is replaced by seq's tree; the old model
  // stands free and stays readable through an object over it.
  void* r = Slot<void*>(dtd, kDtdFindElement, U("r"));
  void* old_model = Slot<void*>(r, kGetContentModel);
  ASSERT_NE(old_model, nullptr);
  EXPECT_NE(Slot<void*>(r, kSetContentModel, seq), nullptr);
  EXPECT_EQ(Slot<void*>(r, kSetContentModel, a), nullptr);  // not a root
  void* model = Slot<void*>(r, kGetContentModel);
  EXPECT_EQ(Slot<int>(model, kContentType), 3);
  Release(model);
  EXPECT_EQ(Slot<int>(old_model, kContentType), 3);
  void* old_first = Slot<void*>(old_model, kContentFirst);
  EXPECT_EQ(S(Slot<const unsigned char*>(old_first, kContentName)), "a");
  for (void* o : {old_first, old_model, r, a, other, seq}) Release(o);
  Release(dtd);
}

// Objects that outlive their tree answer null and 0, and reach nothing;
// a free content tree outlives the document. The tree goes with the
// document, or the DTD alone is removed through its node slot 30.
TEST_F(DtdObjects, ObjectsOutliveTheirTree) {
  for (bool remove_dtd : {false, true}) {
    SCOPED_TRACE(remove_dtd ? "DTD removed" : "document freed");
    Load(kDtdDocument);
    void* dtd = Internal();
    void* r = Slot<void*>(dtd, kDtdFindElement, U("r"));
    void* model = Slot<void*>(r, kGetContentModel);
    void* entity = Slot<void*>(dtd, kDtdFindEntity, U("a"));
    void* free_tree = Slot<void*>(dtd, kNewContent, U("z"), 2);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(free_tree, nullptr);
    if (remove_dtd) {
      void* removed = Internal();
      Slot<void>(removed, 30);
      Release(removed);
      EXPECT_EQ(Internal(), nullptr);
    } else {
      m_doc->FreeDocument();
  }
  EXPECT_EQ(Slot<void*>(dtd, 45), nullptr);
  XMLHashState state{};
  EXPECT_EQ(Slot<void*>(dtd, kFirstEntity, &state), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kDtdFindEntity, U("a")), nullptr);
  EXPECT_EQ(Slot<void*>(dtd, kNewContent, U("z"), 2), nullptr);
  EXPECT_EQ(Slot<int>(r, kElementType), 0);
  EXPECT_EQ(Slot<void*>(r, kGetContentModel), nullptr);
  EXPECT_EQ(Slot<int>(model, kContentType), 0);
  EXPECT_EQ(Slot<void*>(model, kContentFirst), nullptr);
  EXPECT_EQ(Slot<void*>(entity, kContent), nullptr);
  EXPECT_EQ(S(Slot<const unsigned char*>(free_tree, kContentName)), "z");
  for (void* o : {model, r, entity, dtd, free_tree}) Release(o);
  }
}

}  // namespace
