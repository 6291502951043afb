// The document object: its slots by number, the chart component's round
// trip, loading (UTF-16 text, files, bad input), parse messages, saving and
// the document text in every encoding of the encoding constants.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "framework/error.h"
#include "framework/host_locale.h"
#include "framework/string.h"
#include "platform/text.h"
#include "support/xml_test_support.h"
#include "xml/xml_document.h"
#include "xml/xml_node.h"
#include "dom/xml_doc_node.h"
#include "dom/xml_document_proxy.h"
#include "dom/xml_node_object.h"
#include "dom/xml_node_registry.h"

namespace {

// Goes by length, so a NUL inside the string survives into the comparison. A null CXString and an
// empty one both give u"", so a check through this overload can't tell them apart.
std::u16string W(const CXString& s) { return s.IsNull() ? u"" : std::u16string(s.Data(), s.Length()); }
// A null pointer becomes the visible text <null>. Comparing with u"" therefore also proves that a
// pointer to an empty text came back, not a null one.
std::u16string W(const WCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

// Binary mode keeps line ends and high bytes as they are on disk. A file that can't be opened
// gives an empty string instead of an error, so callers that need the file have to check for that.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts by explicit length, so no terminator is counted in the result. A UTF-8 text never needs
// more UTF-16 units than it has bytes (two bytes give one unit, four give two), so size() + 1
// units are enough. Empty or unconvertible input gives an empty string.
std::u16string FromUTF8(const std::string& s) {
  std::u16string out(s.size() + 1, u'\0');
  int n = MultiByteToWideChar(65001, 0, s.data(), static_cast<int>(s.size()),
                              reinterpret_cast<LPWSTR>(out.data()), static_cast<int>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// A temporary directory removed at the end of the test.
struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp writes the generated name over the X characters, which is why the pattern is a local
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/xmldoc_XXXXXX";
    path = mkdtemp(pattern);
  }
  // Being a destructor, this also runs when a failed ASSERT returns from the test early. Files
  // that a test puts below path need no removal of their own.
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// Gives each test a fresh document object and checks for leaked node objects around it. A test
// that takes a node object must release it before it ends, or TearDown fails on the registry count
// even when all its own checks passed.
class XmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureProcessStringHeap();
    // Taken before the document object exists, so TearDown compares against a state with nothing
    // from this test in it. The count is compared, not required to be zero.
    m_liveBefore = CXMLNodeRegistry::CountAll();
    m_doc = CreateXMLDocumentObject();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    // A test that destroys the document itself must set m_doc to null, or it would be destroyed a
    // second time here. The count is read after Destroy, so whatever the document object registers
    // for itself must be gone too.
    if (m_doc) m_doc->Destroy();
    // Every node object handed out was given back.
    EXPECT_EQ(CXMLNodeRegistry::CountAll(), m_liveBefore);
  }

  // Loads with validation asked for, through the extended loader. The length is passed explicitly,
  // so the text isn't cut at a NUL. With keep at 0 a text that isn't well-formed leaves no
  // document.
  int LoadEx(const std::u16string& text, int keep = 0) {
    return m_doc->LoadTextEx(text.c_str(), 1, keep, static_cast<int>(text.size()));
  }
  xmlDocPtr Doc() { return m_doc->GetXmlDoc(); }
  std::string Encoding() { return Doc() && Doc()->encoding ? S(Doc()->encoding) : "<none>"; }
  // Uses EXPECT because ASSERT can only be used in functions returning void. A failed dump is thus
  // reported here and the caller goes on with whatever the string holds. Option 2 leaves out the
  // XML declaration.
  std::u16string Dump(int options = 0, const char* encoding = nullptr, int constant = 0) {
    CXString out;
    EXPECT_EQ(m_doc->DumpToString(&out, options, encoding, constant, nullptr, nullptr), 1);
    return W(out);
  }
  // Serialises the root with libxml2 itself, unindented and in UTF-8, so that checks of the tree
  // don't depend on the component's own dump and conversion code.
  std::string RootXML() {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, Doc(), xmlDocGetRootElement(Doc()), 0, 0);
    std::string out = S(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return out;
  }
  // The text of the root and its descendants joined, in UTF-8 and with entity references resolved.
  // xmlNodeGetContent allocates the string, so it is copied and then freed with xmlFree.
  std::string RootText() {
    xmlNodePtr root = xmlDocGetRootElement(Doc());
    if (!root) return "<no root>";
    xmlChar* text = xmlNodeGetContent(root);
    std::string s = S(text);
    xmlFree(text);
    return s;
  }

  IXMLDocument* m_doc = nullptr;
  int m_liveBefore = 0;
};

// Calls the interface by slot number, which pins the order of its virtual methods. A number
// carries no signature for the compiler to check, so argument types are spelled out at the call,
// casts on null pointers included. The steps build on one another: each block works on the
// document the earlier blocks left.
TEST_F(XmlDocumentTest, EverySlotByNumber) {
  void* d = m_doc;
  EXPECT_EQ(Slot<int>(d, 0), 8);
  EXPECT_EQ(Slot<int>(d, 1), 6);
  EXPECT_EQ(Slot<int>(d, 2), 4);
  Slot<void>(d, 3);
  Slot<void>(d, 4);
  Slot<void>(d, 5);
  // Without a document.
  EXPECT_EQ(Slot<int>(d, 9), 0);
  EXPECT_EQ(Slot<IXMLNode*>(d, 10), nullptr);
  EXPECT_EQ(Slot<const char*>(d, 13), nullptr);
  EXPECT_EQ(W(Slot<const WCHAR*>(d, 21)), u"");
  EXPECT_EQ(Slot<void*>(d, 24), nullptr);
  auto* a = reinterpret_cast<unsigned char*>(1);  // must come back null
  // Without a document the conversion is refused with 0. The pointer starts as a non-null value so
  // that the check below can see it being overwritten.
  EXPECT_EQ(Slot<int>(d, 30, u"x", &a, static_cast<int*>(nullptr), static_cast<const WCHAR*>(nullptr),
                      static_cast<unsigned char**>(nullptr), static_cast<int*>(nullptr)),
            0);
  EXPECT_EQ(a, nullptr);

  // 16 then 19: a Latin-1 document with its root element.
  EXPECT_EQ(Slot<int>(d, 16), 1);
  EXPECT_EQ(Slot<int>(d, 9), 1);
  xmlDocPtr doc = Slot<xmlDocPtr>(d, 24);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(S(doc->encoding), "ISO-8859-1");
  EXPECT_EQ(doc->standalone, 1);
  // A null text makes an empty element. The space in the name can't stand in an XML name and is
  // turned into an underscore, as the check below shows.
  auto* root = Slot<IXMLNode*>(d, 19, u"DOC UMENT", static_cast<const WCHAR*>(nullptr),
                               static_cast<IXMLNamespace*>(nullptr));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(S(root->GetName()), "DOC_UMENT");  // sanitised
  // Asking for the root hands out a reference of its own, to be released separately from the one
  // in root. The raw nodes are compared because it is the tree node that has to be the same.
  auto* again = Slot<IXMLNode*>(d, 10);
  EXPECT_EQ(again->GetRawNode(), root->GetRawNode());
  again->Release();
  // This slot answers the libxml2 node and not an object, so there is nothing to release; the node
  // belongs to the document.
  xmlNodePtr pi = Slot<xmlNodePtr>(d, 25, U("mark"), U("x=1"));
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(pi->prev, root->GetRawNode());  // after the root
  auto* top = Slot<IXMLNode*>(d, 26, u"top", u"t", static_cast<IXMLNamespace*>(nullptr));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetRawNode(), doc->last);
  top->Release();

  // 30, 32, 33: host text and UTF-8.
  unsigned char* b = nullptr;
  int la = -1, lb = -1;
  // Two texts are converted in one call, each with its own buffer and byte count. U+00E9 is one
  // host character and two bytes, C3 A9, so la is 2 while lw further down is 1.
  EXPECT_EQ(Slot<int>(d, 30, u"\u00e9", &a, &la, u"ab", &b, &lb), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a), la), "\xc3\xa9");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), lb), "ab");
  WCHAR* w = nullptr;
  int lw = -1;
  EXPECT_EQ(Slot<int>(d, 32, a, &w, &lw), 1);
  EXPECT_EQ(W(w), u"\u00e9");
  EXPECT_EQ(lw, 1);
  Slot<void>(d, 33, static_cast<void*>(w));
  Slot<void>(d, 33, static_cast<void*>(nullptr));
  // 31: into the declared Latin-1.
  unsigned char* latin = nullptr;
  int ll = -1;
  // Goes from UTF-8 to the encoding that slot 16 gave the document, so the two bytes C3 A9 become
  // the single Latin-1 byte E9.
  EXPECT_EQ(Slot<int>(d, 31, a, &latin, &ll), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(latin), ll), "\xe9");
  Slot<void>(d, 33, static_cast<void*>(latin));
  Slot<void>(d, 33, static_cast<void*>(a));
  Slot<void>(d, 33, static_cast<void*>(b));
  // 40: the name sanitised, the value as it is.
  EXPECT_EQ(Slot<int>(d, 40, u"1a:b", &a, &la, u"v w", &b, &lb), 1);
  EXPECT_EQ(S(a), "_a_b");
  EXPECT_EQ(S(b), "v w");
  free(a);
  free(b);

  // 34: the text into the root, 44: a node replaced, 18: an attribute.
  EXPECT_EQ(Slot<int>(d, 34, root, U("v1"), 2), 1);
  EXPECT_EQ(S(root->GetRawNode()->children->content), "v1");
  auto* attr = Slot<IXMLAttribute*>(d, 18, u"n m", u"1");
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(S(attr->GetName()), "n_m");
  EXPECT_EQ(attr->GetParent(), nullptr);
  // The new attribute hangs on no element, so no tree will free it. Its raw pointer is read while
  // the object is still held, and the attribute itself is freed after the object is released.
  xmlNodePtr loose = attr->GetRawNode();
  attr->Release();
  xmlFreeProp(reinterpret_cast<xmlAttrPtr>(loose));
  auto* text = root->GetFirstChild();
  // With a null replacement the node is only taken out of the tree. The call hands back a second
  // reference to the same node, so both objects are released, and the unlinked node, which no tree
  // owns now, is freed last.
  auto* old = Slot<IXMLNode*>(d, 44, text, static_cast<IXMLNode*>(nullptr));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetRawNode(), text->GetRawNode());
  EXPECT_EQ(root->GetRawNode()->children, nullptr);
  xmlNodePtr unlinked = old->GetRawNode();
  old->Release();
  text->Release();
  xmlFreeNode(unlinked);

  // 37, 38: entities.
  CXString s;
  EXPECT_EQ(Slot<int>(d, 37, u"&lt;a&gt;", &s), 1);
  EXPECT_EQ(W(s), u"<a>");
  EXPECT_EQ(Slot<int>(d, 38, u"<&>", &s), 1);
  EXPECT_EQ(W(s), u"&lt;&amp;&gt;");
  // 39: the text, here without its declaration.
  EXPECT_EQ(Slot<int>(d, 39, &s, 2, "ISO-8859-1", 6, static_cast<IXMLNode*>(nullptr),
                      static_cast<CXError*>(nullptr)),
            1);
  EXPECT_EQ(W(s), u"<DOC_UMENT/>\n<?mark x=1?>\n<top>t</top>\n");
  root->Release();

  // 27: the raw form replaces the root (and the rest) by one element.
  auto* raw = Slot<IXMLNode*>(d, 27, U("r"), U("c"), static_cast<IXMLNamespace*>(nullptr));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(doc->children, raw->GetRawNode());
  EXPECT_EQ(doc->children->next, nullptr);
  raw->Release();

  // Without a DTD the DTD and declaration slots answer null; 17 makes the
  // internal subset (once), which 12 and 14 then answer.
  EXPECT_EQ(Slot<void*>(d, 11), nullptr);
  EXPECT_EQ(Slot<void*>(d, 12), nullptr);
  EXPECT_EQ(Slot<void*>(d, 14, u"r"), nullptr);
  // The document holds one r element at this point, the one slot 27 made, and slot 4 of the query
  // answers 1. The query is an object of its own and is released through its slot 1.
  void* query = Slot<void*>(d, 35, U("/r"));
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(Slot<int>(query, 4), 1);
  Slot<int32_t>(query, 1);
  EXPECT_EQ(Slot<void*>(d, 41, U("r")), nullptr);
  EXPECT_EQ(Slot<void*>(d, 42, U("r"), static_cast<const unsigned char*>(nullptr), U("a")), nullptr);
  EXPECT_EQ(Slot<void*>(d, 43, U("e")), nullptr);
  EXPECT_EQ(Slot<void*>(d, 45, U("r"), static_cast<const unsigned char*>(nullptr)), nullptr);
  auto* subset = Slot<IXMLNode*>(d, 17, u"r", static_cast<const WCHAR*>(nullptr),
                                 static_cast<const WCHAR*>(nullptr));
  ASSERT_NE(subset, nullptr);
  // 14 is libxml2's XML_DTD_NODE, so the object wraps the DTD itself.
  EXPECT_EQ(subset->GetType(), 14);
  EXPECT_EQ(Slot<void*>(d, 17, u"r", static_cast<const WCHAR*>(nullptr),
                        static_cast<const WCHAR*>(nullptr)),
            nullptr);
  auto* subset_again = Slot<IXMLNode*>(d, 12);
  ASSERT_NE(subset_again, nullptr);
  EXPECT_EQ(subset_again->GetRawNode(), subset->GetRawNode());
  subset_again->Release();
  // Found although the subset was made as r: the name is compared without regard to case.
  auto* found = Slot<IXMLNode*>(d, 14, u"R");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetRawNode(), subset->GetRawNode());
  found->Release();
  subset->Release();

  // 22, 23: the messages.
  Slot<void>(d, 23, u"one");
  EXPECT_EQ(W(Slot<const WCHAR*>(d, 21)), u"\r\none");
  Slot<void>(d, 22);
  EXPECT_EQ(W(Slot<const WCHAR*>(d, 21)), u"");

  // 29, 28: loading text; 20, 7, 36: files; 8: freeing; 15: a new document.
  const std::u16string xml = u"<a><b>x</b></a>";
  EXPECT_EQ(Slot<int>(d, 29, xml.c_str(), 0, 0, -1), 1);
  EXPECT_EQ(S(xmlDocGetRootElement(Slot<xmlDocPtr>(d, 24))->name), "a");
  // A length of 3 cuts the text to an element that is never closed. The failed load leaves no
  // document, which is why the text is loaded again before it is saved below.
  EXPECT_EQ(Slot<int>(d, 28, xml.c_str(), 0, 0, 3), 0);  // "<a>" alone
  TempDir dir;
  std::u16string file = FromUTF8(dir.path + "/saved.xml");
  EXPECT_EQ(Slot<int>(d, 28, xml.c_str(), 0, 0, -1), 1);
  // Saving indents nested elements by two spaces, whereas the dumps in these tests come out
  // unindented.
  EXPECT_EQ(Slot<int>(d, 20, file.c_str(), "UTF-8"), 1);
  EXPECT_EQ(ReadFile(dir.path + "/saved.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>x</b>\n</a>\n");
  Slot<void>(d, 8);
  EXPECT_EQ(Slot<int>(d, 9), 0);
  EXPECT_EQ(Slot<int>(d, 7, file.c_str(), 0, 0), 1);
  EXPECT_EQ(Slot<int>(d, 36, file.c_str(), 0, 0), 1);
  EXPECT_NE(Slot<const char*>(d, 13), nullptr);
  EXPECT_EQ(Slot<int>(d, 15, static_cast<const char*>(nullptr)), 1);
  EXPECT_EQ(Slot<xmlDocPtr>(d, 24)->encoding, nullptr);

  // 6: destroyed whatever the count of the node part.
  static_cast<CXMLDocumentProxy*>(m_doc)->NodePart()->AddRef();
  EXPECT_EQ(Slot<int>(d, 6), 0);
  m_doc = nullptr;
}

// The document object is also a node: a second interface inside the same object, with its own slot
// numbers and reference count. The test checks where that part lies, what it forwards to, and how
// owner documents behave when they go first and when the tree goes first.
TEST_F(XmlDocumentTest, NodePartForwardsToTheDocumentNode) {
  ASSERT_EQ(LoadEx(u"<!--c--><r/>"), 1);
  auto* proxy = static_cast<CXMLDocumentProxy*>(m_doc);
  void* node = proxy->NodePart();
  // The node part lies exactly one pointer past the start of the object, so a pointer to the
  // document and a pointer to its node part aren't interchangeable without a cast that adjusts
  // them.
  EXPECT_EQ(reinterpret_cast<char*>(node) - reinterpret_cast<char*>(m_doc),
            static_cast<ptrdiff_t>(sizeof(void*)));
  // 9 is libxml2's XML_DOCUMENT_NODE. The raw node is the xmlDoc itself, which can be viewed as an
  // xmlNode because the two structures share their leading fields.
  EXPECT_EQ(Slot<int>(node, 2), 9);
  EXPECT_EQ(Slot<xmlNodePtr>(node, 22), reinterpret_cast<xmlNodePtr>(Doc()));
  auto* first = Slot<IXMLNode*>(node, 8);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), 8);  // the comment
  first->Release();
  EXPECT_EQ(Slot<IXMLNode*>(node, 24), nullptr);

  // The owner document of a node: another object over the same tree, freed
  // by its node part's last release without freeing the tree.
  IXMLNode* root = m_doc->GetRootElement();
  IXMLDocument* owner = Slot<IXMLDocument*>(root, 10);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->GetXmlDoc(), Doc());
  void* owner_node = static_cast<CXMLDocumentProxy*>(owner)->NodePart();
  // The release answers 0, the remaining count: the owner had a single reference and is gone now,
  // so it must not be destroyed as well.
  EXPECT_EQ(Slot<int32_t>(owner_node, 1), 0);
  EXPECT_EQ(S(root->GetName()), "r");  // the tree is still there

  // One that outlives the tree it was made over holds nothing afterwards.
  owner = root->GetOwnerDocument();
  root->Release();
  // Loading again frees the tree that owner was made over. Owner must notice this and answer as an
  // empty document instead of reaching into freed memory; it still has to be destroyed by its
  // holder.
  ASSERT_EQ(LoadEx(u"<other/>"), 1);
  EXPECT_EQ(owner->HasDocument(), 0);
  EXPECT_EQ(owner->GetXmlDoc(), nullptr);
  EXPECT_EQ(owner->GetRootElement(), nullptr);
  EXPECT_EQ(owner->Destroy(), 0);
}

// Host text is UTF-16 whatever the host's charset: under 65001 (which
// selects UTF-8 only for 8-bit texts) the conversions, the sanitising slots
// and the character counts are those of UTF-16.
TEST_F(XmlDocumentTest, HostTextStaysUTF16UnderCharset65001) {
  // Kept so that the host's own charset can be put back before the tree is inspected and before
  // the test ends.
  int charset = GetHostCharset();
  SetHostLocale(65001, nullptr);
  ASSERT_EQ(m_doc->NewDocument("UTF-8"), 1);
  // The value mixes a character of one UTF-16 unit with one that needs a surrogate pair. Code that
  // took the text for 8-bit data under charset 65001 would get both the bytes and the lengths
  // wrong.
  IXMLNode* root = m_doc->CreateRootElement(u"r\u00e9 x", u"\u00e9\U0001F600", nullptr);
  ASSERT_NE(root, nullptr);
  IXMLNode* top = m_doc->AddTopLevelElement(u"t", u"\u00e8", nullptr);
  ASSERT_NE(top, nullptr);
  unsigned char* a = nullptr;
  unsigned char* b = nullptr;
  int la = -1, lb = -1;
  EXPECT_EQ(m_doc->ToUTF8(u"\u00e9\U0001F600", &a, &la, u"ab", &b, &lb), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a), la), "\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), lb), "ab");
  WCHAR* w = nullptr;
  int lw = -1;
  EXPECT_EQ(m_doc->FromUTF8(a, &w, &lw), 1);
  EXPECT_EQ(W(w), u"\u00e9\U0001F600");
  // One unit for U+00E9 and two for U+1F600 make 3, although there are two characters to the eye
  // and six bytes in UTF-8.
  EXPECT_EQ(lw, 3);  // in UTF-16 characters
  m_doc->FreeText(w);
  m_doc->FreeText(a);
  m_doc->FreeText(b);
  // The digit and the colon become underscores but U+00E9, a legal name character, stays.
  // Sanitising works on characters, not on the bytes C3 A9.
  EXPECT_EQ(m_doc->SanitizedNameToUTF8(u"1\u00e9:b", &a, &la, u"\u00e9", &b, &lb), 1);
  EXPECT_EQ(S(a), "_\xc3\xa9_b");
  EXPECT_EQ(S(b), "\xc3\xa9");
  free(a);
  free(b);
  IXMLAttribute* attr = m_doc->NewDocumentAttribute(u"n\u00e9", u"\u00e9");
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(S(attr->GetName()), "n\xc3\xa9");
  xmlNodePtr loose = attr->GetRawNode();
  attr->Release();
  xmlFreeProp(reinterpret_cast<xmlAttrPtr>(loose));
  // Loading takes the length in UTF-16 characters.
  const std::u16string xml = u"<\u00e9>\U0001F600</\u00e9>";
  // The slots ran under 65001; from here the tree they built is read with the usual charset. It is
  // set to 65001 once more below, just for the load.
  SetHostLocale(charset, nullptr);
  EXPECT_EQ(RootXML(), "<r\xc3\xa9_x>\xc3\xa9\xf0\x9f\x98\x80</r\xc3\xa9_x>");
  EXPECT_EQ(S(top->GetRawNode()->children->content), "\xc3\xa8");
  top->Release();
  root->Release();
  SetHostLocale(65001, nullptr);
  // The length is 9 units: 3 for the start tag, 2 for the surrogate pair and 4 for the end tag.
  // The same text is 13 bytes in UTF-8, so a length taken in the wrong measure would read a
  // different amount.
  EXPECT_EQ(m_doc->LoadText(xml.c_str(), 0, 0, static_cast<int>(xml.size())), 1);
  SetHostLocale(charset, nullptr);
  EXPECT_EQ(RootXML(), "<\xc3\xa9>\xf0\x9f\x98\x80</\xc3\xa9>");
}

// The chart component's use: a new Latin-1 document, its text in
// ISO-8859-1 as host text, loaded back as UTF-16, read by name.
TEST_F(XmlDocumentTest, ChartRoundTripThroughRawSlots) {
  void* d = m_doc;
  ASSERT_EQ(Slot<int>(d, 16), 1);
  auto* root = Slot<IXMLNode*>(d, 19, u"Kalder_Graphe", static_cast<const WCHAR*>(nullptr),
                               static_cast<IXMLNamespace*>(nullptr));
  ASSERT_NE(root, nullptr);
  for (auto [name, value] : {std::pair{u"Titre", u"Ventes \u00e9t\u00e9 & co"},
                             std::pair{u"Couleur", u"<255>"}}) {
    auto* child = Slot<IXMLNode*>(root, 18, name, value, static_cast<IXMLNamespace*>(nullptr));
    ASSERT_NE(child, nullptr);
    Slot<int32_t>(child, 1);
  }
  Slot<int32_t>(root, 1);
  CXString text;
  // Option 0 keeps the declaration. Its standalone="yes" comes from the document that slot 16
  // made, not from an argument here.
  ASSERT_EQ(Slot<int>(d, 39, &text, 0, "ISO-8859-1", 6, static_cast<IXMLNode*>(nullptr),
                      static_cast<CXError*>(nullptr)),
            1);
  EXPECT_EQ(W(text),
            u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
            u"<Kalder_Graphe><Titre>Ventes \u00e9t\u00e9 &amp; co</Titre>"
            u"<Couleur>&lt;255&gt;</Couleur></Kalder_Graphe>\n");

  IXMLDocument* reader = CreateXMLDocumentObject();
  void* r = reader;
  // The declaration says ISO-8859-1 but the text handed over is UTF-16. The loader must read it as
  // UTF-16 and still record the declared name as the document's encoding.
  ASSERT_EQ(Slot<int>(r, 29, text.Data(), 0, 0, static_cast<int>(text.Length())), 1);
  EXPECT_EQ(S(reader->GetXmlDoc()->encoding), "ISO-8859-1");
  auto* loaded = Slot<IXMLNode*>(r, 10);
  ASSERT_NE(loaded, nullptr);
  auto* first = Slot<IXMLNode*>(loaded, 8);
  // The search starts with the node it is called on: first is already the Titre element and it is
  // the one found.
  auto* titre = Slot<IXMLNode*>(first, 12, u"titre");  // names compared without case
  ASSERT_NE(titre, nullptr);
  auto* value = Slot<IXMLNode*>(titre, 8);
  ASSERT_NE(value, nullptr);
  WCHAR* host = nullptr;
  int length = 0;
  // Slot 11 gives the node's content in UTF-8, and that pointer isn't freed here. The converted
  // copy in host is freed through slot 33.
  ASSERT_EQ(Slot<int>(r, 32, Slot<const unsigned char*>(value, 11), &host, &length), 1);
  EXPECT_EQ(W(host), u"Ventes \u00e9t\u00e9 & co");
  // Counted in host characters: 6 for Ventes, 3 for the next word, 1 for the ampersand, 2 for co
  // and 3 spaces make 15. In UTF-8 it would be 17.
  EXPECT_EQ(length, 15);
  Slot<void>(r, 33, static_cast<void*>(host));
  for (IXMLNode* n : {value, titre, first, loaded}) Slot<int32_t>(n, 1);
  EXPECT_EQ(Slot<int>(r, 6), 0);
}

// The document text in every encoding of the encoding constants, against
// what the library's command-line tool writes for the same document (files
// made once with "xmllint --encode NAME source.xml").
TEST_F(XmlDocumentTest, DocumentTextInEachEncodingMatchesTheReference) {
  const std::string dir = std::string(QUILL_TEST_DATA) + "/document_text/";
  std::u16string source = FromUTF8(dir + "source.xml");
  ASSERT_EQ(m_doc->LoadFile(source.c_str(), 0, 0), 1);
  // How the bytes of a reference file turn into the host text that the dump should give: one
  // character per byte, two-byte units in little-endian order with or without a leading mark, or
  // four-byte big-endian values.
  enum Form { kBytes, kUTF16LE, kUcs2LE, kUcs4BE };
  struct Case {
    const char* name;
    int constant;
    Form form;
  };
  const Case cases[] = {
      {"UTF-8", 2, kBytes},        {"UTF-16", 3, kUTF16LE},     {"UCS-2", 4, kUcs2LE},
      {"UCS-4", 5, kUcs4BE},       {"ISO-8859-1", 6, kBytes},   {"ISO-8859-2", 7, kBytes},
      {"ISO-8859-3", 8, kBytes},   {"ISO-8859-4", 9, kBytes},   {"ISO-8859-5", 10, kBytes},
      {"ISO-8859-6", 11, kBytes},  {"ISO-8859-7", 12, kBytes},  {"ISO-8859-8", 13, kBytes},
      {"ISO-8859-9", 14, kBytes},  {"ISO-2022-JP", 15, kBytes}, {"SHIFT_JIS", 16, kBytes},
      {"EUC-JP", 17, kBytes},      {"ISO-8859-15", 23, kBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = ReadFile(dir + c.name + ".xml");
    // ReadFile answers an empty string for a missing file, so without this check a missing
    // reference would show up only as a confusing mismatch.
    ASSERT_FALSE(bytes.empty());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    std::u16string expected;
    switch (c.form) {
      case kBytes:  // one host character per byte (host code page 1252)
        // Code page 1252 gives one character per byte, so the byte count is the right size, and
        // the count returned is checked against it. The result isn't readable text for the other
        // encodings; the dump delivers its bytes in the same form.
        expected.resize(bytes.size());
        ASSERT_EQ(MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()),
                                      reinterpret_cast<LPWSTR>(expected.data()),
                                      static_cast<int>(expected.size())),
                  static_cast<int>(bytes.size()));
        break;
      case kUTF16LE:
      case kUcs2LE:
        // The UTF-16 file starts with a two-byte order mark, which isn't part of the expected
        // text; the UCS-2 file is read from its first byte. The low byte comes first: E9 00 gives
        // 0x00E9.
        for (size_t i = c.form == kUTF16LE ? 2 : 0; i + 1 < bytes.size(); i += 2)
          expected += static_cast<char16_t>(b[i] | b[i + 1] << 8);
        break;
      case kUcs4BE:
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
          uint32_t v = uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3];
          // Values past 0xFFFF are split into a surrogate pair. For 0x1F600 the rest after
          // subtracting 0x10000 is 0xF600; its upper ten bits are 0x3D and give D83D, its lower
          // ten are 0x200 and give DE00.
          if (v >= 0x10000) {
            expected += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
            expected += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
          } else {
            expected += static_cast<char16_t>(v);
          }
        }
        break;
    }
    EXPECT_EQ(Dump(0, c.name, c.constant), expected);
  }
  // Without a name: the declared encoding, with its constant.
  EXPECT_EQ(Dump(0, nullptr, 0), Dump(0, "UTF-8", 2));
}

TEST_F(XmlDocumentTest, DumpWithoutDeclaredEncodingIsLatin1AndSubtreeStandsInForTheRoot) {
  // The plain loader leaves the encoding unset when the text declares none. The extended loader,
  // used through LoadEx, fills in ISO-8859-1 instead, so it wouldn't do for this test.
  ASSERT_EQ(m_doc->LoadText(u"<r><a k=\"1\">\u00e9</a><b/></r>", 0, 0, -1), 1);
  EXPECT_EQ(Encoding(), "<none>");
  EXPECT_EQ(Dump(), u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><a k=\"1\">\u00e9</a><b/></r>\n");
  EXPECT_EQ(Dump(2), u"<r><a k=\"1\">\u00e9</a><b/></r>\n");

  IXMLNode* root = m_doc->GetRootElement();
  IXMLNode* a = root->GetFirstChild();
  CXString out;
  // The error object is reference counted, so it is made on the heap, held with one reference for
  // the whole test and given back with Release at the end.
  auto* error_object = new CXError;
  error_object->AddRef();
  CXError& error = *error_object;
  // The subtree is written where the root would be, with the declaration in front. The tree has to
  // be as before afterwards, which the two checks on the root and on the parent of a confirm.
  ASSERT_EQ(m_doc->DumpToString(&out, 0, nullptr, 0, a, &error), 1);
  EXPECT_EQ(W(out), u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a k=\"1\">\u00e9</a>\n");
  EXPECT_EQ(xmlDocGetRootElement(Doc()), root->GetRawNode());  // the root is back
  EXPECT_EQ(a->GetRawNode()->parent, root->GetRawNode());

  // A text node as subtree goes in and out without merging or moving.
  IXMLNode* text = a->GetFirstChild();
  ASSERT_EQ(m_doc->DumpToString(&out, 2, nullptr, 0, text, &error), 1);
  EXPECT_EQ(W(out), u"");  // one '<' only: the declaration
  EXPECT_EQ(xmlDocGetRootElement(Doc()), root->GetRawNode());
  // First and last top-level child are the same node, so nothing was left behind beside the root.
  EXPECT_EQ(Doc()->children, Doc()->last);

  // An attribute is refused with 40006.
  IXMLAttribute* k = a->GetFirstAttribute();
  // A known text is put in beforehand, so that a refused dump can be seen to leave the caller's
  // string untouched.
  out.Assign(u"kept", 4);
  EXPECT_EQ(m_doc->DumpToString(&out, 0, nullptr, 0, k, &error), 0);
  EXPECT_NE(error.GetLevel(), kErrorLevelNone);
  // 40006 once the component's error table defines it.
  if (gComponentErrorInfo.count > 0) {
    EXPECT_EQ(error.GetIdentifier(), 40006u);
  }
  EXPECT_EQ(W(out), u"kept");
  for (IXMLNode* n : {static_cast<IXMLNode*>(k), text, a, root}) n->Release();

  // A name no converter serves is a failure, not an empty text.
  EXPECT_EQ(m_doc->DumpToString(&out, 0, "NO-SUCH-CODE", 6, nullptr, nullptr), 0);
  EXPECT_EQ(W(out), u"kept");
  error_object->Release();
}

TEST_F(XmlDocumentTest, DeclarationOnlyDocumentsAndUcs4) {
  // A document without a root loads through the extended loader, which also supplies the encoding
  // that the text doesn't declare. With the declaration left out there is nothing to write, and
  // the dump is an empty text, not a failure.
  ASSERT_EQ(LoadEx(u"<?xml version=\"1.0\"?>"), 1);
  EXPECT_EQ(Encoding(), "ISO-8859-1");
  EXPECT_EQ(Dump(2), u"");
  ASSERT_EQ(LoadEx(u"<r>\U0001F600</r>"), 1);
  // The C library writes UCS-4 big-endian: the text must not come out empty.
  EXPECT_EQ(Dump(2, "UCS-4", 5), u"<r>\U0001F600</r>\n");
  // The same constant goes with both UCS-4 names, so the byte order has to follow from the name.
  // The surrogate pair must come back whole in either order.
  EXPECT_EQ(Dump(2, "UCS-4LE", 5), u"<r>\U0001F600</r>\n");
  EXPECT_EQ(Dump(2, "UTF-16", 3), u"<r>\U0001F600</r>\n");
}

// UTF-16 text is read as UTF-16 whatever its declaration says, and the
// declared encoding is the document's.
TEST_F(XmlDocumentTest, UTF16TextDeclaringAnEightBitEncodingLoads) {
  const std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\u00e9\u03b1\u65e5</r>";
  // The first pass uses the plain loader and the second the extended one; the outcome must be the
  // same.
  for (int ex = 0; ex < 2; ++ex) {
    SCOPED_TRACE(ex);
    int loaded = ex ? LoadEx(text) : m_doc->LoadText(text.c_str(), 0, 0, -1);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(Encoding(), "ISO-8859-1");
    // Alpha and the CJK character don't exist in ISO-8859-1. That their UTF-8 bytes arrive intact
    // shows that the declaration didn't steer the decoding.
    EXPECT_EQ(RootText(), "\xc3\xa9\xce\xb1\xe6\x97\xa5");
    EXPECT_EQ(Doc()->dict, nullptr);  // parsed without a name dictionary
  }
  // Text that starts with a byte-order mark, in either byte order: the
  // library's own detection would let the declaration switch the decoding
  // in mid-text.
  std::u16string little = u"\ufeff" + text;
  std::u16string big;
  // Swaps the two bytes of each unit, so FEFF becomes FFFE. The shift leaves bits above the
  // sixteenth, and the cast drops them.
  for (char16_t c : little) big += static_cast<char16_t>(c << 8 | c >> 8);
  TempDir dir;
  for (const std::u16string* marked : {&little, &big}) {
    ASSERT_EQ(LoadEx(*marked), 1);
    EXPECT_EQ(Encoding(), "ISO-8859-1");
    EXPECT_EQ(RootText(), "\xc3\xa9\xce\xb1\xe6\x97\xa5");
    // The same as a file.
    std::string path = dir.path + (marked == &little ? "/le.xml" : "/be.xml");
    // Writes the units as they lie in memory, two bytes each, so the mark ends up first in the
    // file. The stream is a temporary and is closed at the end of the statement, before the file
    // is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(marked->data()),
               static_cast<std::streamsize>(marked->size() * 2));
    std::u16string file = FromUTF8(path);
    ASSERT_EQ(m_doc->LoadFile(file.c_str(), 0, 0), 1);
    EXPECT_EQ(Encoding(), "ISO-8859-1");
    EXPECT_EQ(RootText(), "\xc3\xa9\xce\xb1\xe6\x97\xa5");
  }
}

// One text that must not load. The value -2 for the length stands apart from -1, which the loaders
// themselves take as "up to the terminator", and is replaced by the real size before the call.
struct BadText {
  const char* what;
  std::u16string text;
  int length;                       // -2: the text's own length
  const char16_t* message = nullptr;  // part of the messages, when checked
};

TEST_F(XmlDocumentTest, BadTextFailsCleanly) {
  // The NUL case is built with an explicit size of 8, or the literal would end at the NUL. For the
  // overflow case, 0x40000000 units of two bytes are 0x80000000 bytes, one more than an int holds.
  // In the entity case each level repeats the one before ten times, so ten characters in a grow to
  // a thousand million in i.
  const BadText cases[] = {
      {"not well-formed", u"<a><b></a>", -2},
      {"not XML", u"hello", -2},
      {"no root but garbage", u"<?xml version=\"1.0\"?>hello", -2},
      {"unknown encoding", u"<?xml version=\"1.0\" encoding=\"NO-SUCH-CODE\"?><a/>", -2,
       u"Unsupported encoding NO-SUCH-CODE"},
      {"NUL inside", std::u16string(u"<a>\0</a>", 8), -2, u"Char 0x0"},
      {"lone high surrogate", u"<a>\xd800</a>", -2, u"surrogate 0xD800"},
      {"lone low surrogate", u"<a>\xdc00</a>", -2, u"surrogate 0xDC00"},
      {"negative length", u"<a/>", -5},
      {"length past every limit", u"<a/>", INT_MAX},
      {"byte count overflowing", u"<a/>", 0x40000000},
      {"unbounded entity expansion",
       u"<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       u"<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
       u"<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
       u"<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><l>&i;</l>",
       -2, u"entity reference loop"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    int length = c.length == -2 ? static_cast<int>(c.text.size()) : c.length;
    // Messages outlive a load, so they are cleared for each case; otherwise an earlier case's text
    // could satisfy the search below. Both loaders then add to the same messages.
    m_doc->ClearMessages();
    EXPECT_EQ(m_doc->LoadTextEx(c.text.c_str(), 1, 0, length), 0);
    EXPECT_EQ(m_doc->HasDocument(), 0);
    EXPECT_EQ(m_doc->LoadText(c.text.c_str(), 1, 0, length), 0);
    EXPECT_EQ(m_doc->HasDocument(), 0);
    std::u16string messages = W(m_doc->GetMessages());
    // Only cases with an ordinary length have to leave a message. The negative and the oversized
    // lengths are held to failing and to leaving no document.
    if (length > 0 && length < 1000) {
      EXPECT_EQ(messages.rfind(u"\r\n", 0), 0u);
    }
    if (c.message) {
      EXPECT_NE(messages.find(c.message), std::u16string::npos);
    }
  }
}

TEST_F(XmlDocumentTest, EmptyTextsAndMissingRootElements) {
  // The extended loader: an empty document counts as a success.
  EXPECT_EQ(m_doc->LoadTextEx(u"", 0, 0, 0), 1);
  // With no text at all the encoding is UTF-16LE. The texts in the loop below hold at least one
  // character but no root element, and they end up as ISO-8859-1, even the one that declares
  // UTF-8.
  EXPECT_EQ(Encoding(), "UTF-16LE");
  EXPECT_EQ(xmlDocGetRootElement(Doc()), nullptr);
  for (const char16_t* text : {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", u"  ", u"<!-- c -->", u"\ufeff"}) {
    EXPECT_EQ(m_doc->LoadTextEx(text, 0, 0, -1), 1);
    EXPECT_EQ(Encoding(), "ISO-8859-1");
    EXPECT_EQ(xmlDocGetRootElement(Doc()), nullptr);
  }
  // The plain loader does not keep them.
  EXPECT_EQ(m_doc->LoadText(u"", 0, 0, 0), 0);
  EXPECT_EQ(m_doc->LoadText(u"<?xml version=\"1.0\"?>", 0, 0, -1), 0);
  EXPECT_EQ(m_doc->HasDocument(), 0);

  // keep 1 keeps what was parsed of a text that is not well-formed.
  m_doc->ClearMessages();
  // Keep is the third argument here. The b element is never closed, yet the load answers 1 and the
  // tree holds the part that was parsed; the parser's complaint is still recorded.
  EXPECT_EQ(m_doc->LoadText(u"<a><b>x</a>", 0, 1, -1), 1);
  EXPECT_EQ(S(xmlDocGetRootElement(Doc())->name), "a");
  EXPECT_EQ(W(m_doc->GetMessages()).rfind(u"\r\n", 0), 0u);

  // -1 reads exactly up to the terminator; a length reads no further.
  EXPECT_EQ(m_doc->LoadText(u"<a/>\0<b/>", 0, 0, -1), 1);
  EXPECT_EQ(m_doc->LoadText(u"<a/><b/>", 0, 0, 4), 1);
}

TEST_F(XmlDocumentTest, ParseMessagesAreCollectedAndPersistAcrossLoads) {
  EXPECT_EQ(m_doc->LoadText(u"<a>", 0, 0, -1), 0);
  std::u16string first = W(m_doc->GetMessages());
  EXPECT_EQ(first.rfind(u"\r\n", 0), 0u);
  EXPECT_NE(first.find(u"Premature end of data"), std::u16string::npos) << first.size();
  EXPECT_EQ(m_doc->LoadText(u"<b>", 0, 0, -1), 0);
  std::u16string both = W(m_doc->GetMessages());
  // The first load's messages are still there as a prefix, with the second's added behind them. A
  // caller who wants only the newest has to clear them before loading.
  EXPECT_EQ(both.rfind(first, 0), 0u);
  EXPECT_GT(both.size(), first.size());
}

TEST_F(XmlDocumentTest, HtmlRetryWhenAskedFor) {
  auto* node = static_cast<CXMLDocumentProxy*>(m_doc)->DocNode();
  // Neither element is closed, so this isn't XML. Only the last argument differs between the two
  // calls: with 0 the load fails, with 1 the HTML parser takes over and supplies the html element
  // that the text lacks.
  const std::u16string text = u"<p>un<br>deux";
  EXPECT_EQ(node->LoadEx(nullptr, 0, 0, text.c_str(), -1, 0), 0);
  EXPECT_EQ(node->LoadEx(nullptr, 0, 0, text.c_str(), -1, 1), 1);
  EXPECT_EQ(S(xmlDocGetRootElement(Doc())->name), "html");
}

TEST_F(XmlDocumentTest, SaveToAPathThatCannotBeMadeLeavesOneMessage) {
  ASSERT_EQ(m_doc->LoadText(u"<a/>", 0, 0, -1), 1);
  // This message must be gone afterwards: unlike a load, a save replaces the collected messages.
  // The expected text is the path and, on a line of its own, the error number.
  m_doc->AppendMessage(u"old");
  const std::u16string path = u"/nonexistent_dir_for_xmldoc/x.xml";
  EXPECT_EQ(m_doc->SaveToFile(path.c_str(), nullptr), 0);
  EXPECT_EQ(W(m_doc->GetMessages()), u"\r\nCannot save " + path + u"\r\n3");
}

// A name the encoding cannot write: the dump answers 0 with 40022 and
// leaves the text as it was; the save writes no file and says why (the
// platform's "no mapping" error, 1113). An encoding that has it writes.
TEST_F(XmlDocumentTest, NamesTheEncodingCannotWriteAreNotWritten) {
  // Omega is an element name here. In text such a character could be written as a numeric
  // reference, but XML has no such form for names, so the output can only be refused.
  ASSERT_EQ(m_doc->LoadText(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><\u03a9/></r>", 0, 0, -1), 1);
  CXString out;
  out.Assign(u"kept", 4);
  auto* error_object = new CXError;
  error_object->AddRef();
  EXPECT_EQ(m_doc->DumpToString(&out, 0, nullptr, 0, nullptr, error_object), 0);
  EXPECT_EQ(error_object->GetIdentifier(), 40022u);
  EXPECT_EQ(m_doc->DumpToString(&out, 0, "ISO-8859-7", 12, nullptr, nullptr), 1);
  // Omega is the byte D9 in ISO-8859-7. The dump gives one host character per byte, so it appears
  // as U+00D9; the saved file further down holds the bare byte.
  EXPECT_EQ(W(out), u"<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?>\n<r><\u00d9/></r>\n");
  error_object->Release();

  TempDir dir;
  // The null stands for the document's own declared encoding, ISO-8859-1. It is cast so that the
  // list has one element type. Each failed save must leave just its own message, which holds only
  // because a save replaces the earlier ones.
  for (const char* encoding : {static_cast<const char*>(nullptr), "ISO-8859-1", "ISO-8859-2"}) {
    SCOPED_TRACE(S(encoding));
    const std::u16string path = FromUTF8(dir.path + "/refused.xml");
    EXPECT_EQ(m_doc->SaveToFile(path.c_str(), encoding), 0);
    EXPECT_EQ(W(m_doc->GetMessages()), u"\r\nCannot save " + path + u"\r\n1113");
    EXPECT_NE(access((dir.path + "/refused.xml").c_str(), F_OK), 0);
  }
  const std::u16string path = FromUTF8(dir.path + "/greek.xml");
  EXPECT_EQ(m_doc->SaveToFile(path.c_str(), "ISO-8859-7"), 1);
  EXPECT_EQ(ReadFile(dir.path + "/greek.xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?>\n<r>\n  <\xd9/>\n</r>\n");
}

TEST_F(XmlDocumentTest, LocalDtdValidatesAndOnlyWhenAsked) {
  TempDir dir;
  std::ofstream(dir.path + "/r.dtd") << "<!ELEMENT r (#PCDATA)>\n<!ATTLIST r k CDATA \"d\">\n";
  // The DTD is named relative to the document, so it must lie in the same directory and the
  // document has to be loaded as a file, which gives the name something to be resolved against.
  std::ofstream(dir.path + "/doc.xml") << "<!DOCTYPE r SYSTEM \"r.dtd\"><r>x</r>";
  std::ofstream(dir.path + "/bad.xml") << "<!DOCTYPE r SYSTEM \"r.dtd\"><r><q/></r>";
  std::u16string file = FromUTF8(dir.path + "/doc.xml");
  ASSERT_EQ(m_doc->LoadFile(file.c_str(), 1, 0), 1);
  EXPECT_NE(Doc()->extSubset, nullptr);  // fetched to validate
  ASSERT_EQ(m_doc->LoadFile(file.c_str(), 0, 0), 1);
  EXPECT_EQ(Doc()->extSubset, nullptr);  // not asked for
  // Not valid, but well-formed: it loads.
  std::u16string bad = FromUTF8(dir.path + "/bad.xml");
  EXPECT_EQ(m_doc->LoadFile(bad.c_str(), 1, 0), 1);
}

TEST_F(XmlDocumentTest, ExternalDtdByNetworkAddressIsNeverFetched) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname reads back which.
  // Listening on the loopback address alone keeps the test on this machine.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  // Answers every connection at once with nothing, so that a fetch ends.
  std::atomic<bool> stop{false};
  std::atomic<int> connections{0};
  std::thread server([&] {
    while (!stop) {
      pollfd p{listener, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        int c = accept(listener, nullptr, nullptr);
        if (c >= 0) {
          ++connections;
          close(c);
        }
      }
    }
  });
  const std::string port = std::to_string(ntohs(address.sin_port));
  // The upper-case scheme is there because schemes are compared without case; a check for
  // lower-case prefixes only would let it through to a connection. No ASSERT is used while the
  // thread runs, since returning with a joinable std::thread ends the process.
  for (const std::string scheme : {"http://127.0.0.1:", "ftp://127.0.0.1:", "HTTP://127.0.0.1:"}) {
    SCOPED_TRACE(scheme);
    std::u16string text =
        FromUTF8("<!DOCTYPE r SYSTEM \"" + scheme + port + "/r.dtd\"><r/>");
    m_doc->ClearMessages();
    EXPECT_EQ(LoadEx(text), 1);  // validation fails; well-formedness decides
    EXPECT_EQ(Doc()->extSubset, nullptr);
    EXPECT_NE(W(m_doc->GetMessages()).find(u"Attempt to load network entity"), std::u16string::npos);
  }
  stop = true;
  // Joined before the listener is closed, so the thread never polls a closed descriptor, and
  // before the count is read, so it is final.
  server.join();
  close(listener);
  EXPECT_EQ(connections.load(), 0);
}

// The entities a document declares are held to the same rule as its DTD:
// an external parameter entity, an external general entity, and one that a
// local DTD file declares, all named by network address.
TEST_F(XmlDocumentTest, ExternalEntitiesByNetworkAddressAreNeverFetched) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> connections{0};
  std::thread server([&] {
    while (!stop) {
      pollfd p{listener, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        int c = accept(listener, nullptr, nullptr);
        if (c >= 0) {
          ++connections;
          close(c);
        }
      }
    }
  });
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  TempDir dir;
  const std::string dtd = dir.path + "/r.dtd";
  {
    // The inner block closes the stream, so the DTD is complete on disk before a text refers to
    // it.
    std::ofstream out(dtd);
    out << "<!ELEMENT r ANY><!ENTITY e SYSTEM \"" << url << "/e.xml\">\n";
  }
  const std::string texts[] = {
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "/p.dtd\"> %p; <!ELEMENT r ANY>]><r/>",
      "<!DOCTYPE r [<!ELEMENT r ANY><!ENTITY e SYSTEM \"" + url + "/e.xml\">]><r>&e;</r>",
      "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r>&e;</r>",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    m_doc->ClearMessages();
    const std::u16string wide = FromUTF8(text);
    // Loaded with validation and then without, since external entities are reached by different
    // paths in the two. Keep is 1 so that parsing problems don't discard the document. The results
    // aren't checked: this test is about the connection count.
    m_doc->LoadTextEx(wide.c_str(), 1, 1, static_cast<int>(wide.size()));
    m_doc->LoadTextEx(wide.c_str(), 0, 1, static_cast<int>(wide.size()));
  }
  stop = true;
  server.join();
  close(listener);
  EXPECT_EQ(connections.load(), 0);
}

// Generic error output stays off on every thread that uses the component,
// for the reports that bypass the parser's own callbacks (validity errors,
// missing converters).
TEST_F(XmlDocumentTest, GenericErrorOutputPrintsNothing) {
  // Flushed before descriptor 2 is redirected, so that output buffered earlier isn't caught in the
  // capture file; the second flush below does the same for output of the worker.
  fflush(stderr);
  char name[] = "/tmp/xmldoc_stderr_XXXXXX";
  int capture = mkstemp(name);
  ASSERT_GE(capture, 0);
  int saved = dup(2);
  dup2(capture, 2);
  // libxml2 keeps its generic error handler per thread, so a new thread starts with the library's
  // default, which prints to stderr. Silencing it on the main thread alone wouldn't be enough.
  std::thread worker([] {
    IXMLDocument* doc = CreateXMLDocumentObject();
    const std::u16string text = u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><x/></r>";
    doc->LoadTextEx(text.c_str(), 1, 0, -1);
    CXString out;
    doc->DumpToString(&out, 0, "NO-SUCH-CODE", 6, nullptr, nullptr);
    unsigned char* bytes = nullptr;
    // An encoding name without a converter. The conversion that follows may leave bytes null,
    // which FreeText accepts.
    doc->NewDocument("NO-SUCH-CODE");
    doc->ToDocumentEncoding(U("x"), &bytes, nullptr);
    doc->FreeText(bytes);
    doc->Destroy();
  });
  worker.join();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string printed = ReadFile(name);
  close(capture);
  unlink(name);
  EXPECT_EQ(printed, "");
}

TEST_F(XmlDocumentTest, CreateRootElementKeepsTheDtd) {
  ASSERT_EQ(LoadEx(u"<!DOCTYPE old [<!ENTITY e \"x\">]><!--c--><old>&e;</old>"), 1);
  // Held across the replacement on purpose, to see what becomes of an object whose node is freed.
  // It still has to be released at the end.
  IXMLNode* old_root = m_doc->GetRootElement();
  IXMLNode* fresh = m_doc->CreateRootElement(u"neu", u"t", nullptr);
  ASSERT_NE(fresh, nullptr);
  // The replaced children are gone; their objects hold nothing.
  EXPECT_EQ(old_root->GetRawNode(), nullptr);
  xmlDocPtr doc = Doc();
  ASSERT_NE(doc->intSubset, nullptr);
  // The DTD is first and the new root comes directly after it, so the comment that stood between
  // them was removed along with the old root.
  EXPECT_EQ(doc->children, reinterpret_cast<xmlNodePtr>(doc->intSubset));
  EXPECT_EQ(doc->children->next, fresh->GetRawNode());
  EXPECT_EQ(doc->last, fresh->GetRawNode());
  EXPECT_EQ(Dump(2), u"<!DOCTYPE old [\n<!ENTITY e \"x\">\n]>\n<neu>t</neu>\n");
  fresh->Release();
  old_root->Release();
}

// Into an element without children the text is read as escaped XML: a lone
// '&' stays literal (it used to cut the text), references are resolved.
TEST_F(XmlDocumentTest, SetNodeTextIntoAnEmptyElementKeepsALoneAmpersand) {
  // A reference counts only when it is complete: &amp without its semicolon, an empty number and a
  // name starting with a digit stay as typed. A length of 5 takes just "x & y" from the longer
  // text, and -1 takes it whole.
  const struct {
    const char* text;
    int length;
    const char* content;
  } cases[] = {
      {"x & y", -1, "x & y"},
      {"a &amp; b &#65;&#x42; &lt;", -1, "a & b AB <"},
      {"&", -1, "&"},
      {"&amp &; &#; &#xZ; &1a; end", -1, "&amp &; &#; &#xZ; &1a; end"},
      {"x & y-not-this", 5, "x & y"},
      {"tail &", 6, "tail &"},
  };
  for (const auto& c : cases) {
    // Loaded anew for each case, because only an element without children reads the text as
    // escaped XML.
    ASSERT_EQ(LoadEx(u"<r/>"), 1);
    IXMLNode* root = m_doc->GetRootElement();
    EXPECT_EQ(m_doc->SetNodeText(root, U(c.text), c.length), 1);
    EXPECT_EQ(RootText(), c.content) << c.text;
    root->Release();
  }
  // A text node takes the text as it is.
  ASSERT_EQ(LoadEx(u"<r>old</r>"), 1);
  IXMLNode* root = m_doc->GetRootElement();
  IXMLNode* text = root->GetFirstChild();
  EXPECT_EQ(m_doc->SetNodeText(text, U("&amp; & x"), -1), 1);
  EXPECT_EQ(RootText(), "&amp; & x");
  text->Release();
  root->Release();
}

// The slots that make top-level elements read their content as the script
// functions do: references resolved, a lone '&' kept.
TEST_F(XmlDocumentTest, TopLevelElementSlotsKeepALoneAmpersand) {
  const struct {
    const char* text;
    const char* content;
  } cases[] = {{"a & b", "a & b"}, {"x &lt; y &amp; z &", "x < y & z &"}};
  for (const auto& c : cases) {
    std::u16string wide = FromUTF8(c.text);
    ASSERT_EQ(LoadEx(u"<old/>"), 1);
    auto* root = Slot<IXMLNode*>(m_doc, 19, u"r", wide.c_str(), static_cast<IXMLNamespace*>(nullptr));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(RootText(), c.content) << "slot 19: " << c.text;
    root->Release();
    // A new document has no root, so the top-level element that slot 26 adds becomes the root, and
    // RootText reads that element and not an earlier one.
    ASSERT_EQ(m_doc->NewDocument(nullptr), 1);
    auto* top = Slot<IXMLNode*>(m_doc, 26, u"t", wide.c_str(), static_cast<IXMLNamespace*>(nullptr));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(RootText(), c.content) << "slot 26: " << c.text;
    top->Release();
    auto* raw = Slot<IXMLNode*>(m_doc, 27, U("r"), U(c.text), static_cast<IXMLNamespace*>(nullptr));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(RootText(), c.content) << "slot 27: " << c.text;
    raw->Release();
  }
}

TEST_F(XmlDocumentTest, SetNodeTextAndReplaceNode) {
  ASSERT_EQ(LoadEx(u"<!DOCTYPE r [<!ELEMENT r ANY>]><r><t>old</t><e/><p><c/></p></r>"), 1);
  // The DTD gets an object of its own here, so that it can be passed to ReplaceNode in both
  // positions below.
  IXMLNode* dtd = CXMLNode::Create(reinterpret_cast<xmlNodePtr>(Doc()->intSubset));
  IXMLNode* root = m_doc->GetRootElement();
  IXMLNode* t = root->GetFirstChild();
  IXMLNode* e = t->GetNextSibling();
  IXMLNode* p = e->GetNextSibling();
  // Only three characters of "new!" are taken. The text of t is overwritten, the empty e gets a
  // text, and in p, which has an element inside, the text is added after that element.
  for (IXMLNode* n : {t, e, p}) EXPECT_EQ(m_doc->SetNodeText(n, U("new!"), 3), 1);
  EXPECT_EQ(RootXML(), "<r><t>new</t><e>new</e><p><c/>new</p></r>");

  // A node never goes inside itself; a null new node only unlinks.
  IXMLNode* c = p->GetFirstChild();
  EXPECT_EQ(m_doc->ReplaceNode(c, root), nullptr);
  EXPECT_EQ(m_doc->ReplaceNode(c, p), nullptr);
  // Nor does the DTD move, either way.
  EXPECT_EQ(m_doc->ReplaceNode(dtd, nullptr), nullptr);
  EXPECT_EQ(m_doc->ReplaceNode(c, dtd), nullptr);
  EXPECT_EQ(Doc()->children, dtd->GetRawNode());
  // Moves c out of p and into the place of t, so p keeps just its text. The object returned stands
  // for the node that was replaced, t, and not for the one moved in.
  IXMLNode* moved = m_doc->ReplaceNode(t, c);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetRawNode(), t->GetRawNode());
  EXPECT_EQ(RootXML(), "<r><c/><e>new</e><p>new</p></r>");
  IXMLNode* unlinked = m_doc->ReplaceNode(e, nullptr);
  ASSERT_NE(unlinked, nullptr);
  EXPECT_EQ(RootXML(), "<r><c/><p>new</p></r>");
  // t and e are in no tree now, so the document won't free them. Their raw pointers are collected
  // while the objects are still held, then the objects are released, the two extra references
  // included, and the nodes are freed last.
  xmlNodePtr loose[] = {t->GetRawNode(), e->GetRawNode()};
  for (IXMLNode* n : {moved, unlinked, c, p, e, t, root, dtd}) n->Release();
  for (xmlNodePtr n : loose) xmlFreeNode(n);
}

}  // namespace
