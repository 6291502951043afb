/*
 * Pins the answers of the text comparisons and of TransformText, mostly through tables of modes,
 * texts and expected results. In modes 0 to 7, bit 1 folds case, bit 2 removes accents and bit 4
 * skips punctuation and spaces. CompareFolded answers 1, 2 or 3 for less, equal or greater, while
 * the CompareText functions answer -1, 0 or 1. Two tests install a changed host locale record and
 * put the built-in one back at the end, because that setting outlives the test.
 */
#include <gtest/gtest.h>

#include "framework/host_locale.h"
#include "framework/locale_record.h"
#include "framework/text_compare.h"
#include "support/text_support.h"

TEST(CompareFolded, ModesTable) {
  const struct {
    DWORD mode;
    const char* a;
    // Only -1 means "up to the terminator". Another negative length counts as no text, which is
    // why "abc" at -5 equals "x" at 0.
    int length_a;
    const char* b;
    int length_b;
    // Order follows the folded unit values. In mode 2 "Élan" becomes "Elan", and 'E' (0x45) is
    // below 'e' (0x65), so the answer is 1.
    int expected;
  } cases[] = {
      // exact: units compared as they are
      {0, "abc", -1, "abc", -1, 2},
      {0, "abc", -1, "ABC", -1, 3},
      {0, "ABC", -1, "abc", -1, 1},
      {0, "ab", -1, "abc", -1, 1},
      {0, "abc", -1, "ab", -1, 3},
      {0, "", -1, "", -1, 2},
      // case
      {1, "abc", -1, "ABC", -1, 2},
      {1, "\xC3\xA9", -1, "\xC3\x89", -1, 2},   // é É
      {1, "\xC3\xBF", -1, "\xC2\x9F", -1, 2},   // ÿ and unit 0x9F (Ÿ)
      {1, "\xC3\x89lan", -1, "elan", -1, 3},    // 0xC9 against 0x45
      {1, "\xC3\x9F", -1, "SS", -1, 3},         // ß has no upper case here
      // accents
      {2, "\xC3\x89lan", -1, "Elan", -1, 2},
      {2, "\xC3\x89lan", -1, "elan", -1, 1},
      {2, "\xC3\x86", -1, "AE", -1, 3},         // Æ keeps its value
      // case of unaccented
      {3, "\xC3\x89lan", -1, "elan", -1, 2},
      {3, "\xC2\x8A", -1, "s", -1, 2},          // unit 0x8A (Š)
      // punctuation skipped
      {4, "a-b", -1, "ab", -1, 2},
      {4, "ab", -1, "ab-", -1, 1},              // a unit left over decides
      {4, "ab-", -1, "ab", -1, 3},
      {4, "a b", -1, "A B", -1, 3},
      {5, "a b", -1, "A-B", -1, 2},
      {6, "(\xC3\xA9t\xC3\xA9)", -1, "ete", -1, 3},  // the left-over ')' decides
      {7, "\xC3\x80-propos!", -1, "APROPOS", -1, 3},
      {7, "\xC3\x80-propos", -1, "APROPOS", -1, 2},
      // lengths
      {0, "abX", 2, "abY", 2, 2},
      {0, "abX", 3, "abY", 3, 1},
      {0, "abc", 0, "", -1, 2},
      {0, "abc", 0, "x", -1, 1},
      {0, "abc", -5, "x", 0, 2},
      {0, "abc", -1, "abd", 2, 3},
      // modes above 7 compare no unit
      {8, "abc", -1, "abd", -1, 3},
      {8, "", -1, "x", -1, 1},
      {8, "", -1, "", -1, 2},
  };
  for (const auto& c : cases) {
    // The table is written in UTF-8, so "\xC2\x9F" reaches the comparison as the single unit 0x9F.
    std::u16string a = U16(c.a), b = U16(c.b);
    EXPECT_EQ(CompareFolded(c.mode, a.c_str(), c.length_a, b.c_str(), c.length_b), c.expected)
        << "mode " << c.mode << " " << c.a << " / " << c.b;
  }
}

TEST(CompareFolded, UnitsAbove255FoldAsThemselves) {
  // U+0101 (a with macron) and U+2013 (en dash) are not looked up in the tables.
  EXPECT_EQ(CompareFolded(7, u"\u0101", -1, u"a", -1), 3);
  // These two differ only in case, yet stay unequal: 0x101 is compared with 0x100 as it stands.
  EXPECT_EQ(CompareFolded(1, u"\u0101", -1, u"\u0100", -1), 3);
  EXPECT_EQ(CompareFolded(4, u"a\u2013b", -1, u"ab", -1), 3);
  EXPECT_EQ(CompareFolded(0, u"\u0101", -1, u"\u0101", -1), 2);
  EXPECT_EQ(CompareFolded(0, nullptr, -1, u"", -1), 2);
}

TEST(CompareFolded, UsesBuiltinTablesWhateverTheHostLocale) {
  LocaleRecord odd = *BuiltinLocaleRecord();
  static const WORD kZeros[256] = {};
  odd.upper_case = kZeros;  // would map everything to 0
  SetHostLocale(0, &odd);
  EXPECT_EQ(CompareText(u"abc", u"ABC", 1), 0);
  SetHostLocale(0, BuiltinLocaleRecord());
}

TEST(CompareText, AnswersMinusOneZeroOne) {
  EXPECT_EQ(CompareText(u"abc", u"ABC", 0), 1);
  EXPECT_EQ(CompareText(u"abc", u"ABC", 1), 0);
  EXPECT_EQ(CompareText(u"ABC", u"abc", 0), -1);
  // Bits 0x1000 and 0x10000000 are dropped, not taken as a mode above 7.
  EXPECT_EQ(CompareText(u"abc", u"ABC", 0x10001001), 0);
  // Dropping 0x1000 leaves mode 1, so the first two letters match and 'C' before 'D' decides.
  EXPECT_EQ(CompareText(u"abc", u"ABD", 0x1001), -1);
}

// A null text sorts before an empty one here, while CompareFolded treats the two as equal.
TEST(CompareText, SafeOrdersNullFirst) {
  EXPECT_EQ(CompareTextSafe(nullptr, u"x", 0), -1);
  EXPECT_EQ(CompareTextSafe(nullptr, nullptr, 0), 0);
  EXPECT_EQ(CompareTextSafe(u"x", nullptr, 0), 1);
  EXPECT_EQ(CompareTextSafe(nullptr, u"", 0), -1);
  EXPECT_EQ(CompareTextSafe(u"x", u"X", 1), 0);
}

// The third argument caps both texts, and a cap past their ends is harmless: 10 still compares
// just three characters. Failure is -2, so a caller that tests only for a negative answer would
// mistake it for "less".
TEST(CompareTextLocale, CapsLengthsAndReportsFailure) {
  EXPECT_EQ(CompareTextLocale(u"abcX", u"abcY", 3, 0), 0);
  EXPECT_EQ(CompareTextLocale(u"abcX", u"abcY", 4, 0), -1);
  EXPECT_EQ(CompareTextLocale(u"abc", u"ABC", 10, 1), 0);
  EXPECT_EQ(CompareTextLocale(u"b", u"a", 10, 0), 1);
  EXPECT_EQ(CompareTextLocale(nullptr, u"a", 10, 0), -2);
  EXPECT_EQ(CompareTextLocale(u"a", u"a", -1, 0), -2);
  // The host-locale bit is not passed on as a comparison flag.
  EXPECT_EQ(CompareTextLocale(u"abc", u"ABC", 10, kFoldHostLocale | 1), 0);
}

TEST(TransformText, ModesAndBounds) {
  const struct {
    DWORD mode;
    const char* source;
    // Counts source units before skipping: 4 units of "a-b-c-d" are "a-b-", which leaves "ab".
    int source_length;
    // Includes the terminator, so a size of 4 holds "APR" and a size of 1 holds only the
    // terminator.
    int out_size;
    // Picks the direction of case folding and matters only with mode bit 1. Mode 6 with 0 still
    // gives "Apropos", its capital kept.
    int upper;
    const char* expected;
  } cases[] = {
      {7, "\xC3\x80-propos!", -1, 32, 1, "APROPOS"},
      {7, "\xC3\x80-propos!", -1, 4, 1, "APR"},
      {7, "\xC3\x80-propos!", -1, 32, 0, "apropos"},
      {6, "\xC3\x80-propos!", -1, 32, 0, "Apropos"},
      {5, "\xC3\x80-propos!", -1, 32, 1, "\xC3\x80PROPOS"},
      {4, "a b-c", -1, 32, 1, "abc"},
      {3, "\xC3\x80-propos!", -1, 32, 1, "A-PROPOS!"},
      {2, "\xC3\x80-\xC3\xA9t\xC3\xA9", -1, 32, 1, "A-ete"},
      {1, "\xC3\x80-\xC3\xA9t\xC3\xA9", -1, 32, 0, "\xC3\xA0-\xC3\xA9t\xC3\xA9"},
      {1, "\xC3\xBF", -1, 32, 1, "\xC2\x9F"},  // ÿ to unit 0x9F (Ÿ)
      {0, "Abc", -1, 32, 1, "Abc"},
      {0, "Abcdef", 3, 32, 1, "Abc"},
      {0, "Abcdef", 10, 4, 1, "Abc"},
      {0, "Abcdef", -1, 1, 1, ""},
      {4, "a-b-c-d", 4, 32, 1, "ab"},
      {8, "abc", -1, 32, 1, ""},
      {1, "\xC4\x81", -1, 32, 1, "\xC4\x81"},  // above 255: as it is
  };
  for (const auto& c : cases) {
    std::u16string source = U16(c.source);
    char16_t out[32];
    for (auto& u : out) u = u'#';
    int n = TransformText(c.mode, out, c.out_size, source.c_str(), c.source_length, c.upper);
    std::u16string expected = U16(c.expected);
    EXPECT_EQ(n, static_cast<int>(expected.size())) << c.mode << " " << c.source;
    EXPECT_EQ(Text(out), expected) << c.mode << " " << c.source;
  }
  char16_t out[4] = {u'#', u'#', u'#', u'#'};
  // With a size of 0 not even a terminator is written, as the untouched '#' shows.
  EXPECT_EQ(TransformText(0, out, 0, u"abc", -1, 1), 0);
  EXPECT_EQ(out[0], u'#');
}

TEST(TransformText, HostRecordWhenAsked) {
  static WORD shout[256];
  // Mapping every unit to '!' makes any lookup in the host's table visible in the output.
  for (int i = 0; i < 256; ++i) shout[i] = u'!';
  LocaleRecord host = *BuiltinLocaleRecord();
  host.upper_case = shout;
  SetHostLocale(0, &host);
  char16_t out[8];
  EXPECT_EQ(TransformText(kFoldHostLocale | 1, out, 8, u"ab", -1, 1), 2);
  EXPECT_EQ(Text(out), u"!!");
  // The host record is still installed, but without kFoldHostLocale the built-in tables are used.
  EXPECT_EQ(TransformText(1, out, 8, u"ab", -1, 1), 2);
  EXPECT_EQ(Text(out), u"AB");
  SetHostLocale(0, BuiltinLocaleRecord());
}
