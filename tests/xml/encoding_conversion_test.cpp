// Conversions between UTF-8 and other encodings, and between wide text and
// the host code page.
#include "text/encoding_conversion.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/host_ansi.h"
#include "support/xml_test_support.h"

namespace {

// A libxml2 document, with a declared encoding or none.
struct Doc {
  // Without an encoding name, doc->encoding stays null, which is how the tests get a document that
  // declares nothing.
  explicit Doc(const char* encoding = nullptr) {
    doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // The name has to be a libxml2 copy, because xmlFreeDoc frees doc->encoding along with the
    // document; a string literal stored here would be freed too.
    if (encoding != nullptr) doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(encoding));
  }
  ~Doc() { xmlFreeDoc(doc); }
  xmlDocPtr doc;
};

// A conversion's answer: ok, bytes and the zero bytes after them.
struct Answer {
  int ok = 0;
  bool null = true;
  // Starts at -1, a value no test expects, so a conversion that leaves the count unwritten shows
  // up as a mismatch.
  int count = -1;
  std::string bytes;
  std::string after;  // the terminator bytes
};

// Runs one encoding call and copies the result into an Answer, so the caller has nothing to free.
// The text goes in as a C string, so it ends at its first zero byte.
Answer Encode(xmlDocPtr doc, const char* encoding, const std::string& text) {
  Answer a;
  // A non-null dummy: a null pointer afterwards can only have been written by the conversion
  // itself.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  a.ok = EncodeFromUTF8(doc, &out, &a.count, encoding, text.c_str());
  a.null = out == nullptr;
  if (out != nullptr) {
    a.bytes = Bytes(out, a.count);
    // Reads two bytes past the count, so the buffer must hold count + 2 bytes. A UTF-16 reader
    // needs both zeros to see the end.
    a.after = Bytes(out + a.count, 2);
    std::free(out);
  }
  return a;
}

// Counterpart of Encode for bytes to UTF-8. The length is passed separately because UTF-16 input
// contains zero bytes, and one terminating zero is enough for UTF-8 output.
Answer Decode(xmlDocPtr doc, const char* encoding, const std::string& bytes) {
  Answer a;
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  a.ok = DecodeToUTF8(doc, &out, &a.count, encoding, bytes.data(), static_cast<int>(bytes.size()));
  a.null = out == nullptr;
  if (out != nullptr) {
    a.bytes = Bytes(out, a.count);
    a.after = Bytes(out + a.count, 1);
    std::free(out);
  }
  return a;
}

// UTF-16LE bytes of units.
std::string LE(std::initializer_list<uint16_t> units) {
  std::string s;
  for (uint16_t u : units) {
    // Low byte first: 0xD83D is stored as 3D D8.
    s += static_cast<char>(u & 0xFF);
    s += static_cast<char>(u >> 8);
  }
  return s;
}

// The explicit length is needed: built from the literal alone, the string would stop at the first
// zero and be empty.
const std::string kTwoZeros("\0\0", 2);
const std::string kOneZero("\0", 1);

// A character the target lacks becomes one decimal reference to its code point: U+1F600 gives
// &#128512;, not two surrogate references. The same character in UTF-16LE is the pair D83D DE00.
TEST(EncodeFromUTF8, EncodesAndReferencesWhatTheEncodingCannotHold) {
  Doc plain, latin1("ISO-8859-1");
  struct Case {
    xmlDocPtr doc;
    const char* encoding;
    std::string text;
    std::string expected;
  } cases[] = {
      {plain.doc, "ISO-8859-1", "A\xC4\x80" "B\xF0\x9F\x98\x80" "C\xC3\xA9", "A&#256;B&#128512;C\xE9"},
      {plain.doc, "ASCII", "caf\xC3\xA9", "caf&#233;"},
      {plain.doc, "UTF-16LE", "Ab\xC3\xA9\xF0\x9F\x98\x80", LE({'A', 'b', 0xE9, 0xD83D, 0xDE00})},
      {plain.doc, "ISO-8859-2", "\xC4\x85\xE2\x82\xAC", "\xB1&#8364;"},
      // The declared encoding stands in for a missing name.
      {latin1.doc, nullptr, "\xC3\xA9", "\xE9"},
      // No encoding at all, or UTF-8: the text as it is.
      {plain.doc, nullptr, "\xC3\xA9\xFF", "\xC3\xA9\xFF"},
      {latin1.doc, "utf-8", "\xC3\xA9", "\xC3\xA9"},
      {plain.doc, "ISO-8859-1", "", ""},
  };
  for (const Case& c : cases) {
    Answer a = Encode(c.doc, c.encoding, c.text);
    EXPECT_EQ(a.ok, 1) << c.text;
    EXPECT_EQ(a.bytes, c.expected) << c.text;
    EXPECT_EQ(a.count, static_cast<int>(c.expected.size()));
    // Also holds for the empty text, which must give a real buffer with two zeros and count 0, not
    // a null pointer.
    EXPECT_EQ(a.after, kTwoZeros);
  }
  // n ASCII characters give 2n bytes in UTF-16LE.
  Answer a = Encode(plain.doc, "UTF-16LE", "hello");
  // Five characters give ten bytes; the two terminating zeros are not counted.
  EXPECT_EQ(a.count, 10);
}

// A failure gives 0, a null buffer and count 0. The valid "A" in front of a fault is not handed
// out as a partial result.
TEST(EncodeFromUTF8, FailsOnBadTextOrEncoding) {
  Doc plain;
  struct Case {
    const char* encoding;
    std::string text;
  } cases[] = {
      {"ISO-8859-1", "A\xC3"},          // cut inside a character
      {"UTF-16LE", "AB\xE2\x82"},
      {"ISO-8859-2", "A\xC3"},
      {"ISO-8859-1", "A\xFF" "B"},      // not UTF-8
      {"UTF-16LE", "A\x80"},
      {"NO-SUCH-ENCODING", "A"},
  };
  for (const Case& c : cases) {
    Answer a = Encode(plain.doc, c.encoding, c.text);
    EXPECT_EQ(a.ok, 0) << c.encoding << " " << c.text;
    EXPECT_TRUE(a.null);
    EXPECT_EQ(a.count, 0);
  }
  EXPECT_TRUE(Encode(nullptr, "ISO-8859-1", "A").null);
  int count = 5;
  // With nowhere to put the buffer the call fails, yet the count is still reset from 5 to 0.
  EXPECT_EQ(EncodeFromUTF8(plain.doc, nullptr, &count, "ISO-8859-1", "A"), 0);
  EXPECT_EQ(count, 0);
}

TEST(EncodeFromUTF8, LongTextsCrossingPieces) {
  Doc plain;
  std::string text, expected;
  // Each round adds characters of 1, 2, 3 and 4 bytes: 10 bytes in and 18 out, as the references
  // take 7 and 9. In total 500,000 bytes grow to 900,000, so a buffer sized from the input would
  // be too small.
  for (int i = 0; i < 50000; ++i) {
    text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    expected += "a\xE9&#8364;&#128512;";
  }
  Answer a = Encode(plain.doc, "ISO-8859-1", text);
  ASSERT_EQ(a.ok, 1);
  // Compared as a plain condition so that a mismatch does not print both long strings.
  EXPECT_TRUE(a.bytes == expected);
}

TEST(DecodeToUTF8, DecodesEveryByte) {
  Doc plain, latin1("ISO-8859-1");
  struct Case {
    xmlDocPtr doc;
    const char* encoding;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {plain.doc, "ISO-8859-1", "A\xE9", "A\xC3\xA9"},
      {plain.doc, "ISO-8859-2", "\xB1", "\xC4\x85"},
      {plain.doc, "UTF-16LE", LE({'A', 0xE9, 0x20AC, 0xD83D, 0xDE00}),
       "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {plain.doc, "UTF-16BE", std::string("\0A\x20\xAC", 4), "A\xE2\x82\xAC"},
      {plain.doc, "SHIFT_JIS", "\x82\xA0", "\xE3\x81\x82"},
      {latin1.doc, nullptr, "\xE9", "\xC3\xA9"},
      // No encoding at all, or UTF-8: the bytes as they are.
      {plain.doc, nullptr, "\xE9\xFF", "\xE9\xFF"},
      {plain.doc, "UTF-8", "\xC3", "\xC3"},
      {plain.doc, "ISO-8859-1", "", ""},
  };
  for (const Case& c : cases) {
    Answer a = Decode(c.doc, c.encoding, c.bytes);
    EXPECT_EQ(a.ok, 1) << (c.encoding ? c.encoding : "(declared)");
    EXPECT_EQ(a.bytes, c.expected) << (c.encoding ? c.encoding : "(declared)");
    EXPECT_EQ(a.count, static_cast<int>(c.expected.size()));
    EXPECT_EQ(a.after, kOneZero);
  }
}

// The counterpart for decoding: input with a good start and a bad or missing rest is refused
// whole.
TEST(DecodeToUTF8, InputThatStopsShortFails) {
  Doc plain;
  struct Case {
    const char* encoding;
    std::string bytes;
  } cases[] = {
      {"UTF-16LE", LE({'A'}) + "B"},                 // odd last byte
      {"UTF-16LE", LE({'A', 0xD83D})},               // high surrogate at the end
      {"UTF-16LE", LE({'A', 0xD83D, 'B'})},          // high surrogate without low
      {"SHIFT_JIS", "A\x82"},                        // lead byte at the end
      {"ISO-8859-6", "A\xA1"},                       // a byte the encoding leaves out
      {"UTF-16BE", std::string("\0A\0", 3)},
      {"NO-SUCH-ENCODING", "A"},
  };
  for (const Case& c : cases) {
    Answer a = Decode(plain.doc, c.encoding, c.bytes);
    EXPECT_EQ(a.ok, 0) << c.encoding;
    EXPECT_TRUE(a.null) << c.encoding;
    EXPECT_EQ(a.count, 0);
  }
  unsigned char* out = nullptr;
  int count = 3;
  // A negative length is refused, and the count goes from 3 to 0.
  EXPECT_EQ(DecodeToUTF8(plain.doc, &out, &count, "ISO-8859-1", "A", -1), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Decode(nullptr, "ISO-8859-1", "A").null);
}

// The direct UTF-16LE path against libxml2's own routine, on the same input.
TEST(DecodeToUTF8, DirectUTF16PathMatchesTheHandler) {
  xmlCharEncodingHandlerPtr handler = xmlGetCharEncodingHandler(XML_CHAR_ENCODING_UTF16LE);
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(DecodesAsUTF16LE(handler));
  xmlCharEncodingHandlerPtr other = xmlFindCharEncodingHandler("UTF-16BE");
  EXPECT_FALSE(DecodesAsUTF16LE(other));
  // A handler looked up by name may be one the caller has to release.
  xmlCharEncCloseFunc(other);

  // The checks at the end of this test pick inputs by index (2, 3, 5 and 6), so new entries belong
  // at the end. The second entry holds the values on either side of each change in UTF-8 length,
  // such as 0x7F and 0x80.
  std::vector<std::string> inputs = {
      "",
      LE({'A', 0, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}),
      LE({0xD83D, 0xDE00, 0xDBFF, 0xDFFF, 0xD800, 0xDC00}),  // pairs
      LE({'A', 0xDC00, 'B'}),                                // low surrogate alone
      LE({0xDFFF}),
      LE({'A', 0xD83D}),                                     // high at the end
      LE({0xD83D, 0xD83D, 0xDE00}),                          // high then a pair
      LE({0xD83D, 'x'}),
      LE({'A'}) + "B",
  };
  // Long inputs whose surrogate pairs straddle the pieces the handler path
  // reads, with and without a fault at the end.
  std::string longText;
  // Three rounds make 8 bytes, with the pair at bytes 2 to 5, so a cut 4 bytes into such a group
  // splits a pair.
  for (int i = 0; i < 70000; ++i) longText += i % 3 == 1 ? LE({0xD83D, 0xDE00}) : LE({0x20AC});
  inputs.push_back(longText);
  inputs.push_back(longText + LE({0xD800}));
  // Dropping the first byte shifts the units to 0x3D20, 0x00D8, 0xACDE and 0xAC20. None is a
  // surrogate, so the odd last byte is the only fault.
  inputs.push_back(longText.substr(1));

  for (size_t i = 0; i < inputs.size(); ++i) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(inputs[i].data());
    unsigned char* viaHandler = nullptr;
    unsigned char* direct = nullptr;
    int handlerCount = -1, directCount = -1;
    int handlerOk = DecodeWithHandler(handler, bytes, inputs[i].size(), &viaHandler, &handlerCount);
    int directOk = DecodeUTF16LEDirect(bytes, inputs[i].size(), &direct, &directCount);
    EXPECT_EQ(handlerOk, directOk) << "input " << i;
    EXPECT_EQ(handlerCount, directCount) << "input " << i;
    EXPECT_EQ(viaHandler == nullptr, direct == nullptr) << "input " << i;
    if (viaHandler != nullptr && direct != nullptr) {
      // The extra byte takes in the terminating zero, so even the empty input has something to
      // compare.
      EXPECT_EQ(std::memcmp(viaHandler, direct, static_cast<size_t>(directCount) + 1), 0)
          << "input " << i;
    }
    std::free(viaHandler);
    std::free(direct);
  }

  // What both answer for the cases that matter.
  Doc plain;
  EXPECT_EQ(Decode(plain.doc, "UTF-16LE", inputs[2]).bytes,
            "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xF0\x90\x80\x80");
  // A low surrogate alone is not refused: 0xDC00 is written as the three bytes ED B0 80. The
  // literal is split because B would otherwise be read as part of the hex escape.
  EXPECT_EQ(Decode(plain.doc, "UTF-16LE", inputs[3]).bytes, "A\xED\xB0\x80" "B");
  EXPECT_EQ(Decode(plain.doc, "UTF-16LE", inputs[5]).ok, 0);
  // A high surrogate must be followed directly by a low one; the valid pair after the first unit
  // does not rescue the input.
  EXPECT_EQ(Decode(plain.doc, "UTF-16LE", inputs[6]).ok, 0);
}

TEST(DuplicateBytesWideZ, CopiesWithTwoZeroBytes) {
  unsigned char* copy = DuplicateBytesWideZ("ab", 2);
  ASSERT_NE(copy, nullptr);
  // The literal supplies only one zero after "ab", and the length of 2 leaves it out, so both
  // zeros must come from the function.
  EXPECT_EQ(Bytes(copy, 4), std::string("ab\0\0", 4));
  std::free(copy);
  EXPECT_EQ(DuplicateBytesWideZ(nullptr, 2), nullptr);
  EXPECT_EQ(DuplicateBytesWideZ("ab", -1), nullptr);
}

TEST(HostCodePage, WholeTextsBothWays) {
  char* ansi = nullptr;
  ASSERT_EQ(ConvertWideToHostAnsiZ(&ansi, u"caf\u00e9 \u20ac"), 1);
  // The expected bytes are those of Windows-1252, where the euro sign is 0x80; in ISO-8859-1 it
  // has no byte.
  EXPECT_STREQ(ansi, "caf\xE9 \x80");
  std::free(ansi);

  WCHAR* wide = nullptr;
  ASSERT_EQ(ConvertHostAnsiToWideZ(&wide, "caf\xE9 \x80", 0), 1);
  EXPECT_EQ(std::u16string(wide), u"caf\u00e9 \u20ac");
  std::free(wide);

  // Non-null dummies again, here and for wide below: a null source must fail and also clear the
  // caller's pointer.
  ansi = reinterpret_cast<char*>(1);
  EXPECT_EQ(ConvertWideToHostAnsiZ(&ansi, nullptr), 0);
  EXPECT_EQ(ansi, nullptr);
  wide = reinterpret_cast<WCHAR*>(1);
  EXPECT_EQ(ConvertHostAnsiToWideZ(&wide, nullptr, 0), 0);
  EXPECT_EQ(wide, nullptr);
}

}  // namespace
