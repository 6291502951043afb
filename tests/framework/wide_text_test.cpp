/*
 * Pins down how the wide-text helpers treat null, empty, truncated and unmatched input. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "framework/wide_text.h"
#include "support/text_support.h"

TEST(WideText, LengthAndCompareTreatNullAsEmpty) {
  EXPECT_EQ(WideLength(nullptr), 0u);
  EXPECT_EQ(WideLength(u""), 0u);
  EXPECT_EQ(WideLength(u"abc"), 3u);
  // The bound caps the count at 2 although a third unit follows; with 10, the terminator ends it
  // first.
  EXPECT_EQ(WideLengthBounded(u"abc", 2), 2u);
  EXPECT_EQ(WideLengthBounded(u"abc", 10), 3u);
  EXPECT_EQ(WideCompare(nullptr, u""), 0);
  EXPECT_TRUE(WideEqual(nullptr, u""));
  EXPECT_LT(WideCompare(u"ab", u"abc"), 0);
  EXPECT_GT(WideCompare(u"b", u"abc"), 0);
  // Units compare unsigned: U+FFFF is above 'a'.
  EXPECT_GT(WideCompare(u"\uFFFF", u"a"), 0);
  EXPECT_EQ(WideCompareN(u"abX", u"abY", 2), 0);
  EXPECT_LT(WideCompareN(u"abX", u"abY", 3), 0);
}

TEST(WideText, CopyIsBoundedAndTerminates) {
  char16_t buf[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(WideCopy(buf, 4, u"hello"), 3u);
  EXPECT_EQ(Text(buf), u"hel");
  EXPECT_EQ(WideCopy(buf, 1, u"hello"), 0u);
  EXPECT_EQ(buf[0], 0);
  // The one-unit copy above left 0 here, so a visible unit is put back first: a size of 0 has no
  // room even for a terminator, and the buffer must stay untouched.
  buf[0] = u'q';
  EXPECT_EQ(WideCopy(buf, 0, u"hello"), 0u);
  EXPECT_EQ(buf[0], u'q');
  EXPECT_EQ(WideCopy(buf, 4, nullptr), 0u);
  EXPECT_EQ(buf[0], 0);
}

TEST(WideText, FindCharAndText) {
  const char16_t* s = u"banana";
  EXPECT_EQ(WideFindChar(s, u'n'), s + 2);
  EXPECT_EQ(WideFindChar(s, u'z'), nullptr);
  // Unlike strchr, a search for 0 does not give the terminator's address.
  EXPECT_EQ(WideFindChar(s, 0), nullptr);
  EXPECT_EQ(WideFindChar(static_cast<const char16_t*>(nullptr), u'a'), nullptr);
  EXPECT_EQ(WideFindText(s, u"ana"), s + 1);
  EXPECT_EQ(WideFindText(s, u"nab"), nullptr);
  EXPECT_EQ(WideFindText(s, u""), s);
  EXPECT_EQ(WideFindText(u"an", u"ana"), nullptr);
}

TEST(WideText, FromAsciiWidensBytes) {
  char16_t buf[8];
  // Byte E9 becomes unit U+00E9 directly, with no UTF-8 decoding; contrast U16 below, where the
  // two bytes C3 89 make the single unit U+00C9.
  EXPECT_EQ(WideFromAscii(buf, 8, "a\xE9z"), 3u);
  EXPECT_EQ(Text(buf), u"a\u00E9z");
  EXPECT_EQ(WideFromAscii(buf, 3, "abcdef"), 2u);
  EXPECT_EQ(Text(buf), u"ab");
  EXPECT_EQ(U16("\xC3\x89lan"), u"\u00C9lan");
  EXPECT_EQ(U8(u"\u00C9lan"), "\xC3\x89lan");
}
