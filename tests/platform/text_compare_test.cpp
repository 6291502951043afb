/*
 * Checks CompareStringW: what each flag ignores, how lengths end the text, which arguments are
 * refused, and use from several threads at once. Answers are the CSTR_ values, with 0 kept for
 * failure.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core.h"
#include "platform/text.h"

namespace {

TEST(TextCompare, FlagsChooseWhatIsIgnored) {
  constexpr DWORD kCase = NORM_IGNORECASE, kAccents = NORM_IGNORENONSPACE;
  // Letters decide first, then accents, then case. Among accents the earliest difference counts:
  // "côte" sorts after "coté" because ô meets o before the final é is reached.
  const struct {
    const char16_t* a;
    const char16_t* b;
    DWORD flags;
    int expected;
  } kCases[] = {
      {u"abc", u"ABC", 0, CSTR_LESS_THAN},
      {u"abc", u"ABC", kCase, CSTR_EQUAL},
      {u"abc", u"ABC", kAccents, CSTR_LESS_THAN},
      {u"abc", u"ABC", kCase | kAccents, CSTR_EQUAL},
      {u"\u00E9lan", u"elan", 0, CSTR_GREATER_THAN},
      {u"\u00E9lan", u"elan", kCase, CSTR_GREATER_THAN},
      {u"\u00E9lan", u"elan", kAccents, CSTR_EQUAL},
      {u"\u00C9LAN", u"elan", kCase | kAccents, CSTR_EQUAL},
      {u"cote", u"c\u00F4te", 0, CSTR_LESS_THAN},
      {u"cote", u"c\u00F4te", kAccents, CSTR_EQUAL},
      {u"c\u00F4te", u"cot\u00E9", 0, CSTR_GREATER_THAN},
      {u"e\u0301", u"\u00E9", 0, CSTR_EQUAL},  // decomposed and precomposed
      {u"a", u"b", kCase | kAccents, CSTR_LESS_THAN},
      {u"\u00E9t\u00E9", u"etre", 0, CSTR_LESS_THAN},  // letters before accents
      {u"", u"a", 0, CSTR_LESS_THAN},
      {u"a.b", u"ab", NORM_IGNORESYMBOLS, CSTR_EQUAL},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " case " << (&c - kCases));
    EXPECT_EQ(CompareStringW(0, c.flags, c.a, -1, c.b, -1), c.expected);
    // CSTR_LESS_THAN, CSTR_EQUAL and CSTR_GREATER_THAN are 1, 2 and 3, so swapping the texts must
    // turn 1 into 3 and leave 2 alone.
    EXPECT_EQ(CompareStringW(0, c.flags, c.b, -1, c.a, -1), 4 - c.expected);
  }
}

TEST(TextCompare, LengthsAndLocales) {
  // The fourth letters differ but lie beyond the given lengths.
  EXPECT_EQ(CompareStringW(0, 0, u"abcX", 3, u"abcY", 3), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(0, 0, u"ab", 5, u"ab", -1), CSTR_EQUAL);  // ends at the terminator
  EXPECT_EQ(CompareStringW(0, 0, u"abc", 2, u"abd", -1), CSTR_LESS_THAN);
  // German and root collations sort like the default on plain letters.
  for (LCID lcid : {0x0409u, 0x040Cu, 0x0407u, 0x0411u, LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT})
    EXPECT_EQ(CompareStringW(lcid, NORM_IGNORECASE, u"Zebra", -1, u"apple", -1), CSTR_GREATER_THAN) << lcid;
}

TEST(TextCompare, BadArgumentsFail) {
  SetLastError(0);
  EXPECT_EQ(CompareStringW(0, 0x10000, u"a", -1, u"a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  SetLastError(0);
  EXPECT_EQ(CompareStringW(0, 0, nullptr, -1, u"a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  // Of the negative lengths, -1 means up to the terminator; -2 is refused.
  EXPECT_EQ(CompareStringW(0, 0, u"a", -2, u"a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(TextCompare, CollatorsServeManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element and the counts are read after the joins, so no lock is
  // needed.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 500; ++i) {
        // Walks through the four combinations of the case and accent flags, starting at a
        // different one in neighbouring threads. With t = 3 and i = 2, 5 % 4 is 1, NORM_IGNORECASE
        // alone, so the texts are equal.
        DWORD flags = (t + i) % 4;
        int expected = flags & NORM_IGNORECASE ? CSTR_EQUAL : CSTR_LESS_THAN;
        // The locale alternates between 0x0409 and 0x040C, so threads ask for different locales
        // and flags at the same time.
        if (CompareStringW(0x0409 + (i % 2) * 3, flags, u"abc", -1, u"ABC", -1) != expected) ++failures[t];
      }
    });
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
