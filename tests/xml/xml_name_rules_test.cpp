// The rule for XML names: the sanitiser that the node and document objects
// apply, and the check that the script functions make before creating or
// renaming a node.
#include <gtest/gtest.h>

#include <string>

#include "framework/wide_string.h"
#include "text/xml_name.h"

namespace {

TEST(XMLNameRules, SanitizerReplacesWhatMayNotStandAtItsPlace) {
  struct Case {
    std::u16string name;
    std::u16string sanitized;
  } cases[] = {
      {u"", u""},
      {u"1a", u"_a"},
      {u"p:x", u"p_x"},
      {u"a b", u"a_b"},
      {u"-a-b", u"_a-b"},
      {u".a.1", u"_a.1"},
      {u"\u00e9t\u00e9_x", u"\u00e9t\u00e9_x"},
      {u"a\u0080b\u00bfc", u"a_b_c"},
      {u"a\u00d7\u00f7\u00c0", u"a__\u00c0"},
      {u"_9", u"_9"},
  };
  for (const Case& c : cases) {
    CXWString out;
    const WCHAR* text = SanitizeXMLName(c.name.c_str(), out);
    EXPECT_EQ(std::u16string(text ? text : u""), c.sanitized);
  }
}

TEST(XMLNameRules, CheckAcceptsColonsAnywhereAndRefusesTheRest) {
  for (const char16_t* good : {u"a", u":x", u"p:x", u"x:", u"a-1.b_c", u"\u00e9l\u00e9ment"})
    EXPECT_TRUE(CheckXMLName(good)) << std::string(good, good + 1);
  for (const char16_t* bad : {u"", u"1a", u"a b", u"a\tb", u"a<b", u"a&b", u"a'b", u"a\"b",
                              u"a\\b", u"-a", u"a\u00b7"})
    EXPECT_FALSE(CheckXMLName(bad));
  EXPECT_FALSE(CheckXMLName(nullptr));
}

}  // namespace
