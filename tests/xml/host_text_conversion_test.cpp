// Host text (UTF-16) and tree text (UTF-8): one conversion behind the
// document object, the named document's reads and edits and the search, so
// that a text converts, or is refused, alike wherever it is handed over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dom/xml_doc_node.h"
#include "named_document_support.h"
#include "text/utf16_text.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;

struct HostCase {
  const char* what;
  std::u16string text;
  const char* utf8;  // null: the text does not convert
};

const HostCase kHostCases[] = {
    {"ASCII", u"abc", "abc"},
    {"two and three bytes", u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
    {"surrogate pair", u"a\U0001F600", "a\xf0\x9f\x98\x80"},
    {"lone high surrogate", std::u16string(u"a") + char16_t(0xD83D) + u"b", nullptr},
    {"high surrogate at the end", std::u16string(u"a") + char16_t(0xD83D), nullptr},
    {"lone low surrogate", std::u16string(u"a") + char16_t(0xDE00) + u"b", nullptr},
    {"pair reversed", std::u16string(u"") + char16_t(0xDE00) + char16_t(0xD83D), nullptr},
};

TEST(HostTextConversion, EveryEntryPointAcceptsAndRefusesTheSameTexts) {
  for (const HostCase& c : kHostCases) {
    SCOPED_TRACE(c.what);
    const bool converts = c.utf8 != nullptr;

    size_t size = 0;
    unsigned char* direct = xml::HostTextToUTF8(c.text.c_str(), c.text.size(), xml::kMaxTreeTextBytes, &size);
    EXPECT_EQ(direct != nullptr, converts);
    if (direct != nullptr) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(direct), size), c.utf8);
    }
    std::free(direct);

    OwnedDocument document;
    ASSERT_EQ(document.Load(u"<r><v>old</v></r>"), 1);
    IXMLDocument* object = document->GetDocumentObject();
    unsigned char* utf8 = nullptr;
    int length = -1;
    EXPECT_EQ(object->ToUTF8(c.text.c_str(), &utf8, &length, nullptr, nullptr, nullptr) != 0,
              converts);
    if (utf8 != nullptr) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(utf8), length), c.utf8);
      WCHAR* back = nullptr;
      int units = -1;
      EXPECT_EQ(object->FromUTF8(utf8, &back, &units), 1);
      EXPECT_EQ(std::u16string(back, units), c.text);
      object->FreeText(back);
    }
    object->FreeText(utf8);

    // An edit with the text as value changes the tree only when it converts.
    EXPECT_EQ(document->AddChild(u"n", c.text.c_str(), 1), converts ? 1 : 0);
    CXWString value;
    document->GetItemValueW(value);
    EXPECT_EQ(std::u16string(value.GetText()), converts ? c.text : u"");
    document->MoveRoot();
    document->MoveChild();
    EXPECT_EQ(document->Modify(CXString(c.text.c_str())), converts ? 1 : 0);
    value.Empty();
    document->GetItemValueW(value);
    EXPECT_EQ(std::u16string(value.GetText()), converts ? c.text : u"old");

    // A search for the text: found where it converts, refused otherwise.
    document->MoveRoot();
    EXPECT_EQ(document->Find(c.text.c_str(), xml::kSearchValue | xml::kSearchChildItem, xml::kSearchExact),
              converts ? 1 : 0);
    EXPECT_EQ(document->GetOut(), converts ? 0 : 1);
  }
}

TEST(HostTextConversion, TreeTextThatIsNotUTF8IsRefused) {
  const std::string bad[] = {
      "a\x80z",              // stray continuation byte
      "\xc0\xaf",            // overlong form
      "\xed\xa0\x80",        // encoded surrogate
      "\xf4\x90\x80\x80",    // above U+10FFFF
      "a\xe2\x82",           // cut short
      "\xff",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    CXWString out(u"kept");
    EXPECT_FALSE(xml::AssignUTF8(reinterpret_cast<const unsigned char*>(text.c_str()), out));
    EXPECT_EQ(std::u16string(out.GetText()), u"kept");
    WCHAR* wide = nullptr;
    size_t count = 0;
    EXPECT_EQ(xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(text.data()), text.size(), false,
                          &wide, &count),
              0);
    EXPECT_EQ(wide, nullptr);
    // Message texts alone are decoded leniently.
    EXPECT_EQ(xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true,
                          &wide, &count),
              1);
    EXPECT_NE(std::u16string(wide, count).find(u'\uFFFD'), std::u16string::npos);
    std::free(wide);
  }
}

// The stream hands out whole characters whatever the buffer size, and
// stops at a unit that does not convert after handing out what precedes it.
TEST(HostTextConversion, StreamedTextMatchesTheWholeConversion) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += i % 7 == 0 ? u"\U0001F600" : i % 3 ? u"ab" : u"\u00e9\u20ac";
  unsigned char* whole = nullptr;
  size_t whole_size = 0;
  ASSERT_EQ(xml::UTF16ToUTF8(text.data(), text.size(), xml::UTF16Order::kLittleEndian, true, SIZE_MAX, &whole,
                        &whole_size, nullptr),
            1);
  const std::string expected(reinterpret_cast<char*>(whole), whole_size);
  std::free(whole);
  for (int buffer_size : {4, 5, 7, 4096}) {
    xml::UTF16ToUTF8Stream stream(text.data(), text.size(), xml::UTF16Order::kLittleEndian);
    std::string streamed;
    unsigned char buffer[4096];
    int n;
    while ((n = stream.Read(buffer, buffer_size)) > 0) streamed.append(reinterpret_cast<char*>(buffer), n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(streamed, expected) << buffer_size;
  }

  struct Fault {
    std::u16string text;
    size_t index;
    bool is_nul;
  } faults[] = {
      {std::u16string(u"abc") + char16_t(0xDC00), 3, false},
      {std::u16string(u"ab") + char16_t(0xD800) + u"c", 2, false},
      {std::u16string(u"ab\0c", 4), 2, true},
      // Inside long runs of ASCII, which are copied many units at a time.
      {std::u16string(37, u'a') + char16_t(0xDFFF) + std::u16string(30, u'b'), 37, false},
      {std::u16string(37, u'a') + u'\0' + std::u16string(30, u'b'), 37, true},
  };
  for (const Fault& f : faults) {
    xml::UTF16ToUTF8Stream stream(f.text.data(), f.text.size(), xml::UTF16Order::kLittleEndian);
    unsigned char buffer[64];
    std::string before;
    int n;
    while ((n = stream.Read(buffer, sizeof buffer)) > 0) before.append(reinterpret_cast<char*>(buffer), n);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(before.size(), f.index);
    EXPECT_EQ(stream.Fault().index, f.index);
    EXPECT_EQ(stream.Fault().is_nul, f.is_nul);
  }
}

// UTF-8 of well-formed UTF-16 one character at a time, to check the
// conversions that take many units at once against.
std::string OneByOne(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned c = text[i];
    if (c >= 0xD800 && c < 0xDC00) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      out += {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
              char(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

std::string Streamed(const std::u16string& text, int buffer_size, int* last) {
  xml::UTF16ToUTF8Stream stream(text.data(), text.size(), xml::UTF16Order::kLittleEndian);
  std::string streamed;
  unsigned char buffer[4096];
  int n;
  while ((n = stream.Read(buffer, buffer_size)) > 0) streamed.append(reinterpret_cast<char*>(buffer), n);
  *last = n;
  return streamed;
}

// Runs of ASCII are converted many units at a time, and so are the other
// characters of the basic plane: each kind of character, alone or in a run,
// at every offset from the start of a text and followed by runs of every
// length, converts as one character at a time would, whole and streamed
// through buffers of several sizes (small ones end inside the bulk steps).
TEST(HostTextConversion, CharactersAtEveryOffsetOfTheBulkSteps) {
  const std::u16string kinds[] = {
      u"\u0080", u"\u00e9", u"\u07ff", u"\u0800", u"\u20ac", u"\uffff", u"\U0001F600",
      u"\u0416\u0436\u0416\u0436\u0416\u0436\u0416\u0436\u0416\u0436\u0416\u0436\u0416\u0436\u0416\u0436\u0416",
      u"\u00e9\u20ac\U00010000\u00e9z\u0800\U0010FFFF\u07ff"};
  for (const std::u16string& kind : kinds) {
    for (size_t offset = 0; offset <= 34; ++offset) {
      for (size_t tail : {0, 1, 7, 8, 9, 15, 16, 17, 33}) {
        const std::u16string text = std::u16string(offset, u'a') + kind + std::u16string(tail, u'b');
        SCOPED_TRACE(::testing::Message() << "offset " << offset << " tail " << tail << " size " << kind.size());
        const std::string expected = OneByOne(text);
        size_t size = 0;
        unsigned char* whole = xml::HostTextToUTF8(text.c_str(), text.size(), xml::kMaxTreeTextBytes, &size);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(whole), size), expected);
        std::free(whole);
        for (int buffer_size : {4, 5, 48, 49, 50, 4096}) {
          int last = 0;
          EXPECT_EQ(Streamed(text, buffer_size, &last), expected) << buffer_size;
          EXPECT_EQ(last, 0);
        }
      }
    }
  }
}

// A unit that does not convert stops the bulk steps wherever it sits in
// them: the stream hands out exactly what precedes it and reports where it
// is; the whole conversions refuse the text.
TEST(HostTextConversion, FaultsAtEveryOffsetOfTheBulkSteps) {
  const struct {
    std::u16string unit;
    bool is_nul;
  } faults[] = {{std::u16string(1, char16_t(0xD800)), false},
                {std::u16string(1, char16_t(0xDFFF)), false},
                {std::u16string(1, u'\0'), true},
                {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, false}};
  for (const auto& fault : faults) {
    for (size_t offset = 0; offset <= 34; ++offset) {
      for (const std::u16string& before : {std::u16string(u""), std::u16string(u"\u00e9\u20ac")}) {
        const std::u16string head = before + std::u16string(offset, u'a');
        const std::u16string text = head + fault.unit + std::u16string(20, u'b');
        SCOPED_TRACE(::testing::Message() << "offset " << offset << " after " << before.size());
        for (int buffer_size : {5, 49, 4096}) {
          int last = 0;
          EXPECT_EQ(Streamed(text, buffer_size, &last), OneByOne(head)) << buffer_size;
          EXPECT_EQ(last, -1);
        }
        xml::UTF16ToUTF8Stream stream(text.data(), text.size(), xml::UTF16Order::kLittleEndian);
        unsigned char buffer[4096];
        while (stream.Read(buffer, sizeof buffer) > 0) {
        }
        EXPECT_EQ(stream.Fault().index, head.size());
        EXPECT_EQ(stream.Fault().is_nul, fault.is_nul);
        unsigned char* whole = nullptr;
        size_t size = 0;
        EXPECT_EQ(xml::UTF16ToUTF8(text.data(), text.size(), xml::UTF16Order::kLittleEndian, true, SIZE_MAX,
                                   &whole, &size, nullptr),
                  0);
        // Host text may hold U+0000, never a lone surrogate.
        whole = xml::HostTextToUTF8(text.c_str(), text.size(), xml::kMaxTreeTextBytes, &size);
        EXPECT_EQ(whole != nullptr, fault.is_nul);
        if (whole != nullptr) {
          EXPECT_EQ(std::string(reinterpret_cast<char*>(whole), size),
                    OneByOne(head) + std::string(1, '\0') + std::string(20, 'b'));
        }
        std::free(whole);
      }
    }
  }
}

}  // namespace

namespace {

// A load converts the text piece by piece as the parser reads it: a long
// text whose pairs straddle the pieces loads exactly, and one with a unit
// that does not convert far into it leaves no document and only the
// message that says where.
TEST(HostTextConversion, LoadReadsLongTextsPieceByPiece) {
  std::u16string body;
  for (int i = 0; i < 20000; ++i) body += i % 5 == 0 ? u"\U0001F600" : u"x\u00e9";
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r>" + body + u"</r>"), 1);
  CXWString value;
  document->GetItemValueW(value);
  EXPECT_TRUE(std::u16string(value.GetText()) == body);

  CXMLDocNode* node = document->GetDocumentProxy()->DocNode();
  node->ClearMessages();
  const std::u16string bad = u"<r>" + body + char16_t(0xDC00) + u"</r>";
  EXPECT_EQ(document.Load(bad), 0);
  EXPECT_EQ(document->GetDocumentObject()->GetXmlDoc(), nullptr);
  const std::string expected = "\r\nInvalid UTF-16: unpaired surrogate 0xDC00 at character " +
                               std::to_string(3 + body.size()) + "\n";
  EXPECT_TRUE(std::u16string(node->GetMessages()) ==
              std::u16string(expected.begin(), expected.end()));
}

}  // namespace

namespace {

// Text built in UTF-16 goes straight into the result: a text far longer
// than the pieces it is written in, with characters of every length across
// their ends, comes out exactly, with or without its declaration.
TEST(HostTextConversion, TextBuiltInUTF16ComesOutExactly) {
  std::u16string body;
  for (int i = 0; i < 60000; ++i) body += i % 3 == 0 ? u"\U0001F600" : i % 3 == 1 ? u"\u20ac" : u"\u00e9a";
  OwnedDocument document;
  ASSERT_EQ(document.Load(u"<r a=\"&amp;\">" + body + u"</r>"), 1);
  OwnedError err;
  const std::u16string element = u"<r a=\"&amp;\">" + body + u"</r>\n";
  struct Case {
    int options;
    std::u16string expected;
  } cases[] = {
      {0, u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + element},
      {2, element},
  };
  for (const Case& c : cases) {
    CXString text;
    document->BuildString(text, c.options, 3, *err);
    EXPECT_TRUE(std::u16string(text.Data(), text.Length()) == c.expected) << c.options;
  }
  EXPECT_EQ(err->GetLevel(), kErrorLevelNone);
}

}  // namespace

// A walk reads one name after another into one string: whatever the string
// held before (same length or not, ASCII or not), it ends up holding exactly
// the new text, and a text that lies in the string's own block converts as
// it was.
TEST(HostTextConversion, TreeTextReplacesWhatTheStringHeld) {
  struct Case {
    const char16_t* held;
    const char* utf8;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"kind", "unit", u"unit"},          // same length: into the same block
      {u"kind", "id", u"id"},              // shorter
      {u"id", "record", u"record"},        // longer
      {u"kin\u00e9", "unit", u"unit"},     // the held text was not ASCII
      {u"kind", "un\xc3\xa9t", u"un\u00e9t"},  // same byte count, fewer units
      {u"kind", "un\xc3\xa9", u"un\u00e9"},    // same unit count, not ASCII
      {u"", "a", u"a"},
      {u"kind", "", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    CXWString out(c.held);
    EXPECT_TRUE(xml::AssignUTF8(reinterpret_cast<const unsigned char*>(c.utf8), out));
    EXPECT_EQ(std::u16string(out.GetText()), std::u16string(c.expected));
    EXPECT_EQ(out.GetLength(), static_cast<int>(std::u16string(c.expected).size()));
  }

  // Read as UTF-8, the first bytes of u"\u6261\u4100" are "ab": two units,
  // as the string holds, but lying in the very block they would go to.
  CXWString own(u"\u6261\u4100");
  EXPECT_TRUE(xml::AssignUTF8(reinterpret_cast<const unsigned char*>(own.GetText()), own));
  EXPECT_EQ(std::u16string(own.GetText()), u"ab");
}
