/*
 * Checks free-standing text helpers and two record searches against small literal inputs. The
 * helpers differ in who owns the result: trimming edits the caller's buffer, FindField and the
 * searches answer pointers into the caller's data, and DuplicateAnsiAsWide returns a block to be
 * released with FreeMemory. The tests are independent of each other, except that one changes the
 * process-wide numeric locale and has to restore it.
 */
#include "framework/text_functions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "framework/record_search.h"
#include "framework/text_routines.h"
#include "support/text_support.h"

// Fields count from 0 and the separator is matched as a whole, so "x::y" split at ":" has an empty
// field 1. A trailing separator also opens an empty field. With an empty or null separator the
// whole text is field 0.
TEST(FindField, FieldsBetweenSeparators) {
  const struct {
    const char16_t* text;
    int n;
    const char16_t* separator;
    int answer;
    const char16_t* field;
  } cases[] = {
      {u"a;b;c", 0, u";", 1, u"a"},    {u"a;b;c", 1, u";", 1, u"b"},
      {u"a;b;c", 2, u";", 1, u"c"},    {u"a;b;c", 3, u";", 0, nullptr},
      {u"abc", 0, u";", 1, u"abc"},    {u"abc", 1, u";", 0, nullptr},
      {u"a;;c", 1, u";", 1, u""},      {u"a;", 1, u";", 1, u""},
      {u"x::y::z", 2, u"::", 1, u"z"}, {u"x::y", 1, u":", 1, u""},
      {u"abc", 0, u"", 1, u"abc"},     {u"abc", 1, nullptr, 0, nullptr},
      {u"abc", -1, u";", 0, nullptr},
  };
  for (const auto& c : cases) {
    const WCHAR* start = nullptr;
    int length = -1;
    ASSERT_EQ(FindField(c.text, c.n, c.separator, &start, &length), c.answer)
        << U8(c.text) << " " << c.n;
    // Start and length are read only after a hit, as start is still null otherwise.
    if (c.answer) EXPECT_EQ(std::u16string(start, length), c.field) << U8(c.text) << " " << c.n;
  }
  EXPECT_EQ(FindField(nullptr, 0, u";", nullptr, nullptr), 0);
}

TEST(TrimText, WhiteSpaceAtBothEnds) {
  const struct {
    const char16_t* text;
    const char16_t* right;
    const char16_t* left;
    const char16_t* both;
  } cases[] = {
      {u"  a b  ", u"  a b", u"a b  ", u"a b"},
      {u"   ", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"\t\r\n x\u00A0", u"\t\r\n x", u"x\u00A0", u"x"},
      {u"ab", u"ab", u"ab", u"ab"},
  };
  for (const auto& c : cases) {
    // Each function trims in place, so each needs its own copy. The std::u16string keeps its old
    // size, and the results are therefore read up to the new terminator.
    std::u16string r = c.text, l = c.text, b = c.text;
    TrimTextRight(r.data());
    TrimTextLeft(l.data());
    TrimText(b.data());
    EXPECT_EQ(Text(r.c_str()), c.right);
    EXPECT_EQ(Text(l.c_str()), c.left);
    EXPECT_EQ(Text(b.c_str()), c.both);
  }
  TrimText(nullptr);
}

TEST(CompareTextNoCase, AddsIgnoreCase) {
  EXPECT_EQ(CompareTextNoCase(u"abc", u"ABC", 0), 0);
  // The case bit is added to the given flags: 2 becomes 3 and folds accents too, while 0 becomes 1
  // and leaves 0xC9 above 'E'.
  EXPECT_EQ(CompareTextNoCase(u"\u00E9l\u00E9phant", u"ELEPHANT", 2), 0);
  EXPECT_EQ(CompareTextNoCase(u"\u00E9l\u00E9phant", u"ELEPHANT", 0), 1);
  EXPECT_EQ(CompareTextNoCase(u"abc", u"ABD", 0), -1);
}

TEST(ConvertTextToDouble, ReadsLikeAtofInTheCLocale) {
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"3.25", 3.25}, {u"  -12.5e2xyz", -1250.0},
      {u"+7", 7.0},    {u"abc", 0.0},
      {u"", 0.0},      {u"1,5", 1.0},
      {u"\t42", 42.0}, {u".5", 0.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ConvertTextToDouble(c.text), c.value) << U8(c.text);
  // Null gives 0.0, just as unreadable text does, so the result alone cannot tell a caller which
  // it was.
  EXPECT_DOUBLE_EQ(ConvertTextToDouble(nullptr), 0.0);
}

TEST(ConvertTextToDouble, LongTextIsCutAt99Bytes) {
  // Only the first 99 characters are read: the final "2" is cut.
  std::u16string text = u"0." + std::u16string(96, u'0') + u"12";
  ASSERT_EQ(text.size(), 100u);
  // The surviving "1" stands at the 97th decimal place, after 96 zeros.
  EXPECT_DOUBLE_EQ(ConvertTextToDouble(text.c_str()), 1e-97);
  std::u16string digits(500, u'1');
  EXPECT_GT(ConvertTextToDouble(digits.c_str()), 1e98);
  // Cut to 99 digits the value is about 1.11e98; all 500 digits would overflow a double.
  EXPECT_LT(ConvertTextToDouble(digits.c_str()), 1e99);
}

TEST(ConvertTextToDouble, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the returned text.
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // A non-fatal check, so the locale is restored even if it fails.
  EXPECT_DOUBLE_EQ(ConvertTextToDouble(u"2.5"), 2.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DuplicateAnsiAsWide, ConvertsTheGivenBytes) {
  WCHAR* w = DuplicateAnsiAsWide("caf\xE9", -1, 1252);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Text(w), u"caf\u00E9");
  FreeMemory(w);
  // The length is in bytes: the two-byte é, 't' and é again make 5, which leaves out the '!'. Code
  // page 65001 is UTF-8.
  w = DuplicateAnsiAsWide("\xC3\xA9t\xC3\xA9!", 5, 65001);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Text(w), u"\u00E9t\u00E9");
  FreeMemory(w);
  // A length of 0 still allocates an empty text that must be freed; null comes back for a null
  // source or a length of -3.
  w = DuplicateAnsiAsWide("abc", 0, 1252);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[0], 0);
  FreeMemory(w);
  EXPECT_EQ(DuplicateAnsiAsWide(nullptr, -1, 1252), nullptr);
  EXPECT_EQ(DuplicateAnsiAsWide("abc", -3, 1252), nullptr);
}

TEST(UnalignedText, LengthAndCopyAtOddAddresses) {
  alignas(2) unsigned char bytes[32] = {};
  // "ab" followed by a zero unit, stored at an odd address, little-endian.
  unsigned char* odd = bytes + 1;
  // The high byte of 'a' and the low byte of U+0100 are adjacent zeros, but they belong to
  // different units. A scan that looked for two zero bytes at any offset would stop there instead
  // of counting 3.
  const unsigned char text[] = {'a', 0, 0, 1, 'b', 0, 0, 0};  // 'a', U+0100, 'b'
  std::memcpy(odd, text, sizeof(text));
  EXPECT_EQ(WideLengthUnaligned(odd), 3u);
  EXPECT_EQ(WideLengthUnaligned(nullptr), 0u);

  unsigned char dest[20];
  std::memset(dest, 0xEE, sizeof(dest));
  unsigned char* d = dest + 1;
  // The count of 5 units covers 10 bytes: 6 of text, then zeros to the end. The answer points just
  // past them, and the 0xEE byte there must survive.
  EXPECT_EQ(WideCopyUnaligned(d, odd, 5), d + 10);
  EXPECT_EQ(std::memcmp(d, text, 6), 0);
  for (int i = 6; i < 10; ++i) EXPECT_EQ(d[i], 0) << i;
  EXPECT_EQ(d[10], 0xEE);

  std::memset(dest, 0xEE, sizeof(dest));
  EXPECT_EQ(WideCopyUnaligned(d, odd, 2), d + 4);  // no terminator
  EXPECT_EQ(std::memcmp(d, text, 4), 0);
  EXPECT_EQ(d[4], 0xEE);
}

namespace {

struct Entry {
  int key;
  const char* name;
};

// The arguments are not interchangeable: the key is a bare int and the record an Entry, so a
// search must pass them in this order.
int CompareEntry(const void* key, const void* record) {
  int k = *static_cast<const int*>(key);
  int r = static_cast<const Entry*>(record)->key;
  return k < r ? -1 : (k > r ? 1 : 0);
}

}  // namespace

TEST(RecordSearch, BinarySearchFindsEveryRecordAndNothingElse) {
  Entry entries[9];
  for (int i = 0; i < 9; ++i) entries[i] = {i * 10, nullptr};
  for (int count = 0; count <= 9; ++count) {
    for (int key = -5; key <= 95; key += 5) {
      void* found = BinarySearch(&key, entries, count, sizeof(Entry), CompareEntry);
      // Keys ending in 5 fall between records or outside them. With a count of 3, key 30 is in the
      // array but beyond the searched part, so it must not be found.
      bool present = key % 10 == 0 && key >= 0 && key / 10 < count;
      EXPECT_EQ(found, present ? &entries[key / 10] : nullptr)
          << "count " << count << " key " << key;
    }
  }
}

// The records are deliberately unsorted and hold key 3 twice; comparing addresses proves that the
// earlier one is returned. The count is passed by pointer.
TEST(RecordSearch, LinearSearchAnswersTheFirstMatch) {
  Entry entries[] = {{3, "a"}, {1, "b"}, {3, "c"}};
  int count = 3;
  int key = 3;
  EXPECT_EQ(LinearSearch(&key, entries, &count, sizeof(Entry), CompareEntry), &entries[0]);
  key = 1;
  EXPECT_EQ(LinearSearch(&key, entries, &count, sizeof(Entry), CompareEntry), &entries[1]);
  key = 7;
  EXPECT_EQ(LinearSearch(&key, entries, &count, sizeof(Entry), CompareEntry), nullptr);
  // With a count of zero even a key that matches the first record finds nothing.
  count = 0;
  key = 3;
  EXPECT_EQ(LinearSearch(&key, entries, &count, sizeof(Entry), CompareEntry), nullptr);
}
