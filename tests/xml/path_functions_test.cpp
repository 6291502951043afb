// Reading and writing by path, built texts and extracted documents, through
// the host stand-in by the functions' French and English names. Every text
// that XMLConstruitChaîne answers is parsed again with expat.
#include <gtest/gtest.h>

#include <string>

#include "functions_fixture.h"
#include "support/well_formed.h"

namespace {

using namespace xml_functions_test;

Step Read(std::vector<HostValue> a) { return {u"XMLLit", u"XMLRead", std::move(a)}; }
Step Write(std::vector<HostValue> a) { return {u"XMLEcrit", u"XMLWrite", std::move(a)}; }
Step Build(std::vector<HostValue> a) {
  return {u"XMLConstruitCha\u00eene", u"XMLBuildString", std::move(a)};
}
Step Extract(std::vector<HostValue> a) {
  return {u"XMLExtraitDocument", u"XMLExtractDocument", std::move(a)};
}
Step Doc(std::vector<HostValue> a) { return {u"XMLDocument", u"XMLDocument", std::move(a)}; }
Step Name(const char16_t* name) {
  return {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(name)}};
}
Step XPath(const char16_t* name, const char16_t* query) {
  return {u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(name), T(query)}};
}

// The text without its XML declaration (and the line break after it).
std::u16string WithoutDeclaration(const std::u16string& text) {
  if (text.rfind(u"<?xml ", 0) != 0) return text;
  size_t end = text.find(u"?>");
  if (end == std::u16string::npos) return text;
  end += 2;
  if (end < text.size() && text[end] == u'\n') ++end;
  return text.substr(end);
}

// A built text must be a well-formed document; a fragment (an item that is
// not an element, or a text without its declaration) well-formed content.
// The host text is handed to expat as UTF-16, which overrides the encoding
// it declares.
void ExpectWellFormed(const HostValue& built, bool fragment = false) {
  ASSERT_EQ(built.kind, HostValue::Kind::kText);
  std::u16string text = built.text;
  if (fragment) text = u"<w>" + WithoutDeclaration(text) + u"</w>";
  std::string message;
  EXPECT_TRUE(IsWellFormedXML(text, &message)) << message << ": " << host::UTF16ToUTF8(built.text);
}

class PathFunctions : public XMLFunctions {
 protected:
  // XMLConstruitChaîne by the French name, its text checked by expat.
  std::u16string BuildText(const char16_t* name, int32_t encoding, int32_t options,
                           bool fragment = false) {
    host::CallResult r = Call(u"XMLConstruitCha\u00eene", {T(name), N(encoding), N(options)});
    EXPECT_FALSE(r.hasError) << r.error.identifier;
    ExpectWellFormed(r.value, fragment);
    return r.value.text;
  }
  host::CallResult ReadValue(const char16_t* name, const char16_t* path) {
    return Call(u"XMLLit", {T(name), T(path), T(u"(d)")});
  }
};

const std::vector<Case>& ReadCases() {
  static const std::vector<Case> cases = {
      // Relative and absolute paths, filters, attributes.
      {{Read({T(u"doc"), T(u"client")})}, T(u"Dupont"), 0},
      {{Read({T(u"doc"), T(u"/commande/client")})}, T(u"Dupont"), 0},
      {{Read({T(u"doc"), T(u"ligne[2]")})}, T(u"5"), 0},
      {{Read({T(u"doc"), T(u"/commande/ligne[2]/@ref")})}, T(u"B2"), 0},
      {{Read({T(u"doc"), T(u"@id")})}, T(u"7"), 0},
      // Nothing selected, and an empty value: the default.
      {{Read({T(u"doc"), T(u"absent"), T(u"d")})}, T(u"d"), 0},
      {{Read({T(u"doc"), T(u"absent")})}, T(u""), 0},
      {{Doc({T(u"neuf"), T(u"<r><e/></r>")}), Read({T(u"neuf"), T(u"e"), T(u"d")})}, T(u"d"), 0},
      // A query that answers a boolean reads the current item.
      {{XPath(u"doc", u"/commande/client"), Read({T(u"doc"), T(u"/commande/ligne='2'"), T(u"d")})},
       T(u"Dupont"), 0},
      // The first step must be the root element, exactly.
      {{Read({T(u"doc"), T(u"/x/client"), T(u"d")})}, T(u"d"), 40019},
      {{Read({T(u"doc"), T(u"/commande[1]/client"), T(u"d")})}, T(u"d"), 40019},
      {{Read({T(u"doc"), T(u"/Commande/client"), T(u"d")})}, T(u"d"), 40019},
      {{Read({T(u"doc"), T(u"/commande/ligne["), T(u"d")})}, T(u"d"), 40010},
      // Documents without a root element.
      {{Read({T(u"vide"), T(u"a"), T(u"d")})}, T(u"d"), 40020},
      {{Read({T(u"vide"), T(u"/@a"), T(u"d")})}, T(u"d"), 40021},
      {{Read({T(u"vide"), T(u"/r/a"), T(u"d")})}, T(u"d"), 0},
      // A missing document answers an empty text, not the default.
      {{Read({T(u"absent"), T(u"a"), T(u"d")})}, T(u""), 40003},
  };
  return cases;
}

TEST_F(PathFunctions, ReadByPath) { RunCases(ReadCases()); }

const std::vector<Case>& WriteCases() {
  static const std::vector<Case> cases = {
      // Existing items change; missing ones are created, then read back.
      {{Write({T(u"doc"), T(u"client"), T(u"Martin")}), Read({T(u"doc"), T(u"/commande/client")})},
       T(u"Martin"), 0},
      {{Write({T(u"doc"), T(u"@id"), T(u"8")}), Read({T(u"doc"), T(u"@id")})}, T(u"8"), 0},
      {{Write({T(u"doc"), T(u"ligne[2]/@qte"), T(u"3")}), Read({T(u"doc"), T(u"ligne[2]/@qte")})},
       T(u"3"), 0},
      {{Write({T(u"doc"), T(u"ligne[3]"), T(u"9")}), Read({T(u"doc"), T(u"/commande/ligne[3]")})},
       T(u"9"), 0},
      {{Write({T(u"doc"), T(u"/commande/a/b[1]/c"), T(u"v")}), Read({T(u"doc"), T(u"a/b/c")})},
       T(u"v"), 0},
      {{Write({T(u"doc"), T(u"/commande/ligne[3]/detail/@n"), T(u"4")}),
        Read({T(u"doc"), T(u"ligne[3]/detail/@n")})},
       T(u"4"), 0},
      {{Write({T(u"vide"), T(u"/r/a"), T(u"1")}), Read({T(u"vide"), T(u"a")})}, T(u"1"), 0},
      {{Write({T(u"vide"), T(u"/r/@k"), T(u"1")}), Read({T(u"vide"), T(u"/r/@k")})}, T(u"1"), 0},
      // References are resolved; an ampersand that begins none stays.
      {{Write({T(u"doc"), T(u"n"), T(u"a &amp; b &#65;")}), Read({T(u"doc"), T(u"n")})},
       T(u"a & b A"), 0},
      {{Write({T(u"doc"), T(u"n"), T(u"a & b &c")}), Read({T(u"doc"), T(u"n")})},
       T(u"a & b &c"), 0},
      // Refused paths, filters and names.
      {{Write({T(u"vide"), T(u"a"), T(u"1")})}, B(false), 40020},
      {{Write({T(u"vide"), T(u"/@a"), T(u"1")})}, B(false), 40021},
      {{Write({T(u"doc"), T(u"/x/a"), T(u"1")})}, B(false), 40019},
      {{Write({T(u"doc"), T(u"ligne[4]"), T(u"1")})}, B(false), 40017},
      {{Write({T(u"doc"), T(u"ligne[x]"), T(u"1")})}, B(false), 40018},
      {{Write({T(u"doc"), T(u"ligne[0]"), T(u"1")})}, B(false), 40016},
      {{Write({T(u"doc"), T(u"a/ligne[0]"), T(u"1")})}, B(false), 40016},
      {{Write({T(u"doc"), T(u"a\u00b7b"), T(u"1")})}, B(false), 40008},
      {{Write({T(u"doc"), T(u"ligne[2"), T(u"1")})}, B(false), 40010},
      {{Write({T(u"absent"), T(u"a"), T(u"1")})}, B(false), 40003},
  };
  return cases;
}

TEST_F(PathFunctions, WriteByPath) { RunCases(WriteCases()); }

// The inserts and levels of the errors that carry them, and what a refused
// write leaves: nothing created, the elements before a failing step kept.
TEST_F(PathFunctions, WriteErrorsAndWhatTheyLeave) {
  MakeDocuments();
  host::CallResult r = Call(u"XMLEcrit", {T(u"doc"), T(u"ligne[4]"), T(u"1")});
  EXPECT_EQ(r.error.message.find(u"La valeur 4 du filtre"), 0u);
  EXPECT_NE(r.error.message.find(u"l'emplacement 3."), std::u16string::npos);
  r = Call(u"XMLEcrit", {T(u"doc"), T(u"ligne[x1]"), T(u"1")});
  EXPECT_EQ(r.error.message.find(u"La valeur \"x1\" du filtre"), 0u);
  r = Call(u"XMLWrite", {T(u"doc"), T(u"/commande/a/b\u00b7c/d"), T(u"1")});
  EXPECT_EQ(r.error.identifier, 40008u);
  EXPECT_EQ(r.error.level, 2);
  EXPECT_EQ(r.error.message, u"<b\u00b7c> n'est pas un nom valide pour un \u00e9l\u00e9ment XML.");
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"doc"), T(u"ligne[2"), T(u"1")}).value, B(false));
  EXPECT_EQ(BuildText(u"doc", 0, 2),
            u"<commande id=\"7\"><client>Dupont</client><ligne ref=\"A1\">2</ligne>"
            u"<ligne ref=\"B2\">5</ligne><a/></commande>\n");
  CloseDocuments();
}

// XMLRead and XMLWrite put back the cursor and a running XMLFind; a held
// XPath result ends; the out flag is the one the queries left.
TEST_F(PathFunctions, CursorAndSearchAreKept) {
  MakeDocuments();
  ASSERT_EQ(Call(u"XMLRecherche", {T(u"doc"), T(u"ligne")}).value, B(true));
  EXPECT_EQ(ReadValue(u"doc", u"absent").value, T(u"(d)"));
  EXPECT_EQ(Call(u"XMLEnDehors", {T(u"doc")}).value, B(true));
  EXPECT_EQ(Call(u"XMLDonn\u00e9e", {T(u"doc")}).value, T(u"2"));
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"doc"), T(u"client/@x"), T(u"1")}).value, B(true));
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"doc"), T(u"neu/ve"), T(u"1")}).value, B(true));
  EXPECT_EQ(Call(u"XMLDonn\u00e9e", {T(u"doc")}).value, T(u"2"));
  ASSERT_EQ(Call(u"XMLSuivant", {T(u"doc")}).value, B(true));  // the search goes on
  EXPECT_EQ(Call(u"XMLDonn\u00e9e", {T(u"doc")}).value, T(u"5"));

  ASSERT_EQ(Call(u"XMLEx\u00e9cuteXPath", {T(u"doc"), T(u"count(//ligne)")}).value, B(true));
  EXPECT_EQ(ReadValue(u"doc", u"client").value, T(u"Dupont"));
  EXPECT_EQ(Call(u"XMLR\u00e9sultat", {T(u"doc")}).error.identifier, 40011u);
  CloseDocuments();
}

// A root element in a namespace is found by its name: its step is never
// created again under it.
TEST_F(PathFunctions, RootInANamespace) {
  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(u"<r xmlns=\"urn:x\"><a>1</a></r>")}).value,
            B(true));
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"neuf"), T(u"/r/b"), T(u"2")}).value, B(true));
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"neuf"), T(u"@k"), T(u"3")}).value, B(true));
  EXPECT_EQ(ReadValue(u"neuf", u"/r/@k").value, T(u"3"));
  EXPECT_EQ(BuildText(u"neuf", 0, 2), u"<r xmlns=\"urn:x\" k=\"3\"><a>1</a><b>2</b></r>\n");
  Call(u"XMLTermine", {T(u"neuf")});

  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(u"<p:r xmlns:p=\"urn:x\"><a>1</a></p:r>")}).value,
            B(true));
  EXPECT_EQ(ReadValue(u"neuf", u"/r/a").value, T(u"1"));
  EXPECT_EQ(Call(u"XMLEcrit", {T(u"neuf"), T(u"a"), T(u"4")}).value, B(true));
  EXPECT_EQ(BuildText(u"neuf", 0, 2), u"<p:r xmlns:p=\"urn:x\"><a>4</a></p:r>\n");
  Call(u"XMLTermine", {T(u"neuf")});
}

// Writing then reading back on paths of several depths and filters.
TEST_F(PathFunctions, WrittenPathsReadBack) {
  MakeDocuments();
  const char16_t* paths[] = {u"/r/a",           u"/r/a[2]",         u"/r/a[2]/b",
                             u"/r/a[2]/b[2]/c", u"/r/a[3]/b/c/d/e", u"/r/a[2]/b[2]/@id",
                             u"/r/x/y[1]/z[1]"};
  for (const char16_t* path : paths) {
    std::u16string value = u"v" + std::u16string(path);
    EXPECT_EQ(Call(u"XMLEcrit", {T(u"vide"), T(path), T(value.c_str())}).value, B(true))
        << host::UTF16ToUTF8(path);
  }
  for (const char16_t* path : paths) {
    std::u16string value = u"v" + std::u16string(path);
    EXPECT_EQ(ReadValue(u"vide", path).value, T(value.c_str())) << host::UTF16ToUTF8(path);
  }
  EXPECT_EQ(BuildText(u"vide", 0, 2),
            u"<r><a>v/r/a</a><a>v/r/a[2]<b>v/r/a[2]/b</b><b id=\"v/r/a[2]/b[2]/@id\">"
            u"<c>v/r/a[2]/b[2]/c</c></b></a><a><b><c><d><e>v/r/a[3]/b/c/d/e</e></d></c></b></a>"
            u"<x><y><z>v/r/x/y[1]/z[1]</z></y></x></r>\n");
  CloseDocuments();
}

TEST_F(PathFunctions, BuildStringEncodingsAndOptions) {
  const char16_t kLatin1[] =
      u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a n=\"1\">\u00e9t\u00e9</a><b/></r>";
  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(kLatin1)}).value, B(true));
  const std::u16string body = u"<r><a n=\"1\">\u00e9t\u00e9</a><b/></r>\n";
  const std::u16string latin1 = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body;
  EXPECT_EQ(BuildText(u"neuf", 0, 0), latin1);
  EXPECT_EQ(BuildText(u"neuf", 1, 0), latin1);
  EXPECT_EQ(BuildText(u"neuf", 99, 0), latin1);
  // The UTF-8 bytes come back through the host code page, one character a
  // byte: only the declaration is compared.
  EXPECT_EQ(BuildText(u"neuf", 2, 0).rfind(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>", 0),
            0u);
  EXPECT_EQ(BuildText(u"neuf", 3, 0), u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + body);
  EXPECT_EQ(BuildText(u"neuf", 23, 2), body);
  // The defaults: the current item's subtree in the declared encoding.
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"neuf"), T(u"/r/a")}).value, B(true));
  host::CallResult r = Call(u"XMLConstruitCha\u00eene", {T(u"neuf")});
  ExpectWellFormed(r.value);
  EXPECT_EQ(WithoutDeclaration(r.value.text), u"<a n=\"1\">\u00e9t\u00e9</a>\n");
  r = Call(u"XMLBuildString", {T(u"neuf"), N(6)});
  ExpectWellFormed(r.value);
  EXPECT_EQ(r.value.text,
            u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a n=\"1\">\u00e9t\u00e9</a>\n");
  EXPECT_EQ(BuildText(u"neuf", 0, 3), u"<a n=\"1\">\u00e9t\u00e9</a>\n");
  EXPECT_EQ(BuildText(u"neuf", 0, 2), body);  // whatever the cursor
  // An attribute item: 40006 and an empty text.
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"neuf"), T(u"/r/a/@n")}).value, B(true));
  r = Call(u"XMLBuildString", {T(u"neuf"), N(0), N(1)});
  EXPECT_EQ(r.value, T(u""));
  EXPECT_EQ(r.error.identifier, 40006u);
  EXPECT_EQ(Call(u"XMLBuildString", {T(u"absent")}).error.identifier, 40003u);
  Call(u"XMLTermine", {T(u"neuf")});
}

// A name the chosen encoding cannot write gives no text but 40022, and the
// tree is as before; text and attribute values take character references.
TEST_F(PathFunctions, NamesTheEncodingCannotWrite) {
  const char16_t kOmega[] = u"\u03a9";
  // XMLAddChild on "neuf", the cursor moving to the new element.
  auto AddTo = [](const char16_t* name, const char16_t* value) {
    return Step{u"XMLAjouteFils", u"XMLAddChild", {T(u"neuf"), T(name), T(value), B(true)}};
  };
  struct Row {
    const char16_t* document;
    std::vector<Step> edits;
    int32_t encoding;
    int32_t options;
    bool written;
  } rows[] = {
      // No declared encoding: written as ISO-8859-1.
      {u"<r/>", {AddTo(kOmega, u"x")}, 0, 0, false},
      {u"<r/>", {AddTo(kOmega, u"x")}, 6, 0, false},
      {u"<r/>", {AddTo(kOmega, u"x")}, 7, 0, false},
      {u"<r/>",
       {{u"XMLAjouteAttribut", u"XMLAddAttribute", {T(u"neuf"), T(kOmega), T(u"x")}}},
       0, 0, false},
      {u"<r xmlns:\u03a9=\"urn:o\"><\u03a9:a/></r>", {}, 0, 0, false},
      {u"<r><?\u03a9 x?></r>", {}, 0, 0, false},
      {u"<!DOCTYPE r [<!ELEMENT r (\u03a9)*>]><r/>", {}, 0, 0, false},
      // Encodings that have the character, and values.
      {u"<r/>", {AddTo(kOmega, u"x")}, 3, 0, true},
      {u"<r/>", {AddTo(kOmega, u"x")}, 2, 0, true},
      {u"<r/>", {AddTo(kOmega, u"x")}, 12, 0, true},
      {u"<r/>", {AddTo(u"a", kOmega)}, 0, 0, true},
      {u"<r a=\"\u03a9\"><!--\u03a9--></r>", {}, 6, 0, true},
      // Only what is written counts: the current item's subtree.
      {u"<r><a/><\u03a9/></r>", {{u"XMLFils", u"XMLChild", {T(u"neuf")}}}, 0, 1, true},
      {u"<r><a/><\u03a9/></r>", {XPath(u"neuf", u"/r/*[2]")}, 0, 1, false},
  };
  int row_number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row_number++);
    ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(row.document)}).value, B(true));
    for (const Step& step : row.edits) ASSERT_FALSE(Call(step.french, step.arguments).hasError);
    const std::u16string before = BuildText(u"neuf", 3, 0);
    host::CallResult r =
        Call(u"XMLConstruitCha\u00eene", {T(u"neuf"), N(row.encoding), N(row.options)});
    if (row.written) {
      EXPECT_FALSE(r.hasError) << r.error.identifier;
      // UTF-8 comes back one character a byte.
      if (row.encoding != 2) ExpectWellFormed(r.value);
    } else {
      EXPECT_EQ(r.value, T(u""));
      EXPECT_EQ(r.hasError ? r.error.identifier : 0u, 40022u);
      EXPECT_NE(r.error.message.find(kOmega), std::u16string::npos);
    }
    EXPECT_EQ(BuildText(u"neuf", 3, 0), before);
    Call(u"XMLTermine", {T(u"neuf")});
  }
  // The message names the name and the encoding.
  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(u"<\u03a9/>")}).value, B(true));
  EXPECT_EQ(Call(u"XMLBuildString", {T(u"neuf"), N(7)}).error.message,
            u"Le nom <\u03a9> ne peut pas \u00eatre \u00e9crit dans l'encodage ISO-8859-2.");
  Call(u"XMLTermine", {T(u"neuf")});
}

// An item that is not an element is written alone, and the tree stays as it
// was.
TEST_F(PathFunctions, ItemsThatAreNotElements) {
  const char16_t kMixed[] =
      u"<?xml version=\"1.0\"?><!--top--><r><a>x</a>tail<?pi data?><!--c--></r>";
  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(kMixed)}).value, B(true));
  const std::u16string whole = BuildText(u"neuf", 0, 2);
  struct Item {
    const char16_t* query;
    std::u16string text;
  } items[] = {{u"/r/comment()", u"<!--c-->\n"},
               {u"/r/processing-instruction()", u"<?pi data?>\n"},
               {u"/r/text()", u"tail\n"},
               {u"/r/a/text()", u"x\n"}};
  for (const Item& item : items) {
    ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"neuf"), T(item.query)}).value, B(true));
    EXPECT_EQ(BuildText(u"neuf", 0, 3, true), item.text) << host::UTF16ToUTF8(item.query);
    EXPECT_EQ(WithoutDeclaration(BuildText(u"neuf", 0, 1, true)), item.text);
    EXPECT_EQ(BuildText(u"neuf", 0, 2), whole);
  }
  // Extracted, a comment gives a document without root element; a text is
  // no document.
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"neuf"), T(u"/r/comment()")}).value, B(true));
  EXPECT_EQ(Call(u"XMLExtraitDocument", {T(u"neuf"), T(u"mauvais")}).value, B(true));
  EXPECT_EQ(BuildText(u"mauvais", 0, 2, true), u"<!--c-->\n");
  Call(u"XMLTermine", {T(u"mauvais")});
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"neuf"), T(u"/r/text()")}).value, B(true));
  host::CallResult r = Call(u"XMLExtractDocument", {T(u"neuf"), T(u"mauvais")});
  EXPECT_EQ(r.value, B(false));
  EXPECT_EQ(r.error.identifier, 40002u);
  EXPECT_EQ(Call(u"XMLOut", {T(u"mauvais")}).error.identifier, 40003u);
  EXPECT_EQ(BuildText(u"neuf", 0, 2), whole);
  Call(u"XMLTermine", {T(u"neuf")});
}

const std::vector<Case>& ExtractCases() {
  static const std::vector<Case> cases = {
      // The current item's subtree becomes the new document, positioned on
      // its root; the source is unchanged.
      {{XPath(u"doc", u"//client"), Extract({T(u"doc"), T(u"neuf")}), Name(u"neuf")}, T(u"client"), 0},
      {{XPath(u"doc", u"//client"), Extract({T(u"doc"), T(u"neuf")}),
        Read({T(u"neuf"), T(u"/client")})},
       T(u"Dupont"), 0},
      {{XPath(u"doc", u"//client"), Extract({T(u"doc"), T(u"neuf")}), Name(u"doc")}, T(u"client"),
       0},
      {{Extract({T(u"doc"), T(u"neuf")}), Read({T(u"neuf"), T(u"ligne[2]/@ref")})}, T(u"B2"), 0},
      // Without a current position the whole document is copied.
      {{Extract({T(u"vide"), T(u"neuf")}), {u"XMLEnDehors", u"XMLOut", {T(u"neuf")}}}, B(true), 0},
      // Refusals.
      {{Extract({T(u"doc"), T(u"vide")})}, B(false), 40001},
      {{Extract({T(u"absent"), T(u"neuf")})}, B(false), 40003},
      {{XPath(u"doc", u"/commande/@id"), Extract({T(u"doc"), T(u"neuf")})}, B(false), 40006},
      {{XPath(u"doc", u"/commande/@id"), Extract({T(u"doc"), T(u"neuf")}),
        {u"XMLEnDehors", u"XMLOut", {T(u"neuf")}}},
       B(true), 40003},
  };
  return cases;
}

TEST_F(PathFunctions, ExtractDocument) { RunCases(ExtractCases()); }

}  // namespace

namespace {

Step Insert(std::vector<HostValue> a) {
  return {u"XMLIns\u00e8reDocument", u"XMLInsertDocument", std::move(a)};
}
Step Neuf(const char16_t* text) { return Doc({T(u"neuf"), T(text)}); }

const std::vector<Case>& InsertCases() {
  static const std::vector<Case> cases = {
      // A copy of the second document's current item, as the last child by
      // default.
      {{Neuf(u"<n><m>3</m></n>"), Insert({T(u"doc"), T(u"neuf")}), Read({T(u"doc"), T(u"n/m")})},
       T(u"3"), 0},
      {{Neuf(u"<n a=\"4\"/>"), XPath(u"neuf", u"/n/@a"), XPath(u"doc", u"//client"),
        Insert({T(u"doc"), T(u"neuf"), N(16)}), Read({T(u"doc"), T(u"client/@a")})},
       T(u"4"), 0},
      {{Neuf(u"<n/>"), Insert({T(u"doc"), T(u"neuf"), N(99)})}, B(false), 0},
      // Places the tree refuses: an element among attributes, an attribute
      // among elements, a second root element.
      {{Neuf(u"<n/>"), XPath(u"doc", u"/commande/@id"), Insert({T(u"doc"), T(u"neuf"), N(2)})},
       B(false), 0},
      {{Neuf(u"<n a=\"4\"/>"), XPath(u"neuf", u"/n/@a"), XPath(u"doc", u"//client"),
        Insert({T(u"doc"), T(u"neuf"), N(1)})},
       B(false), 0},
      {{Neuf(u"<n/>"), Insert({T(u"doc"), T(u"neuf"), N(2)})}, B(false), 0},
      // Both documents must exist and have a position.
      {{Insert({T(u"doc"), T(u"absent")})}, B(false), 40003},
      {{Insert({T(u"absent"), T(u"doc")})}, B(false), 40003},
      {{Insert({T(u"doc"), T(u"vide")})}, B(false), 40004},
      {{Insert({T(u"vide"), T(u"doc")})}, B(false), 40004},
  };
  return cases;
}

}  // namespace

TEST_F(PathFunctions, InsertDocument) { RunCases(InsertCases()); }

// Where the copies go, a copy of an item into its own document, and a tree
// left as it was by every refusal.
TEST_F(PathFunctions, InsertedCopies) {
  MakeDocuments();
  ASSERT_EQ(Call(u"XMLDocument", {T(u"neuf"), T(u"<n><m/></n>")}).value, B(true));
  host::CallResult r = Call(u"XMLInsertDocument", {T(u"doc"), T(u"vide")});
  EXPECT_EQ(r.error.message, u"Le document XML \"vide\" n'a pas de position courante d\u00e9finie.");
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"doc"), T(u"//client")}).value, B(true));
  EXPECT_EQ(Call(u"XMLInsertDocument", {T(u"doc"), T(u"neuf"), N(1)}).value, B(true));
  EXPECT_EQ(Call(u"XMLInsertDocument", {T(u"doc"), T(u"neuf"), N(2)}).value, B(true));
  EXPECT_EQ(Call(u"XMLIns\u00e8reDocument", {T(u"doc"), T(u"doc")}).value, B(true));
  EXPECT_EQ(Call(u"XMLNomEl\u00e9ment", {T(u"doc")}).value, T(u"client"));
  const std::u16string tree =
      u"<commande id=\"7\"><n><m/></n><client>Dupont<client>Dupont</client></client><n><m/></n>"
      u"<ligne ref=\"A1\">2</ligne><ligne ref=\"B2\">5</ligne></commande>\n";
  EXPECT_EQ(BuildText(u"doc", 0, 2), tree);
  ASSERT_EQ(Call(u"XMLRacine", {T(u"doc")}).value, B(true));
  EXPECT_EQ(Call(u"XMLInsertDocument", {T(u"doc"), T(u"neuf"), N(1)}).value, B(false));
  ASSERT_EQ(Call(u"XMLExecuteXPath", {T(u"doc"), T(u"/commande/@id")}).value, B(true));
  EXPECT_EQ(Call(u"XMLInsertDocument", {T(u"doc"), T(u"neuf"), N(16)}).value, B(false));
  EXPECT_EQ(BuildText(u"doc", 0, 2), tree);
  CloseDocuments();
}
