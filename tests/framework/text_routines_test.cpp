/*
 * Checks the bounded text helpers on small literal buffers: copying and appending within a size
 * that includes the terminator, counting, case-blind searching and upper-casing. The last test
 * covers the allocating helpers, whose non-null results are given back through FreeMemory. No
 * state is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "framework/text_routines.h"
#include "support/text_support.h"

TEST(TextRoutines, CopyTextBounded) {
  const struct {
    const char16_t* source;
    int source_max;
    int size;
    int answer;
    const char16_t* result;
  } cases[] = {
      {u"hello", -1, 3, 2, u"he"},
      {u"hello", -1, 6, 5, u"hello"},
      {u"hello", -1, 10, 5, u"hello"},
      {u"hello", 3, 10, 3, u"hel"},
      {u"hello", 0, 10, 0, u""},
      {u"hello", -4, 10, 0, u""},
      {u"hello", -1, 1, 0, u""},
      {nullptr, -1, 4, 0, u""},
  };
  for (const auto& c : cases) {
    char16_t buf[10];
    // The '#' fill leaves no zero in the buffer, so Text(buf) matches only if the call wrote its
    // own terminator.
    for (auto& u : buf) u = u'#';
    EXPECT_EQ(CopyTextBounded(buf, c.size, c.source, c.source_max), c.answer);
    EXPECT_EQ(Text(buf), c.result);
  }
  char16_t buf[2] = {u'#', u'#'};
  // A size of 0 has no room even for the terminator, so the buffer must stay untouched.
  EXPECT_EQ(CopyTextBounded(buf, 0, u"hello", -1), 0);
  EXPECT_EQ(buf[0], u'#');
}

TEST(TextRoutines, AppendTextBoundedUsesTheRoomLeft) {
  char16_t buf[8] = u"abc";
  // Of the seven units offered four fit: 3 present + 4 + the terminator = 8.
  EXPECT_EQ(AppendTextBounded(buf, 8, u"defghij", -1), 4);
  EXPECT_EQ(Text(buf), u"abcdefg");
  EXPECT_EQ(AppendTextBounded(buf, 8, u"x", -1), 0);
  EXPECT_EQ(Text(buf), u"abcdefg");
  // No terminator within the size: nothing is written.
  char16_t full[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(AppendTextBounded(full, 3, u"x", -1), 0);
  EXPECT_EQ(full[2], u'c');
}

TEST(TextRoutines, CountFindAndUpper) {
  EXPECT_EQ(CountChars(u"hello", 3), 3);
  EXPECT_EQ(CountChars(u"hi", 10), 2);
  EXPECT_EQ(CountChars(u"hi", -1), 0);
  EXPECT_EQ(CountChars(nullptr, 5), 0);

  const char16_t* text = u"Caf\u00E9 CR\u00C8ME";
  EXPECT_EQ(FindTextNoCase(text, u"cr\u00E8me"), text + 5);
  EXPECT_EQ(FindTextNoCase(text, u"\u00C9"), text + 3);
  EXPECT_EQ(FindTextNoCase(text, u"tea"), nullptr);
  EXPECT_EQ(FindTextNoCase(u"ab", u"abc"), nullptr);

  char16_t upper[] = u"cr\u00E8me br\u00FBl\u00E9e";
  MakeUpperText(upper);
  EXPECT_EQ(Text(upper), u"CR\u00C8ME BR\u00DBL\u00C9E");
  MakeUpperText(nullptr);
}

TEST(TextRoutines, Allocations) {
  WCHAR* d = DuplicateText(u"abc");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(d), u"abc");
  FreeMemory(d);
  EXPECT_EQ(DuplicateText(nullptr), nullptr);

  d = DuplicateTextN(5, u"ab");
  ASSERT_NE(d, nullptr);
  // "ab" fills units 0 and 1; the rest of the requested five and the terminator must be zero.
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(d[i], 0) << i;
  EXPECT_EQ(Text(d), u"ab");
  FreeMemory(d);
  d = DuplicateTextN(2, u"abcdef");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(d), u"ab");
  FreeMemory(d);
  EXPECT_EQ(DuplicateTextN(-1, u"ab"), nullptr);

  d = AllocText(3);
  ASSERT_NE(d, nullptr);
  // The count leaves out the terminator, so index 3 must be writable.
  d[3] = 0;
  FreeMemory(d);
  EXPECT_EQ(AllocText(-1), nullptr);
  FreeMemory(nullptr);
}
