// The node interface over library trees: the slots by number, the node
// kinds, creation, linking, removal and the count of live node objects.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/host_locale.h"
#include "support/xml_test_support.h"
#include "framework/wide_string.h"
#include "xml/xml_document.h"
#include "xml/xml_namespace.h"
#include "dom/xml_attribute_object.h"
#include "dom/xml_inner_nodes.h"
#include "dom/xml_node_object.h"
#include "dom/xml_document_proxy.h"
#include "dom/xml_node_registry.h"

namespace {


std::string Dump(xmlNodePtr node) {
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlNodeDump(buffer, node->doc, node, 0, 0);
  std::string out = reinterpret_cast<const char*>(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return out;
}

class XmlNodeTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveBefore = CXMLNodeRegistry::CountAll(); }
  void TearDown() override {
    // Every test gives back every node object it was handed.
    EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_liveBefore);
    if (m_doc != nullptr) xmlFreeDoc(m_doc);
  }

  xmlNodePtr Load(const char* text) {
    m_doc = xmlReadMemory(text, static_cast<int>(std::strlen(text)), "mem.xml", nullptr,
                         XML_PARSE_NODICT | XML_PARSE_NONET);
    EXPECT_NE(m_doc, nullptr);
    return xmlDocGetRootElement(m_doc);
  }

  // The node at a path of child indexes from the root element.
  static xmlNodePtr Child(xmlNodePtr node, int index) {
    xmlNodePtr c = node->children;
    while (index-- > 0 && c != nullptr) c = c->next;
    return c;
  }

  xmlDocPtr m_doc = nullptr;
  int m_liveBefore = 0;
};

// ---- the raw table ----

TEST_F(XmlNodeTest, EverySlotByNumber) {
  xmlNodePtr root = Load("<r><a id='1' n:x='2' xmlns:n='urn:n'>t</a><b/><a/></r>");
  xmlNodePtr a = Child(root, 0);
  CXMLNode* node = CXMLNode::Create(a);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->RefCount(), 1);
  void* o = node;

  EXPECT_EQ(Slot<int>(o, 2), XML_ELEMENT_NODE);
  EXPECT_EQ(S(Slot<const unsigned char*>(o, 3)), "a");
  auto* next = Slot<IXMLNode*>(o, 4);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetRawNode(), a->next);
  auto* moved = Slot<IXMLNode*>(next, 5);  // consumes next
  EXPECT_EQ(moved->GetRawNode(), a->next->next);
  auto* prev = Slot<IXMLNode*>(moved, 6);
  EXPECT_EQ(prev->GetRawNode(), a->next);
  prev->Release();
  EXPECT_EQ(moved->MoveNext(), nullptr);  // the last sibling: null, and released

  auto* parent = Slot<IXMLNode*>(o, 7);
  EXPECT_EQ(parent->GetRawNode(), root);
  parent->Release();
  auto* first = Slot<IXMLNode*>(o, 8);
  auto* last = Slot<IXMLNode*>(o, 9);
  EXPECT_EQ(first->GetRawNode(), a->children);
  EXPECT_EQ(last->GetRawNode(), a->children);
  EXPECT_EQ(S(Slot<const unsigned char*>(first, 11)), "t");
  first->Release();
  last->Release();
  // The document object over the node's document is checked with the
  // document object; here it is only given back.
  if (IXMLDocument* owner = Slot<IXMLDocument*>(o, 10)) owner->Destroy();
  EXPECT_EQ(Slot<const unsigned char*>(o, 11), nullptr);

  auto* found = Slot<IXMLNode*>(o, 12, u"B");
  EXPECT_EQ(found->GetRawNode(), a->next);
  found->Release();
  auto* attr = Slot<IXMLAttribute*>(o, 13);
  EXPECT_EQ(S(attr->GetName()), "id");
  attr->Release();
  CXWString value;
  EXPECT_EQ(Slot<int>(o, 14, U("id"), &value), 1);
  EXPECT_TRUE(value.EqualsNoCase(u"1"));
  attr = Slot<IXMLAttribute*>(o, 15, U("id"));
  EXPECT_EQ(S(attr->GetName()), "id");
  attr->Release();
  attr = Slot<IXMLAttribute*>(o, 16, u"k", u"v");
  EXPECT_EQ(S(attr->GetName()), "k");
  attr->Release();
  auto* c1 = Slot<IXMLNode*>(o, 17, u"c1", u"x", static_cast<IXMLNamespace*>(nullptr));
  auto* c2 = Slot<IXMLNode*>(o, 18, u"c2", u"<y>", static_cast<IXMLNamespace*>(nullptr));
  EXPECT_EQ(S(c1->GetName()), "c1");
  EXPECT_EQ(S(c2->GetName()), "c2");

  xmlNodePtr loose1 = xmlNewDocNode(m_doc, nullptr, U("l1"), nullptr);
  xmlNodePtr loose2 = xmlNewDocNode(m_doc, nullptr, U("l2"), nullptr);
  xmlNodePtr loose3 = xmlNewDocNode(m_doc, nullptr, U("l3"), nullptr);
  xmlNodePtr loose4 = xmlNewDocNode(m_doc, nullptr, U("l4"), nullptr);
  xmlNodePtr loose5 = xmlNewDocNode(m_doc, nullptr, U("l5"), nullptr);
  CXMLNode* l1 = CXMLNode::Create(loose1);
  CXMLNode* l2 = CXMLNode::Create(loose2);
  CXMLNode* l3 = CXMLNode::Create(loose3);
  CXMLNode* l4 = CXMLNode::Create(loose4);
  CXMLNode* l5 = CXMLNode::Create(loose5);
  Slot<IXMLNode*>(c1, 19, static_cast<IXMLNode*>(l1))->Release();
  Slot<IXMLNode*>(c2, 20, static_cast<IXMLNode*>(l2))->Release();
  Slot<IXMLNode*>(c1, 21, static_cast<IXMLNode*>(l3))->Release();
  EXPECT_EQ(Slot<xmlNodePtr>(o, 22), a);
  EXPECT_EQ(Slot<xmlNodePtr>(o, 23, u"b"), a->next);
  EXPECT_EQ(Slot<IXMLNode*>(o, 24), nullptr);
  Slot<IXMLNode*>(c1, 25, static_cast<IXMLNode*>(l4))->Release();
  Slot<IXMLNode*>(c1, 26, static_cast<IXMLNode*>(l5))->Release();
  EXPECT_EQ(Dump(a),
            "<a xmlns:n=\"urn:n\" id=\"1\" n:x=\"2\" k=\"v\">t<l5/><c1>x<l1/></c1><l4/>"
            "<c2>&lt;y&gt;<l2/></c2><l3/></a>");
  unsigned char* path = nullptr;
  EXPECT_EQ(Slot<int>(o, 27, &path), 1);
  EXPECT_EQ(S(path), "/r/a[1]");
  std::free(path);
  Slot<IXMLNode*>(o, 28, U("raw"), U("1 &amp; 2"), static_cast<IXMLNamespace*>(nullptr))->Release();
  Slot<IXMLAttribute*>(o, 29, U("q"), U("w"))->Release();
  IXMLNode* back = Slot<IXMLNode*>(o, 31, u"A");
  EXPECT_EQ(back->GetRawNode(), a);
  back->Release();
  EXPECT_EQ(Slot<int>(o, 32, &path), 1);
  EXPECT_EQ(S(path), "/r/a[1]");
  std::free(path);
  auto* ns_attr = node->GetAttribute(U("x"));
  EXPECT_EQ(S(Slot<const unsigned char*>(ns_attr, 33)), "n");
  EXPECT_EQ(S(Slot<const unsigned char*>(ns_attr, 34)), "urn:n");
  ns_attr->Release();
  EXPECT_EQ(Slot<const unsigned char*>(o, 33), nullptr);
  Slot<IXMLNode*>(o, 35, U("txt"), U("1 & 2"), static_cast<IXMLNamespace*>(nullptr))->Release();

  std::string before = Dump(root);
  for (int k = 36; k <= 44; ++k) Slot<void>(o, k);
  EXPECT_EQ(Dump(root), before);
  EXPECT_EQ(node->RefCount(), 1);

  for (CXMLNode* n : {l1, l2, l3, l4, l5}) n->Release();
  c1->Release();
  c2->Release();
  Slot<void>(o, 30);  // removes a and its subtree
  EXPECT_EQ(Slot<xmlNodePtr>(o, 22), nullptr);
  EXPECT_EQ(Dump(root), "<r><b/><a/></r>");
  node->AddRef();
  EXPECT_EQ(Slot<int32_t>(o, 1), 1);  // other references left: the count
  Slot<void>(o, 0, 1u);                 // deleting destructor
}

TEST_F(XmlNodeTest, AttributeSlotsByNumber) {
  xmlNodePtr root = Load("<r a='1' b='2'><c/></r>");
  IXMLAttribute* attr = CXMLAttribute::Create(root->properties);
  void* o = attr;
  EXPECT_EQ(Slot<int>(o, 2), XML_ATTRIBUTE_NODE);
  EXPECT_EQ(S(Slot<const unsigned char*>(o, 3)), "a");
  IXMLNode* value = Slot<IXMLNode*>(o, 8);
  EXPECT_EQ(S(value->GetContent()), "1");
  value->Release();
  IXMLNode* element = Slot<IXMLNode*>(o, 7);
  EXPECT_EQ(element->GetRawNode(), root);
  element->Release();
  EXPECT_EQ(Slot<xmlNodePtr>(o, 22), reinterpret_cast<xmlNodePtr>(root->properties));
  EXPECT_EQ(Slot<IXMLNode*>(o, 24), nullptr);
  unsigned char* path = nullptr;
  EXPECT_EQ(Slot<int>(o, 32, &path), 1);
  EXPECT_EQ(S(path), "/r@a");
  std::free(path);
  for (int k = 36; k <= 44; ++k) Slot<void>(o, k);
  EXPECT_EQ(Slot<int>(o, 45), 0);  // no DTD: no recorded type
  attr->AddRef();
  EXPECT_EQ(Slot<int32_t>(o, 1), 1);
  // slot 5: the next attribute as a plain node object; the attribute object
  // is released.
  IXMLNode* second = Slot<IXMLNode*>(o, 5);
  EXPECT_EQ(S(second->GetName()), "b");
  EXPECT_EQ(second->GetType(), XML_ATTRIBUTE_NODE);
  EXPECT_EQ(second->MoveNext(), nullptr);
  // slot 0 on a fresh one: releases its inner node, frees itself.
  Slot<void>(CXMLAttribute::Create(root->properties), 0, 1u);
  EXPECT_EQ(Dump(root), "<r a=\"1\" b=\"2\"><c/></r>");
}

TEST_F(XmlNodeTest, NamespaceSlotsByNumber) {
  xmlNodePtr root = Load("<r xmlns:p='urn:p'/>");
  CXMLNamespace* ns = CXMLNamespace::Create(root->nsDef);
  ASSERT_NE(ns, nullptr);
  void* o = ns;
  EXPECT_EQ(Slot<xmlNsPtr>(o, 2), root->nsDef);
  ns->AddRef();
  EXPECT_EQ(Slot<int32_t>(o, 1), 1);
  EXPECT_EQ(Slot<int32_t>(o, 1), 0);
  Slot<void>(CXMLNamespace::Create(root->nsDef), 0, 1u);
  // The declaration stays on its element.
  ASSERT_NE(root->nsDef, nullptr);
  EXPECT_EQ(S(root->nsDef->href), "urn:p");
  EXPECT_EQ(CXMLNamespace::Create(nullptr), nullptr);
}

// ---- node kinds ----

TEST_F(XmlNodeTest, EachKindAnswersFromItsOwnStructure) {
  xmlNodePtr root = Load(
      "<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r d CDATA 'dv'><!ENTITY e 'ev'>]>"
      "<r xmlns:p='urn:p' a='1'>text<!--c--><?pi data?><![CDATA[cd]]><p:x/>&e;</r>");
  xmlDtdPtr dtd = m_doc->intSubset;
  ASSERT_NE(dtd, nullptr);
  struct Case {
    const char* label;
    xmlNodePtr node;
    int type;
    const char* name;
    const char* content;
    const char* prefix;
    const char* path;
  };
  xmlNodePtr decl_elem = reinterpret_cast<xmlNodePtr>(xmlGetDtdElementDesc(dtd, U("r")));
  xmlNodePtr decl_attr = reinterpret_cast<xmlNodePtr>(xmlGetDtdAttrDesc(dtd, U("r"), U("d")));
  xmlNodePtr decl_entity = reinterpret_cast<xmlNodePtr>(xmlGetDocEntity(m_doc, U("e")));
  const Case cases[] = {
      {"element", root, 1, "r", "<null>", "<null>", "/r"},
      {"attribute", reinterpret_cast<xmlNodePtr>(root->properties), 2, "a", "<null>", "<null>",
       "/r@a"},
      {"text", Child(root, 0), 3, "text", "text", "<null>", "/r/text()[1]"},
      {"comment", Child(root, 1), 8, "comment", "c", "<null>", "/r/comment()"},
      {"pi", Child(root, 2), 7, "pi", "data", "<null>", "/r/processing-instruction()"},
      {"cdata", Child(root, 3), 4, "<null>", "cd", "<null>", "/r/text()[2]"},
      {"prefixed", Child(root, 4), 1, "x", "<null>", "p", "/r/p:x"},
      {"entity ref", Child(root, 5), 5, "e", "<null>", "<null>", "<null>"},
      {"document", reinterpret_cast<xmlNodePtr>(m_doc), 9, "<null>", "<null>", "<null>", "/"},
      {"dtd", reinterpret_cast<xmlNodePtr>(dtd), 14, "r", "<null>", "<null>", "<null>"},
      {"element decl", decl_elem, 15, "r", "<null>", "<null>", "<null>"},
      {"attribute decl", decl_attr, 16, "d", "<null>", "<null>", "<null>"},
      {"entity decl", decl_entity, 17, "e", "ev", "<null>", "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NE(c.node, nullptr);
    CXMLNode* n = CXMLNode::Create(c.node);
    EXPECT_EQ(n->GetType(), c.type);
    EXPECT_EQ(S(n->GetName()), c.name);
    EXPECT_EQ(S(n->GetContent()), c.content);
    EXPECT_EQ(S(n->GetNamespacePrefix()), c.prefix);
    unsigned char* path = nullptr;
    EXPECT_EQ(n->GetNodePath(&path), c.path[0] == '<' ? 0 : 1);
    EXPECT_EQ(S(path), c.path);
    std::free(path);
    // Only an element lists attributes; no kind adds one except an element.
    IXMLAttribute* first = n->GetFirstAttribute();
    EXPECT_EQ(first != nullptr, c.type == 1 && c.node == root);
    if (first != nullptr) first->Release();
    if (c.type != 1) EXPECT_EQ(n->AddAttributeRaw(U("z"), U("1")), nullptr);
    CXWString v;
    EXPECT_EQ(n->GetAttributeValue(U("a"), &v), c.node == root ? 1 : 0);
    n->Release();
  }
  EXPECT_EQ(Dump(root),
            "<r xmlns:p=\"urn:p\" a=\"1\">text<!--c--><?pi data?><![CDATA[cd]]><p:x/>&e;</r>");
}

TEST_F(XmlNodeTest, NamespaceEntryIsNeverANode) {
  xmlNodePtr root = Load("<r xmlns:p='urn:p'><c/></r>");
  xmlNodePtr as_node = reinterpret_cast<xmlNodePtr>(root->nsDef);
  EXPECT_EQ(CXMLNode::Create(as_node), nullptr);
  CXMLNode* c = CXMLNode::Create(root->children);
  c->SetNode(as_node);
  EXPECT_EQ(c->GetRawNode(), nullptr);
  EXPECT_EQ(c->GetName(), nullptr);
  c->SetNode(root->children);
  // A foreign object whose raw node is a namespace entry is refused as an
  // argument.
  struct NsNode : CXMLNode {
    explicit NsNode(xmlNodePtr ns) : CXMLNode(nullptr), raw(ns) {}
    _xmlNode* GetRawNode() override { return raw; }
    xmlNodePtr raw;
  } fake(as_node);
  EXPECT_EQ(c->AppendChild(&fake), nullptr);
  EXPECT_EQ(c->AddNextSibling(&fake), nullptr);
  EXPECT_EQ(Dump(root), "<r xmlns:p=\"urn:p\"><c/></r>");
  c->Release();
  fake.SetNode(nullptr);
}

TEST_F(XmlNodeTest, DeclarationObjects) {
  xmlNodePtr root = Load("<!DOCTYPE r [<!ELEMENT p:r ANY><!ATTLIST r d CDATA 'dv'>]><r/>");
  CXMLNode* element = CXMLNode::Create(root);
  EXPECT_EQ(element->GetDeclaration(), nullptr);
  element->Release();

  CXMLNode* dtd = CXMLNode::Create(reinterpret_cast<xmlNodePtr>(m_doc->intSubset));
  EXPECT_EQ(dtd->GetFirstAttribute(), nullptr);
  IXMLNode* first = dtd->GetFirstChild();
  ASSERT_EQ(first->GetType(), XML_ELEMENT_DECL);
  EXPECT_EQ(first->GetNamespacePrefix(), nullptr);  // the generic object
  IXMLNode* decl = first->GetDeclaration();
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(decl->RefCount(), 1);
  EXPECT_EQ(S(decl->GetNamespacePrefix()), "p");
  EXPECT_EQ(S(decl->GetName()), "r");
  IXMLNode* second = first->MoveNext();
  IXMLNode* attr_decl = second->GetDeclaration();
  ASSERT_NE(attr_decl, nullptr);
  EXPECT_EQ(attr_decl->GetType(), XML_ATTRIBUTE_DECL);
  // Declarations stay in their DTD: Remove leaves them.
  attr_decl->Remove();
  decl->Release();
  attr_decl->Release();
  second->Release();
  dtd->Release();
  EXPECT_NE(xmlGetDtdAttrDesc(m_doc->intSubset, U("r"), U("d")), nullptr);
}

// ---- searching ----

TEST_F(XmlNodeTest, SiblingSearch) {
  xmlNodePtr root = Load("<r><first/><Élément/><last/></r>");
  CXMLNode* middle = CXMLNode::Create(Child(root, 1));
  struct Case {
    const char16_t* name;
    xmlNodePtr forward;
    xmlNodePtr backward;
  } cases[] = {
      {u"ÉLÉMENT", Child(root, 1), Child(root, 1)},  // itself, case and accents ignored
      {u"element", Child(root, 1), Child(root, 1)},
      {u"first", nullptr, Child(root, 0)},
      {u"LAST", Child(root, 2), nullptr},
      {u"none", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    IXMLNode* f = middle->FindSibling(c.name);
    IXMLNode* b = middle->FindPreviousSibling(c.name);
    EXPECT_EQ(f ? f->GetRawNode() : nullptr, c.forward);
    EXPECT_EQ(middle->FindSiblingRaw(c.name), c.forward);
    EXPECT_EQ(b ? b->GetRawNode() : nullptr, c.backward);
    if (f) f->Release();
    if (b) b->Release();
  }
  middle->Release();
}

// ---- creating ----

TEST_F(XmlNodeTest, SanitisingInsertions) {
  xmlNodePtr root = Load("<r/>");
  CXMLNode* r = CXMLNode::Create(root);
  r->AddTextChild(u"1a:b", u"\u00e9 <x>", nullptr)->Release();
  r->AddChildElement(u"-c d", u"1 &amp; 2 & 3 &#65; &lt;", nullptr)->Release();
  r->AddChildElement(u"e", nullptr, nullptr)->Release();
  r->AddAttribute(u"x y", u"\u00e9")->Release();
  r->AddChildElementRaw(U("1a:b"), U("&amp"), nullptr)->Release();
  EXPECT_EQ(Dump(root),
            "<r x_y=\"&#xE9;\"><_a_b>\xC3\xA9 &lt;x&gt;</_a_b><_c_d>1 &amp; 2 &amp; 3 A &lt;</_c_d>"
            "<e/><1a:b>&amp;amp</1a:b></r>");
  // A namespace object gives the new element its namespace.
  xmlNsPtr ns = xmlNewNs(root, U("urn:q"), U("q"));
  CXMLNamespace* nso = CXMLNamespace::Create(ns);
  IXMLNode* q = r->AddTextChildRaw(U("n"), U("t"), nso);
  EXPECT_EQ(S(q->GetNamespaceURI()), "urn:q");
  q->Release();
  nso->Release();
  r->Release();
}

TEST_F(XmlNodeTest, HostTextStaysUTF16UnderCharset65001) {
  xmlNodePtr root = Load("<r><n\xC3\xA9/></r>");
  int charset = GetHostCharset();
  // Charset 65001 selects only the code page of 8-bit texts.
  SetHostLocale(65001, nullptr);
  CXMLNode* r = CXMLNode::Create(root);
  r->AddTextChild(u"a\u00e9:b", u"\u00e9t\u00e9 \U0001F600", nullptr)->Release();
  r->AddAttribute(u"x\u00e9", u"\u00e9")->Release();
  IXMLNode* first = r->GetFirstChild();
  IXMLNode* found = first->FindSibling(u"N\u00c9");
  EXPECT_EQ(found ? found->GetRawNode() : nullptr, root->children);
  if (found) found->Release();
  first->Release();
  SetHostLocale(charset, nullptr);
  EXPECT_EQ(Dump(root),
            "<r x\xC3\xA9=\"&#xE9;\"><n\xC3\xA9/>"
            "<a\xC3\xA9_b>\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80</a\xC3\xA9_b></r>");
  r->Release();
}

// A UTF-16 text of characters 'a' whose byte count no int holds, at little
// cost: one 1 MiB block of 'a' mapped over and over, then a last block with 4
// further characters and the terminator. A 64-bit process gets 2^31 + 4
// characters, whose byte count wraps round to a few bytes in 32 bits; a
// 32-bit one, whose address space holds no such text, gets 2^30 + 4, whose
// byte count is past INT_MAX.
class HugeWideText {
 public:
  static constexpr size_t kBlock = size_t{1} << 20;
  static constexpr size_t kFilledBytes =
      static_cast<size_t>(uint64_t{1} << (sizeof(size_t) == 8 ? 32 : 31));
  static constexpr size_t kBlocks = kFilledBytes / kBlock;

  HugeWideText() {
    m_size = (kBlocks + 1) * kBlock;
    void* base = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return;
    m_base = static_cast<char*>(base);
    int fd = memfd_create("huge-text", 0);
    if (fd < 0 || ftruncate(fd, kBlock) != 0) {
      if (fd >= 0) close(fd);
      return;
    }
    void* fill = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (fill != MAP_FAILED) {
      auto* units = static_cast<char16_t*>(fill);
      for (size_t i = 0; i < kBlock / 2; ++i) units[i] = u'a';
      munmap(fill, kBlock);
      bool mapped = true;
      for (size_t i = 0; i < kBlocks && mapped; ++i) {
        mapped = mmap(m_base + i * kBlock, kBlock, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) !=
                 MAP_FAILED;
      }
      void* last = mapped ? mmap(m_base + kBlocks * kBlock, kBlock, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
                          : MAP_FAILED;
      if (last != MAP_FAILED) {
        std::memcpy(last, u"aaaa", sizeof u"aaaa");
        m_ready = true;
      }
    }
    close(fd);
  }
  ~HugeWideText() {
    if (m_base != nullptr) munmap(m_base, m_size);
  }
  HugeWideText(const HugeWideText&) = delete;
  HugeWideText& operator=(const HugeWideText&) = delete;

  const WCHAR* get() const { return m_ready ? reinterpret_cast<const WCHAR*>(m_base) : nullptr; }

 private:
  char* m_base = nullptr;
  size_t m_size = 0;
  bool m_ready = false;
};

TEST_F(XmlNodeTest, TextTooLongToConvertIsRefused) {
  HugeWideText huge;
  if (huge.get() == nullptr) GTEST_SKIP() << "no address space for the long text";
  xmlNodePtr root = Load("<r/>");
  CXMLNode* r = CXMLNode::Create(root);
  // Its byte count no int holds: nothing may be added with a cut-down text.
  EXPECT_EQ(r->AddAttribute(u"a", huge.get()), nullptr);
  EXPECT_EQ(r->AddTextChild(u"t", huge.get(), nullptr), nullptr);
  EXPECT_EQ(Dump(root), "<r/>");
  r->Release();
}

// ---- linking ----

TEST_F(XmlNodeTest, AppendingALinkedNodeMovesIt) {
  xmlNodePtr root = Load("<r><a><x/><y/></a><b/></r>");
  CXMLNode* b = CXMLNode::Create(Child(root, 1));
  CXMLNode* x = CXMLNode::Create(Child(Child(root, 0), 0));
  IXMLNode* result = b->AppendChild(x);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetRawNode(), x->GetRawNode());
  result->Release();
  EXPECT_EQ(Dump(root), "<r><a><y/></a><b><x/></b></r>");
  EXPECT_EQ(Child(root, 0)->children, Child(root, 0)->last);
  // A list run: y and what follows leave a, the nodes before stay.
  xmlNodePtr a = Child(root, 0);
  xmlAddChild(a, xmlNewDocNode(m_doc, nullptr, U("z"), nullptr));
  xmlAddPrevSibling(a->children, xmlNewDocNode(m_doc, nullptr, U("w"), nullptr));
  CXMLNode* y = CXMLNode::Create(Child(a, 1));
  b->AppendChildList(y)->Release();
  EXPECT_EQ(Dump(root), "<r><a><w/></a><b><x/><y/><z/></b></r>");
  EXPECT_EQ(a->last, a->children);
  y->Release();
  x->Release();
  b->Release();
}

TEST_F(XmlNodeTest, LinkingRefusesWhatWouldBreakTheTree) {
  xmlNodePtr root = Load("<r k='v'><a><b/></a><c/></r>");
  const std::string before = Dump(root);
  CXMLNode* r = CXMLNode::Create(root);
  CXMLNode* a = CXMLNode::Create(Child(root, 0));
  CXMLNode* b = CXMLNode::Create(Child(Child(root, 0), 0));
  CXMLNode* doc = CXMLNode::Create(reinterpret_cast<xmlNodePtr>(m_doc));
  IXMLAttribute* k = r->GetFirstAttribute();
  CXMLNode* ext = CXMLNode::Create(
      reinterpret_cast<xmlNodePtr>(xmlNewDtd(m_doc, U("r"), nullptr, U("r.dtd"))));
  struct Case {
    const char* label;
    IXMLNode* (*call)(IXMLNode* target, IXMLNode* arg);
    IXMLNode* target;
    IXMLNode* arg;
  } cases[] = {
      {"self as child", [](IXMLNode* t, IXMLNode* g) { return t->AppendChild(g); }, a, a},
      {"ancestor as child", [](IXMLNode* t, IXMLNode* g) { return t->AppendChild(g); }, b, r},
      {"ancestor in a list", [](IXMLNode* t, IXMLNode* g) { return t->AppendChildList(g); }, b, a},
      {"document as child", [](IXMLNode* t, IXMLNode* g) { return t->AppendChild(g); }, a, doc},
      {"attribute beside element",
       [](IXMLNode* t, IXMLNode* g) { return t->AddNextSibling(g); }, b, k},
      {"element beside attribute",
       [](IXMLNode* t, IXMLNode* g) { return t->AddPreviousSibling(g); }, k, b},
      {"ancestor as sibling", [](IXMLNode* t, IXMLNode* g) { return t->AddSibling(g); }, b, a},
      {"attribute into document", [](IXMLNode* t, IXMLNode* g) { return t->AppendChild(g); }, doc,
       k},
      {"sibling of the document", [](IXMLNode* t, IXMLNode* g) { return t->AddSibling(g); }, doc,
       b},
      {"null argument", [](IXMLNode* t, IXMLNode* g) { return t->AppendChild(g); }, a, nullptr},
      {"beside an external subset",
       [](IXMLNode* t, IXMLNode* g) { return t->AddNextSibling(g); }, ext, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.call(c.target, c.arg), nullptr);
    EXPECT_EQ(Dump(root), before);
  }
  k->Release();
  for (CXMLNode* n : {r, a, b, doc, ext}) n->Release();
}

TEST_F(XmlNodeTest, ANodeFreedByAMergeLeavesItsObjectsEmpty) {
  xmlNodePtr root = Load("<r><a>one</a><b k='1'/></r>");
  CXMLNode* a = CXMLNode::Create(Child(root, 0));
  // A loose text appended after a text merges into it and is freed.
  CXMLNode* t = CXMLNode::Create(xmlNewDocText(m_doc, U("two")));
  IXMLNode* merged = a->AppendChild(t);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(S(merged->GetContent()), "onetwo");
  EXPECT_EQ(t->GetRawNode(), nullptr);
  EXPECT_EQ(t->GetName(), nullptr);
  merged->Release();
  // The same through the sibling slots.
  CXMLNode* t2 = CXMLNode::Create(xmlNewDocText(m_doc, U("0")));
  IXMLNode* first = a->GetFirstChild();
  first->AddPreviousSibling(t2)->Release();
  EXPECT_EQ(t2->GetRawNode(), nullptr);
  CXMLNode* t3 = CXMLNode::Create(xmlNewDocText(m_doc, U("3")));
  first->AddNextSibling(t3)->Release();
  CXMLNode* t4 = CXMLNode::Create(xmlNewDocText(m_doc, U("4")));
  first->AddSibling(t4)->Release();
  EXPECT_EQ(t3->GetRawNode(), nullptr);
  EXPECT_EQ(t4->GetRawNode(), nullptr);
  first->Release();
  EXPECT_EQ(Dump(Child(root, 0)), "<a>0onetwo34</a>");
  // An attribute replaced by one of the same name.
  CXMLNode* b = CXMLNode::Create(Child(root, 1));
  IXMLAttribute* old_k = b->GetFirstAttribute();
  CXMLNode* new_k = CXMLNode::Create(
      reinterpret_cast<xmlNodePtr>(xmlNewDocProp(m_doc, U("k"), U("2"))));
  b->AppendChild(new_k)->Release();
  EXPECT_EQ(old_k->GetRawNode(), nullptr);
  EXPECT_EQ(old_k->GetAttributeType(), 0);
  old_k->Release();
  EXPECT_EQ(Dump(root), "<r><a>0onetwo34</a><b k=\"2\"/></r>");
  for (CXMLNode* n : {a, t, t2, t3, t4, b, new_k}) n->Release();
}

TEST_F(XmlNodeTest, PreviousSiblingBecomesTheHeadOfItsList) {
  xmlNodePtr root = Load("<?pi x?><r a='1' b='2'><c/><d/></r>");
  struct Case {
    const char* label;
    xmlNodePtr target;
    xmlNodePtr inserted;
    xmlNodePtr* head;
  };
  xmlNodePtr first_top = m_doc->children;
  xmlNodePtr new_attr = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(m_doc, U("z"), U("0")));
  const Case cases[] = {
      {"first attribute", reinterpret_cast<xmlNodePtr>(root->properties), new_attr,
       reinterpret_cast<xmlNodePtr*>(&root->properties)},
      {"first child of the document", first_top, xmlNewDocComment(m_doc, U("top")),
       &m_doc->children},
      {"first child of an element", root->children, xmlNewDocNode(m_doc, nullptr, U("b0"), nullptr),
       &root->children},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CXMLNode* target = CXMLNode::Create(c.target);
    CXMLNode* inserted = CXMLNode::Create(c.inserted);
    IXMLNode* result = target->AddPreviousSibling(inserted);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetRawNode(), c.inserted);
    EXPECT_EQ(*c.head, c.inserted);
    EXPECT_EQ(c.inserted->next, c.target);
    result->Release();
    target->Release();
    inserted->Release();
  }
  // Elsewhere only the sibling links change.
  CXMLNode* d = CXMLNode::Create(root->last);
  CXMLNode* e = CXMLNode::Create(xmlNewDocNode(m_doc, nullptr, U("e"), nullptr));
  d->AddPreviousSibling(e)->Release();
  EXPECT_EQ(Dump(root), "<r z=\"0\" a=\"1\" b=\"2\"><b0/><c/><e/><d/></r>");
  EXPECT_EQ(S(m_doc->children->content), "top");
  d->Release();
  e->Release();
}

// ---- removing ----

TEST_F(XmlNodeTest, RemoveEmptiesEveryObjectOverTheSubtree) {
  xmlNodePtr root = Load("<r><a x='1'><b>t</b></a><c/></r>");
  xmlNodePtr a = Child(root, 0);
  CXMLNode* oa = CXMLNode::Create(a);
  CXMLNode* ob = CXMLNode::Create(a->children);
  CXMLNode* ot = CXMLNode::Create(a->children->children);
  IXMLAttribute* ox = oa->GetFirstAttribute();
  IXMLNode* ov = ox->GetFirstChild();
  CXMLNode* oc = CXMLNode::Create(Child(root, 1));
  EXPECT_EQ(CXMLNodeRegistry::CountFor(m_doc), 6);
  oa->Remove();
  for (IXMLNode* n : {static_cast<IXMLNode*>(oa), static_cast<IXMLNode*>(ob),
                      static_cast<IXMLNode*>(ot), static_cast<IXMLNode*>(ox), ov}) {
    EXPECT_EQ(n->GetRawNode(), nullptr);
    EXPECT_EQ(n->GetName(), nullptr);
    EXPECT_EQ(n->GetNamespacePrefix(), nullptr);
    EXPECT_EQ(n->GetNamespaceURI(), nullptr);
    EXPECT_EQ(n->GetNextSibling(), nullptr);
    n->Remove();  // nothing left to remove
  }
  EXPECT_EQ(oc->GetRawNode(), Child(root, 0));
  EXPECT_EQ(Dump(root), "<r><c/></r>");
  // Emptied objects are counted under no document until released.
  EXPECT_EQ(CXMLNodeRegistry::CountFor(m_doc), 1);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(nullptr), 5);
  for (IXMLNode* n : {static_cast<IXMLNode*>(oa), static_cast<IXMLNode*>(ob),
                      static_cast<IXMLNode*>(ot), static_cast<IXMLNode*>(ox), ov,
                      static_cast<IXMLNode*>(oc)}) {
    n->Release();
  }
}

TEST_F(XmlNodeTest, RemoveAnAttribute) {
  xmlNodePtr root = Load("<r xmlns:p='urn:p' p:a='1' b='2'/>");
  CXMLNode* r = CXMLNode::Create(root);
  IXMLAttribute* a = r->GetAttribute(U("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(S(a->GetNamespacePrefix()), "p");
  a->Remove();
  EXPECT_EQ(a->GetNamespacePrefix(), nullptr);
  EXPECT_EQ(a->GetNamespaceURI(), nullptr);
  a->Release();
  EXPECT_EQ(Dump(root), "<r xmlns:p=\"urn:p\" b=\"2\"/>");
  // An attribute that belongs to no element is freed as well.
  IXMLAttribute* loose =
      CXMLAttribute::Create(xmlNewDocProp(m_doc, U("z"), U("1")));
  loose->Remove();
  EXPECT_EQ(loose->GetRawNode(), nullptr);
  loose->Release();
  // The document itself is never freed through a node object.
  CXMLNode* d = CXMLNode::Create(reinterpret_cast<xmlNodePtr>(m_doc));
  d->Remove();
  EXPECT_EQ(d->GetRawNode(), reinterpret_cast<xmlNodePtr>(m_doc));
  d->Release();
  r->Release();
}

TEST_F(XmlNodeTest, DefaultAttributeFromTheDtd) {
  xmlNodePtr root = Load("<!DOCTYPE r [<!ATTLIST r d CDATA 'dv' i ID #IMPLIED>]><r i='x'/>");
  CXMLNode* r = CXMLNode::Create(root);
  IXMLAttribute* d = r->GetAttribute(U("d"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetType(), XML_ATTRIBUTE_DECL);
  EXPECT_EQ(d->GetAttributeType(), XML_ATTRIBUTE_CDATA);
  d->Remove();  // a declaration: left in its DTD
  d->Release();
  CXWString value;
  EXPECT_EQ(r->GetAttributeValue(U("d"), &value), 1);
  EXPECT_TRUE(value.EqualsNoCase(u"dv"));
  EXPECT_EQ(r->GetAttributeValue(U("none"), &value), 0);
  EXPECT_TRUE(value.EqualsNoCase(u"dv"));
  r->Release();
}

TEST_F(XmlNodeTest, OwnerDocumentNeverFreesTheTree) {
  IXMLDocument* document = CreateXMLDocumentObject();
  ASSERT_EQ(document->LoadText(u"<r><a/></r>", 0, 0, -1), 1);
  xmlDocPtr doc = document->GetXmlDoc();
  IXMLNode* root = document->GetRootElement();
  IXMLNode* a = root->GetFirstChild();
  // Given back each way a caller may: Destroy, the node part's Release, and
  // after asking it to free its document.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    IXMLDocument* owner = a->GetOwnerDocument();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetXmlDoc(), doc);
    IXMLNode* owner_root = owner->GetRootElement();
    EXPECT_EQ(owner_root->GetRawNode(), root->GetRawNode());
    owner_root->Release();
    if (way == 0) {
      owner->Destroy();
    } else if (way == 1) {
      EXPECT_EQ(static_cast<CXMLDocumentProxy*>(owner)->NodePart()->Release(), 0);
    } else {
      owner->FreeDocument();
      EXPECT_EQ(owner->HasDocument(), 0);
      owner->Destroy();
    }
    EXPECT_EQ(document->GetXmlDoc(), doc);
    EXPECT_EQ(S(a->GetName()), "a");
    EXPECT_EQ(Dump(root->GetRawNode()), "<r><a/></r>");
  }
  // Node objects left over a freed tree are emptied, not left dangling.
  document->Destroy();
  EXPECT_EQ(root->GetRawNode(), nullptr);
  EXPECT_EQ(a->GetName(), nullptr);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(doc), 0);
  root->Release();
  a->Release();
}

TEST_F(XmlNodeTest, LiveCountPerDocument) {
  xmlNodePtr root = Load("<r><a/></r>");
  xmlDocPtr other = xmlReadMemory("<o/>", 4, nullptr, nullptr, 0);
  CXMLNode* r = CXMLNode::Create(root);
  CXMLNode* o = CXMLNode::Create(xmlDocGetRootElement(other));
  IXMLNode* a = r->GetFirstChild();
  EXPECT_EQ(CXMLNodeRegistry::CountFor(m_doc), 2);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(other), 1);
  // A node moved into the other document is counted there.
  IXMLNode* moved = o->AppendChild(a);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(other), 3);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(m_doc), 1);
  moved->Release();
  a->Release();
  o->Release();
  r->Release();
  EXPECT_EQ(CXMLNodeRegistry::CountFor(m_doc), 0);
  EXPECT_EQ(CXMLNodeRegistry::CountFor(other), 0);
  xmlFreeDoc(other);
}

}  // namespace
