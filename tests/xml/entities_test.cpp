// Entity decoding and encoding of texts.
#include "text/entities.h"

#include <gtest/gtest.h>

#include <string>

#include "support/xml_test_support.h"

namespace {

std::u16string Text(const CXString& s) { return std::u16string(s.Data() ? s.Data() : u"", s.Length()); }

struct Case {
  const char16_t* in;
  const char16_t* out;
};

TEST(Entities, DecodeFollowsTheTableOrder) {
  EnsureProcessStringHeap();
  const Case cases[] = {
      {u"a &apos;b&apos; &quot;c&quot; &lt;d&gt;", u"a 'b' \"c\" <d>"},
      {u"&#39;&#34;&#62;", u"'\">"},
      // An encoded entity is decoded once only.
      {u"&amp;lt;", u"&lt;"},
      {u"&amp;amp;", u"&amp;"},
      // The two odd forms of the table.
      {u"&#38;#60;", u"<"},
      {u"&#38;38;", u"&"},
      // Not in the table: plain references for "<" and "&".
      {u"&#60; &#38;", u"&#60; &#38;"},
      // The odd form "&#38;38;" decodes to "&"; the "&#60;" that this "&" makes
      // with the text after it stays as it is, like any plain reference.
      {u"&#38;38;#60;", u"&#60;"},
      {u"&LT; &amp", u"&LT; &amp"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    CXString result(u"old");
    EXPECT_EQ(DecodeEntities(c.in, &result), 1);
    EXPECT_EQ(Text(result), c.out) << std::string(c.in, c.in + std::char_traits<char16_t>::length(c.in));
  }
  CXString result(u"old");
  EXPECT_EQ(DecodeEntities(nullptr, &result), 1);
  EXPECT_TRUE(result.IsNull());
}

TEST(Entities, EncodeDoesNotEncodeItsOwnEntities) {
  EnsureProcessStringHeap();
  const Case cases[] = {
      {u"a<b & c>d", u"a&lt;b &amp; c&gt;d"},
      {u"'\"", u"&apos;&quot;"},
      {u"&lt;", u"&amp;lt;"},
      {u"plain", u"plain"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    CXString result;
    EXPECT_EQ(EncodeEntities(c.in, &result), 1);
    EXPECT_EQ(Text(result), c.out);
  }
  CXString result(u"old");
  EXPECT_EQ(EncodeEntities(nullptr, &result), 1);
  EXPECT_TRUE(result.IsNull());
}

}  // namespace
