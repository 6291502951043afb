// The XML component's script functions through the host stand-in: the
// tables the host reads, every published function by its French and its
// English name, their failure results and their errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/string_block.h"
#include "functions_fixture.h"
#include "functions/functions_table.h"
#include "host/call_script.h"
#include "host/slot_call.h"

namespace {

using namespace xml_functions_test;

// The full table: every syntax with its type words, and the published table
// made of exactly the rows whose syntaxes all have handlers.
TEST(XMLFunctionTable, FullAndPublished) {
  // published is both the number of rows matched so far and the index of the next row expected in
  // the published table. It falls behind row as soon as a function without handlers is skipped.
  int syntaxes = 0, published = 0;
  for (int row = 0; row < xml::kXMLFunctionCount; ++row) {
    const FunctionEntry& f = xml::gXMLFunctions[row];
    EXPECT_EQ(f.index, row);
    int handlers = 0;
    for (int k = 0; k < f.overloadCount; ++k) {
      const SyntaxEntry& e = f.syntaxes[k];
      EXPECT_GE(e.parameterCount, 1);
      // Five is the longest syntax, the one of XMLInsertElement with three texts, a flagged
      // integer and a boolean.
      EXPECT_LE(e.parameterCount, 5);
      // Starts after the last used slot, so the rest of the 11 type words must be zero.
      for (int t = e.parameterCount; t < 11; ++t) EXPECT_EQ(e.parameterTypes[t], 0) << f.englishName;
      // The comparison counts as 0 or 1, which makes handlers the number of syntaxes that can be
      // called.
      handlers += e.handler != nullptr;
    }
    syntaxes += f.overloadCount;
    // All or nothing: a published row takes over the whole syntax array, so a function with only
    // some handlers would offer the host a syntax with a null one.
    EXPECT_TRUE(handlers == 0 || handlers == f.overloadCount) << f.englishName;
    if (handlers == 0) continue;
    // Stops before the published table is read past its end.
    ASSERT_LT(published, xml::kXMLPublishedFunctionCount);
    // Compares addresses: the published row must point to the very array of the full row, not to
    // an equal copy.
    EXPECT_EQ(xml::gXMLPublishedFunctions[published].syntaxes, f.syntaxes);
    // Published rows are numbered by their own position, not by that of the full table.
    EXPECT_EQ(xml::gXMLPublishedFunctions[published].index, published);
    ++published;
  }
  EXPECT_EQ(syntaxes, 61);
  // Covers the other direction: without it, surplus rows at the end of the published table would
  // go unnoticed.
  EXPECT_EQ(published, xml::kXMLPublishedFunctionCount);
  // A few records in full: XMLAddChild's buffer syntax, XMLInsertElement's
  // flagged integer, XMLResult's value.
  const SyntaxEntry& cdata = xml::gXMLFunctions[22].syntaxes[3];
  // Only the three used slots are copied out: a text, an integer and a buffer handle.
  EXPECT_EQ(std::vector<int>(cdata.parameterTypes, cdata.parameterTypes + 3),
            (std::vector<int>{0x12, 0x08, 0x1C}));
  EXPECT_EQ(xml::gXMLFunctions[24].syntaxes[3].parameterTypes[3], 0x208);
  EXPECT_EQ(xml::gXMLFunctions[33].syntaxes[0].resultType, 0x1F);
  // Row 14 is XMLCancelSearch, the one function without a result.
  EXPECT_EQ(xml::gXMLFunctions[14].syntaxes[0].resultType, 0);
  // The escapes need no split here, because the letters after them, r and m, are not hex digits.
  EXPECT_STREQ(xml::gXMLFunctions[24].frenchName, "XMLIns\xe8reEl\xe9ment");
  // Rows 12, 10 and 34 are XMLCurrentPosition, XMLError and CDATA. CDATA is the last of the 35
  // constants, so a row added or removed before it shows up here or in the counts.
  EXPECT_EQ(xml::gXMLConstants[12].kind, 0x110u);
  EXPECT_EQ(xml::gXMLConstants[10].value, -1);
  EXPECT_EQ(xml::gXMLConstants[34].flags, 0x804u);
}

// The same tables as the host sees them, asked from the loaded component by its information
// numbers and not read by symbol.
TEST_F(XMLFunctions, PublishedTables) {
  EXPECT_EQ(component->Info(kInfoComponentNumber), 4);
  EXPECT_EQ(component->Info(kInfoFunctionCount), xml::kXMLPublishedFunctionCount);
  EXPECT_EQ(component->Info(kInfoFunctionEntryCount), xml::kXMLPublishedFunctionCount);
  EXPECT_EQ(component->Info(kInfoConstantCount), 35);
  const FunctionEntry* functions = component->Functions();
  // Fatal, because the loop below reads through the pointer.
  ASSERT_NE(functions, nullptr);
  int syntaxes = 0;
  for (int k = 0; k < xml::kXMLPublishedFunctionCount; ++k) {
    EXPECT_EQ(functions[k].index, k);
    EXPECT_EQ(functions[k].flags, 0x28000u);
    EXPECT_EQ(functions[k].componentNumber, 4);
    for (int n = 0; n < functions[k].overloadCount; ++n) {
      EXPECT_NE(functions[k].syntaxes[n].handler, nullptr) << functions[k].englishName;
      ++syntaxes;
    }
  }
  // Every function is offered, with all its syntaxes.
  EXPECT_EQ(xml::kXMLPublishedFunctionCount, 39);
  EXPECT_EQ(syntaxes, 61);
  // The names are stored as code page 1252 bytes; the conversion turns the byte 0xE9 into U+00E9,
  // the form in which the calls in these tests pass names.
  EXPECT_EQ(host::NameFrom1252(functions[2].frenchName), u"XMLNomEl\u00e9ment");
  EXPECT_EQ(host::NameFrom1252(functions[36].englishName), u"XMLNamespaceURI");

  // A sample that mixes French names, such as XMLBalise, with English ones, such as XMLChildItem,
  // since the lookup has to find a constant by either.
  struct Constant {
    const char16_t* name;
    int32_t value;
  } constants[] = {{u"XMLBalise", 1},          {u"XMLChildItem", 16},
                   {u"XMLErreur", -1},         {u"XMLEl\u00e9ment", 3},
                   {u"XMLSansEnt\u00eate", 2}, {u"XMLEl\u00e9mentPr\u00e9c\u00e9dent", 1},
                   {u"XMLRPFilter", 8},        {u"XMLEncodageIso8859_9", 14},
                   {u"XMLAvecNamespace", 32},  {u"CDATA", 4}};
  for (const Constant& c : constants) {
    HostValue value;
    // Fatal on a name that is not found, so the value is compared only after a successful lookup.
    ASSERT_TRUE(component->FindConstant(c.name, value)) << host::UTF16ToUTF8(c.name);
    EXPECT_EQ(value, N(c.value)) << host::UTF16ToUTF8(c.name);
  }
}

// Builds a step for XMLDocument, whose French and English names are the same. The list is taken by
// value and moved on, so a braced list at the call is not copied again.
Step Doc(std::vector<HostValue> a) { return {u"XMLDocument", u"XMLDocument", std::move(a)}; }
Step Close(std::vector<HostValue> a) { return {u"XMLTermine", u"XMLClose", std::move(a)}; }

// Each row gives its steps, then the value and error of the last step only. In the row that loads
// "<a>" as "mauvais" and then calls XMLOut, the error 40002 of the load is not looked at; the row
// expects true with 40003. A document created here must be named "neuf" or "mauvais", because
// CloseDocuments knows only these besides "doc" and "vide". With another name it would outlive its
// case, and the second pass, by the English names, would get 40001 on creating it again.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // XMLDocument in its three syntaxes; an existing name; a text that is
      // not XML.
      {{Doc({T(u"neuf"), T(u"<a/>")})}, B(true), 0},
      {{Doc({T(u"neuf")})}, B(true), 0},
      {{Doc({T(u"neuf"), T(u"<html><p>x</html>"), N(1)})}, B(true), 0},
      {{Doc({T(u"DOC"), T(u"<a/>")})}, B(false), 40001},
      {{Doc({T(u"mauvais"), T(u"<a>")})}, B(false), 40002},
      {{Doc({T(u"mauvais"), T(u"<a>")}), {u"XMLEnDehors", u"XMLOut", {T(u"mauvais")}}},
       B(true), 40003},
      // XMLClose never raises.
      {{Close({T(u"doc")})}, B(true), 0},
      {{Close({T(u"absent")})}, B(false), 0},
      {{Close({T(u"doc")}), Close({T(u"doc")})}, B(false), 0},
      // Name and type queries.
      {{{u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"doc")}}}, T(u"commande"), 0},
      {{{u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"absent")}}}, T(u""), 40003},
      {{{u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"vide")}}}, T(u""), 40004},
      {{{u"XMLNomParent", u"XMLParentName", {T(u"doc")}}}, T(u""), 0},
      {{{u"XMLFils", u"XMLChild", {T(u"doc")}}, {u"XMLNomParent", u"XMLParentName", {T(u"doc")}}},
       T(u"commande"), 0},
      {{{u"XMLNomParent", u"XMLParentName", {T(u"vide")}}}, T(u""), 40004},
      {{{u"XMLTypeElement", u"XMLElementType", {T(u"doc")}}}, N(1), 0},
      {{{u"XMLFils", u"XMLChild", {T(u"doc")}}, {u"XMLTypeElement", u"XMLElementType", {T(u"doc")}}},
       N(2), 0},
      {{{u"XMLTypeElement", u"XMLElementType", {T(u"absent")}}}, N(-1), 40003},
      {{{u"XMLTypeElement", u"XMLElementType", {T(u"vide")}}}, N(-1), 40004},
      {{{u"XMLNamespace", u"XMLNamespace", {T(u"doc")}}}, T(u""), 0},
      {{{u"XMLNamespace", u"XMLNamespace", {T(u"vide")}}}, T(u""), 40004},
      {{{u"XMLNamespaceURI", u"XMLNamespaceURI", {T(u"doc")}}}, T(u""), 0},
      {{{u"XMLNamespaceURI", u"XMLNamespaceURI", {T(u"absent")}}}, T(u""), 40003},
      {{Doc({T(u"neuf"), T(u"<p:a xmlns:p=\"urn:q\"/>")}),
        {u"XMLNamespace", u"XMLNamespace", {T(u"neuf")}}},
       T(u"p"), 0},
      {{Doc({T(u"neuf"), T(u"<p:a xmlns:p=\"urn:q\"/>")}),
        {u"XMLNamespaceURI", u"XMLNamespaceURI", {T(u"neuf")}}},
       T(u"urn:q"), 0},
      // XMLData: the item's value, an attribute of the current element.
      {{{u"XMLDonn\u00e9e", u"XMLData", {T(u"doc")}}}, T(u""), 0},
      {{{u"XMLDonn\u00e9e", u"XMLData", {T(u"absent")}}}, T(u""), 40003},
      // The moves; XMLNext and XMLPrevious need a position, XMLParent the
      // root element's parent.
      {{{u"XMLPremier", u"XMLFirst", {T(u"doc")}}}, B(true), 0},
      {{{u"XMLPremier", u"XMLFirst", {T(u"absent")}}}, B(false), 40003},
      {{{u"XMLDernier", u"XMLLast", {T(u"doc")}}}, B(true), 0},
      {{{u"XMLSuivant", u"XMLNext", {T(u"doc")}}}, B(false), 0},
      {{{u"XMLSuivant", u"XMLNext", {T(u"vide")}}}, B(false), 40004},
      {{{u"XMLPr\u00e9c\u00e9dent", u"XMLPrevious", {T(u"doc")}}}, B(false), 0},
      {{{u"XMLPr\u00e9c\u00e9dent", u"XMLPrevious", {T(u"vide")}}}, B(false), 40004},
      {{{u"XMLFils", u"XMLChild", {T(u"doc")}}}, B(true), 0},
      {{{u"XMLFils", u"XMLChild", {T(u"absent")}}}, B(false), 40003},
      {{{u"XMLParent", u"XMLParent", {T(u"doc")}}}, B(false), 40013},
      {{{u"XMLParent", u"XMLParent", {T(u"vide")}}}, B(false), 40004},
      {{{u"XMLFils", u"XMLChild", {T(u"doc")}}, {u"XMLParent", u"XMLParent", {T(u"doc")}}},
       B(true), 0},
      {{{u"XMLRacine", u"XMLRoot", {T(u"doc")}}}, B(true), 0},
      {{{u"XMLRacine", u"XMLRoot", {T(u"vide")}}}, B(false), 0},
      // Out and found: a missing document is both out and found.
      {{{u"XMLEnDehors", u"XMLOut", {T(u"doc")}}}, B(false), 0},
      {{{u"XMLEnDehors", u"XMLOut", {T(u"vide")}}}, B(true), 0},
      {{{u"XMLEnDehors", u"XMLOut", {T(u"absent")}}}, B(true), 40003},
      {{{u"XMLTrouve", u"XMLFound", {T(u"doc")}}}, B(true), 0},
      {{{u"XMLSuivant", u"XMLNext", {T(u"doc")}}, {u"XMLTrouve", u"XMLFound", {T(u"doc")}}},
       B(false), 0},
      {{{u"XMLTrouve", u"XMLFound", {T(u"absent")}}}, B(true), 40003},
      // Texts.
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a>1</a><a>2</a>"), T(u"a")}}},
       T(u"1"), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a>1</a><a>2</a>"), T(u"a"), N(2)}}},
       T(u"2"), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a>1</a><a>2</a>"), T(u"a"), N(3)}}},
       T(u""), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a>1</a>"), T(u"a"), N(0)}}},
       T(u""), 40005},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a>1</a>"), T(u"a"), N(-2), N(1)}}},
       T(u""), 40005},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<A>Ab</a>"), T(u"a"), N(1), N(16)}}},
       T(u"Ab"), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<A>Ab</a>"), T(u"a"), N(1), N(1)}}},
       T(u""), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a b=\"1\">x</a>"), T(u"a")}}},
       T(u""), 0},
      {{{u"XMLExtraitCha\u00eene", u"XMLExtractString", {T(u"<a><a>x</a></a>"), T(u"a")}}},
       T(u"<a>x"), 0},
      {{{u"XMLVersTexte", u"XMLToText", {T(u"&lt;b&gt; &amp;amp; &#39;")}}}, T(u"<b> &amp; '"), 0},
      {{{u"TexteVersXML", u"TextToXML", {T(u"<b> & \"")}}}, T(u"&lt;b&gt; &amp; &quot;"), 0},
      {{{u"TexteVersXML", u"TextToXML", {T(u"")}}}, T(u""), 0},
      // Changes at the position; XMLRename checks the new name.
      {{{u"XMLModifie", u"XMLModify", {T(u"doc"), T(u"neuf")}},
        {u"XMLDonn\u00e9e", u"XMLData", {T(u"doc")}}},
       T(u"neuf"), 0},
      {{{u"XMLModifie", u"XMLModify", {T(u"vide"), T(u"x")}}}, B(false), 40004},
      {{{u"XMLModifie", u"XMLModify", {T(u"absent"), T(u"x")}}}, B(false), 40003},
      {{{u"XMLRenomme", u"XMLRename", {T(u"doc"), T(u"p:ordre")}},
        {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"doc")}}},
       T(u"p:ordre"), 0},
      {{{u"XMLRenomme", u"XMLRename", {T(u"doc"), T(u":x")}}}, B(true), 0},
      {{{u"XMLRenomme", u"XMLRename", {T(u"doc"), T(u"a b")}}}, B(false), 40008},
      {{{u"XMLRenomme", u"XMLRename", {T(u"doc"), T(u"")}}}, B(false), 40008},
      {{{u"XMLRenomme", u"XMLRename", {T(u"doc"), T(u"1a")}}}, B(false), 40008},
      {{{u"XMLRenomme", u"XMLRename", {T(u"vide"), T(u"a b")}}}, B(false), 40004},
  };
  return cases;
}

// "doc" starts on its root element and "vide" has no position, hence 40004 for the latter. The
// first child of the root is its attribute id, so XMLChild followed by XMLElementType gives 2
// where the root gives 1. Several rows fix an order of checks: XMLRename with a bad name on "vide"
// reports the missing position, 40004, and not the name, 40008.
TEST_F(XMLFunctions, EveryFunctionByBothNames) { RunCases(Cases()); }

// The French texts, their inserts and the error levels reach the script.
TEST_F(XMLFunctions, ErrorTexts) {
  // The rows below count on both documents: "doc" has to exist for 40001 and stand on its root for
  // 40013, and "vide" has to be without a position for 40004.
  MakeDocuments();
  struct Expected {
    std::vector<HostValue> call;
    const char16_t* name;
    uint32_t identifier;
    int32_t level;
    const char16_t* message;
  } cases[] = {
      {{T(u"doc"), T(u"<a/>")}, u"XMLDocument", 40001, 3, u"Le document XML \"doc\" existe d\u00e9j\u00e0."},
      {{T(u"x"), T(u"<a>")}, u"XMLDocument", 40002, 2, u"Le document n'est pas au format XML."},
      {{T(u"Nulle")}, u"XMLOut", 40003, 3, u"Le document XML \"Nulle\" n'existe pas."},
      {{T(u"vide")}, u"XMLElementName", 40004, 2,
       u"Le document XML \"vide\" n'a pas de position courante d\u00e9finie."},
      {{T(u"a"), T(u"a"), N(0)}, u"XMLExtractString", 40005, 3,
       u"La valeur de l'indice pass\u00e9 \u00e0 la fonction XMLExtraitCha\u00eene doit \u00eatre "
       u"sup\u00e9rieure ou \u00e9gale \u00e0 1."},
      {{T(u"doc"), T(u"<x>")}, u"XMLRename", 40008, 3,
       u"<<x>> n'est pas un nom valide pour un \u00e9l\u00e9ment XML."},
      {{T(u"doc")}, u"XMLParent", 40013, 2,
       u"La position courante est d\u00e9j\u00e0 sur la racine du document."},
  };
  for (const Expected& e : cases) {
    host::CallResult r = Call(e.name, e.call);
    // Both checks are fatal, because the error fields are worth comparing only when the call went
    // through and raised something.
    ASSERT_TRUE(r.called) << host::UTF16ToUTF8(e.name);
    ASSERT_TRUE(r.hasError) << host::UTF16ToUTF8(e.name);
    EXPECT_EQ(r.error.identifier, e.identifier);
    // Some errors carry a code, the identifier less 40000, and the others 0: 40005 gives 5, 40002
    // gives 0. A new row for another error with a code, such as 40012 with 12, needs its
    // identifier added to this condition.
    EXPECT_EQ(r.error.code, e.identifier == 40005 || e.identifier == 40001 ||
                                    e.identifier == 40003 || e.identifier == 40011
                                ? e.identifier - 40000
                                : 0u);
    EXPECT_EQ(r.error.level, e.level) << e.identifier;
    // The inserts are filled by now. For 40008 the text has its own angle brackets around %1, so
    // the name "<x>" comes out as "<<x>>".
    EXPECT_EQ(r.error.message, e.message) << e.identifier;
  }
  // Message texts of the file operations are in the component's block too.
  EXPECT_EQ(component->MessageText(28123), u"Impossible de supprimer le fichier <%1!s!>.");
  // The message of error 40019, asked by its number, without a call that raises it.
  EXPECT_EQ(component->MessageText(5249),
            u"Chemin XPath incorrect.\nLe chemin XPath ne doit pas commencer par \"/\" sauf "
            u"s'il s'agit de la balise racine");
  CloseDocuments();
}

// A failed load leaves no document; the existing one is untouched by a
// second XMLDocument of its name.
TEST_F(XMLFunctions, DocumentsKeptAndDropped) {
  MakeDocuments();
  // Refused because the name is taken; the next line shows that "doc" still holds the order and
  // not the new text.
  EXPECT_FALSE(Call(u"XMLDocument", {T(u"doc"), T(u"<autre/>")}).value.boolean);
  EXPECT_EQ(Call(u"XMLElementName", {T(u"doc")}).value, T(u"commande"));
  // The tags do not match, so the load fails. The two lines after it show that no document is left
  // under the name and that the name can be used again.
  EXPECT_FALSE(Call(u"XMLDocument", {T(u"x"), T(u"<a><b></a>")}).value.boolean);
  EXPECT_EQ(Call(u"XMLOut", {T(u"x")}).error.identifier, 40003u);
  EXPECT_EQ(Call(u"XMLDocument", {T(u"x"), T(u"<a/>")}).value, B(true));
  // Closes "x" by its capital letter, as document names are compared without regard to case. It
  // has to be closed here, since CloseDocuments does not know this name.
  EXPECT_EQ(Call(u"XMLClose", {T(u"X")}).value, B(true));
  CloseDocuments();
}

// Every language but French (0) gets the English description.
TEST_F(XMLFunctions, Descriptions) {
  WCHAR buffer[64] = {u'x'};
  void* proxy = component->Proxy();
  // 7 stands for any language other than 0. The choice has to be made before the description is
  // read.
  host::CallSlot<intptr_t>(proxy, 19, 7, static_cast<const WCHAR*>(nullptr));
  host::CallSlot<intptr_t>(proxy, 12, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"XML file generation");
  // The buffer still holds the first description, so the empty text shows that slot 13 has written
  // to it.
  host::CallSlot<intptr_t>(proxy, 13, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"");
  // Puts the proxy back to French.
  host::CallSlot<intptr_t>(proxy, 19, 0, static_cast<const WCHAR*>(nullptr));
}

// The first example script runs through and shows what it promises.
TEST_F(XMLFunctions, ExampleScript) {
  // The path is relative to the test data directory, three levels up and then into examples;
  // moving either directory breaks it.
  std::ifstream script(std::string(QUILL_TEST_DATA) + "/../../../examples/order.txt");
  // Without this a missing file would only look like a script without lines.
  ASSERT_TRUE(script.good());
  std::ostringstream out;
  // The script works on the component of the fixture, which keeps its ownership; only the plain
  // pointer is passed.
  EXPECT_EQ(host::RunCallScript(script, out, {component.get()}), 0);
  const std::string printed = out.str();
  // Each text must occur somewhere in the output; their order is not checked.
  for (const char* expected :
       {"= \"Rondelle\"", "= \"B2\"", "= 8.0", "= \"Dupont & fils\"", "= \"deux\"",
        "! error 40003: Le document XML \"facture\" n'existe pas."})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  // Both searches return the first match, so they agree only if the first error printed is 40003.
  // Any other error before it gives a smaller position on the left.
  EXPECT_EQ(printed.find("! error", 0), printed.find("! error 40003"));
}

}  // namespace

namespace {

// A text the host holds in a string handle reaches the load as that very
// handle: the component reads it in place, and the handle's references are
// as before once the call is over.
TEST_F(XMLFunctions, ALoadTextHeldInAHandleIsHandedOverWithoutACopy) {
  // Makes a large text: 10000 elements of 10 characters with the 3 of the opening and the 4 of the
  // closing tag, 100007 UTF-16 units in all. The accented letter puts a character outside ASCII
  // into every element.
  std::u16string text = u"<r>";
  for (int i = 0; i < 10000; ++i) text += u"<i n=\"\u00e9\"/>";
  text += u"</r>";
  HostValue source = HostValue::HandleText(text);
  // Fatal, because the block header is looked up from this handle just below.
  ASSERT_TRUE(source.handle != nullptr);
  // Compared inside EXPECT_TRUE, so a failure does not print the whole text twice, as EXPECT_EQ
  // would.
  EXPECT_TRUE(source.TextView() == text);
  // A plain pointer into the block that source keeps alive, so it is valid only as long as source
  // is; here that is to the end of the test.
  const StringBlockHeader* block = StringBlockOf(source.handle.get());
  // Taken before the call. The number itself does not matter, only that it is the same afterwards.
  const int32_t references = block->refCount;

  // The argument list is a temporary, so whatever it holds of source is gone when this statement
  // ends and does not disturb the count below.
  host::CallResult r = component->Call(u"XMLDocument", {T(u"gros"), source});
  ASSERT_TRUE(r.called) << host::UTF16ToUTF8(r.failure);
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ(r.value, B(true));
  // A reference kept by the component would make the count higher, one released too often would
  // make it lower.
  EXPECT_EQ(block->refCount, references);
  // The root has no attributes, so its first child is an element and the name read next is "i".
  // This shows that the long text was really parsed into a document.
  EXPECT_EQ(component->Call(u"XMLChild", {T(u"gros")}).value, B(true));
  EXPECT_EQ(component->Call(u"XMLElementName", {T(u"gros")}).value, T(u"i"));
}

}  // namespace
