// Items copied from one document into another (XMLExtractDocument,
// XMLInsertDocument) through the host stand-in: the copy holds exactly what
// the source holds, whatever the source's encoding, and its text keeps each
// element's namespace when read again.
#include <gtest/gtest.h>

#include <string>

#include "functions_fixture.h"
#include "support/well_formed.h"

namespace {

using namespace xml_functions_test;

std::string Shown(const HostValue& value) { return host::FormatHostValue(value); }

class CopiedItems : public XMLFunctions {
 protected:
  // The result of a call that raises no error, printed.
  std::string Value(const char16_t* function, std::vector<HostValue> arguments) {
    host::CallResult r = Call(function, std::move(arguments));
    EXPECT_TRUE(r.called) << host::UTF16ToUTF8(function);
    EXPECT_FALSE(r.hasError) << host::UTF16ToUTF8(function) << ": " << r.error.identifier;
    return host::FormatHostValue(r.value);
  }
  // The document as UTF-16 text without its declaration, checked by expat
  // (inside an element of its own when it has no root element).
  std::string Text(const char16_t* name, bool rootless = false) {
    host::CallResult r = Call(u"XMLConstruitCha\u00eene", {T(name), N(3), N(2)});
    EXPECT_FALSE(r.hasError) << r.error.identifier;
    std::string message;
    std::u16string text = rootless ? u"<w>" + r.value.text + u"</w>" : r.value.text;
    EXPECT_TRUE(IsWellFormedXML(text, &message)) << message;
    return host::UTF16ToUTF8(r.value.text);
  }
  void Close(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) Call(u"XMLTermine", {T(name)});
  }
};

// The element p:ü of the source, with its attributes, text, a child in the
// default namespace and an entity from the DTD, extracted from sources
// declared in each encoding.
TEST_F(CopiedItems, ExtractedElementIsAnExactCopy) {
  const std::u16string body =
      u"<!DOCTYPE r [<!ENTITY e \"\u00e9\u2126\">]>"
      u"<r xmlns=\"urn:d\" xmlns:p=\"urn:p\"><x/>"
      u"<p:\u00fc a=\"\u00f6\" p:b=\"\u2126\">\u00e9 \u2126<q/>&e;</p:\u00fc></r>";
  const std::u16string copy =
      u"<!DOCTYPE r [\n<!ENTITY e \"\u00e9\u2126\">\n]>\n"
      u"<p:\u00fc xmlns:p=\"urn:p\" xmlns=\"urn:d\" a=\"\u00f6\" p:b=\"\u2126\">\u00e9 \u2126"
      u"<q/>&e;</p:\u00fc>\n";
  for (const char16_t* declaration :
       {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", u"<?xml version=\"1.0\"?>", u""}) {
    SCOPED_TRACE(host::UTF16ToUTF8(declaration));
    ASSERT_EQ(Value(u"XMLDocument", {T(u"source"), T((declaration + body).c_str())}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLEx\u00e9cuteXPath", {T(u"source"), T(u"/*/*[2]")}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLExtraitDocument", {T(u"source"), T(u"copie")}), Shown(B(true)));
    // Each reading of the copy's root answers what it answers on the source's
    // item.
    EXPECT_EQ(Value(u"XMLNomEl\u00e9ment", {T(u"copie")}), Shown(T(u"\u00fc")));
    struct Reading {
      const char16_t* function;
      std::vector<HostValue> more;
    } readings[] = {{u"XMLNomEl\u00e9ment", {}},        {u"XMLNamespace", {}},
                    {u"XMLNamespaceURI", {}},             {u"XMLDonn\u00e9e", {}},
                    {u"XMLDonn\u00e9e", {T(u"a")}},       {u"XMLDonn\u00e9e", {T(u"b")}},
                    {u"XMLFils", {}},                     {u"XMLSuivant", {}},
                    {u"XMLNomEl\u00e9ment", {}},          {u"XMLNamespaceURI", {}},
                    {u"XMLDonn\u00e9e", {}},              {u"XMLSuivant", {}},
                    {u"XMLNomEl\u00e9ment", {}},          {u"XMLNamespaceURI", {}}};
    for (const Reading& reading : readings) {
      std::vector<HostValue> on_source{T(u"source")}, on_copy{T(u"copie")};
      on_source.insert(on_source.end(), reading.more.begin(), reading.more.end());
      on_copy.insert(on_copy.end(), reading.more.begin(), reading.more.end());
      EXPECT_EQ(Value(reading.function, on_copy), Value(reading.function, on_source))
          << host::UTF16ToUTF8(reading.function);
    }
    EXPECT_EQ(Text(u"copie"), host::UTF16ToUTF8(copy));
    Close({u"source", u"copie"});
  }
}

// Without a current item the whole document is copied; a comment stands
// alone; text is no document; an attribute cannot stand as one.
TEST_F(CopiedItems, ExtractedItemsOfEachKind) {
  const char16_t kSource[] =
      u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!--t\u00e9--><!--x--><\u00e9l>"
      u"\u00e9t\u00e9<!--\u2126--><?\u00e9pi d\u00e9?></\u00e9l>";
  struct Row {
    const char16_t* query;  // null: no current item
    std::u16string text;    // the copy's text
    uint32_t error;
  } rows[] = {
      {nullptr, u"<!--t\u00e9-->\n<\u00e9l>\u00e9t\u00e9<!--\u2126--><?\u00e9pi d\u00e9?></\u00e9l>\n", 0},
      {u"/*/comment()", u"<!--\u2126-->\n", 0},
      {u"/*/processing-instruction()", u"<?\u00e9pi d\u00e9?>\n", 0},
      {u"/*/text()", u"", 40002},
      {u"/comment()[2]", u"<!--x-->\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query ? host::UTF16ToUTF8(row.query) : "no item");
    ASSERT_EQ(Value(u"XMLDocument", {T(u"source"), T(kSource)}), Shown(B(true)));
    if (row.query) {
      ASSERT_EQ(Value(u"XMLEx\u00e9cuteXPath", {T(u"source"), T(row.query)}), Shown(B(true)));
    } else {
      // Deleting the comment before the root element leaves no position.
      ASSERT_EQ(Value(u"XMLPr\u00e9c\u00e9dent", {T(u"source")}), Shown(B(true)));
      ASSERT_EQ(Value(u"XMLSupprime", {T(u"source")}), Shown(B(true)));
    }
    host::CallResult r = Call(u"XMLExtraitDocument", {T(u"source"), T(u"copie")});
    EXPECT_EQ(r.value, B(row.error == 0));
    EXPECT_EQ(r.hasError ? r.error.identifier : 0u, row.error);
    if (row.error == 0) {
      EXPECT_EQ(Text(u"copie", row.query != nullptr), host::UTF16ToUTF8(row.text));
    }
    Close({u"source", u"copie"});
  }
}

// An inserted copy keeps the namespace it has in the tree when its text is
// read again: an element without one gets xmlns="" where it lands in the
// scope of a default namespace, and only there.
TEST_F(CopiedItems, InsertedCopiesKeepTheirNamespace) {
  struct Row {
    const char16_t* target;
    const char16_t* query;  // the target's current item
    const char16_t* source;
    std::u16string text;
  } rows[] = {
      {u"<r xmlns=\"urn:d\"><a/></r>", u"/*", u"<s><t/></s>",
       u"<r xmlns=\"urn:d\"><a/><s xmlns=\"\"><t/></s></r>\n"},
      {u"<r xmlns=\"urn:d\"><a/></r>", u"/*/*", u"<s/>",
       u"<r xmlns=\"urn:d\"><a><s xmlns=\"\"/></a></r>\n"},
      {u"<r xmlns=\"urn:d\"/>", u"/*", u"<s xmlns=\"urn:e\"><t/></s>",
       u"<r xmlns=\"urn:d\"><s xmlns=\"urn:e\"><t/></s></r>\n"},
      {u"<r xmlns=\"urn:d\"/>", u"/*", u"<p:s xmlns:p=\"urn:p\"><t/><p:u><v/></p:u></p:s>",
       u"<r xmlns=\"urn:d\"><p:s xmlns:p=\"urn:p\"><t xmlns=\"\"/><p:u><v xmlns=\"\"/></p:u></p:s></r>\n"},
      {u"<r xmlns=\"urn:d\"><a xmlns=\"\"/></r>", u"/*/*", u"<s/>",
       u"<r xmlns=\"urn:d\"><a xmlns=\"\"><s/></a></r>\n"},
      {u"<r/>", u"/*", u"<s><t/></s>", u"<r><s><t/></s></r>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(host::UTF16ToUTF8(row.text));
    ASSERT_EQ(Value(u"XMLDocument", {T(u"cible"), T(row.target)}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLDocument", {T(u"source"), T(row.source)}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLEx\u00e9cuteXPath", {T(u"cible"), T(row.query)}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLIns\u00e8reDocument", {T(u"cible"), T(u"source")}), Shown(B(true)));
    const std::string text = Text(u"cible");
    EXPECT_EQ(text, host::UTF16ToUTF8(row.text));
    // Read again, the inserted element has the namespace the tree gives it.
    ASSERT_EQ(Value(u"XMLDocument", {T(u"relu"), T(row.text.c_str())}), Shown(B(true)));
    const char16_t* inserted = u"(//*[local-name()='s'])[1]";
    ASSERT_EQ(Value(u"XMLEx\u00e9cuteXPath", {T(u"cible"), T(inserted)}), Shown(B(true)));
    ASSERT_EQ(Value(u"XMLEx\u00e9cuteXPath", {T(u"relu"), T(inserted)}), Shown(B(true)));
    EXPECT_EQ(Value(u"XMLNamespaceURI", {T(u"relu")}), Value(u"XMLNamespaceURI", {T(u"cible")}));
    EXPECT_EQ(Value(u"XMLNamespaceURI", {T(u"cible")}),
              Value(u"XMLNamespaceURI", {T(u"source")}));
    Close({u"cible", u"source", u"relu"});
  }
}

}  // namespace
