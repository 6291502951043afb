// Ampersands that start no reference are escaped before the library reads
// content as XML; well-formed references pass unchanged.
#include <gtest/gtest.h>
#include <libxml/globals.h>

#include <string>

#include "xml_content_text.h"

namespace {

TEST(ContentText, EscapesOnlyLoneAmpersands) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a & b", "a &amp; b"},
      {"&", "&amp;"},
      {"&amp; &lt; &#65; &#x41; &unknown; &p:n-1.x;", "&amp; &lt; &#65; &#x41; &unknown; &p:n-1.x;"},
      {"&;", "&amp;;"},
      {"&#;", "&amp;#;"},
      {"&#x;", "&amp;#x;"},
      {"&#12", "&amp;#12"},
      {"&#1a;", "&amp;#1a;"},
      {"&1a;", "&amp;1a;"},
      {"&a b;", "&amp;a b;"},
      {"&amp", "&amp;amp"},
      {"&\xC3\xA9t\xC3\xA9;", "&\xC3\xA9t\xC3\xA9;"},
      {"", ""},
  };
  for (const auto& c : cases) {
    int length = -1;
    xmlChar* out = EscapeLoneAmpersands(reinterpret_cast<const xmlChar*>(c.in), -1, &length);
    ASSERT_NE(out, nullptr) << c.in;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.out) << c.in;
    EXPECT_EQ(length, static_cast<int>(std::string(c.out).size()));
    xmlFree(out);
  }
  // A length stops the text, also inside a reference.
  xmlChar* cut = EscapeLoneAmpersands(reinterpret_cast<const xmlChar*>("x&amp;y"), 4, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cut)), "x&amp;am");
  xmlFree(cut);
  EXPECT_EQ(EscapeLoneAmpersands(nullptr, -1, nullptr), nullptr);
}

}  // namespace
