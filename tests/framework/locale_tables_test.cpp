// The built-in record checked entry by entry against the Windows-1252 rules
// it is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

#include "framework/locale_record.h"

namespace {

// Both ends belong to the range, so a single unit is written with first equal to last.
struct Range {
  unsigned first, last;
};

// Expands the ranges into single units. The counter is wider than a byte, so a range ending at
// 0xFF still terminates.
std::set<unsigned> Units(std::initializer_list<Range> ranges) {
  std::set<unsigned> s;
  for (const Range& r : ranges)
    for (unsigned c = r.first; c <= r.last; ++c) s.insert(c);
  return s;
}

// Unaccent rules: unit -> base letter.
std::map<unsigned, unsigned> UnaccentRules() {
  std::map<unsigned, unsigned> m;
  // A unit listed twice would silently take the base of the later call, so the ranges below must
  // not overlap.
  auto put = [&](std::initializer_list<Range> ranges, char base) {
    for (unsigned c : Units(ranges)) m[c] = static_cast<unsigned char>(base);
  };
  put({{0xC0, 0xC5}}, 'A');
  put({{0xC7, 0xC7}}, 'C');
  put({{0xC8, 0xCB}}, 'E');
  put({{0xCC, 0xCF}}, 'I');
  put({{0xD1, 0xD1}}, 'N');
  // 0xD7 is left out between the two ranges because it is the multiplication sign, not a letter.
  // 0xF7, the division sign, is skipped in the same way in the lower-case rule.
  put({{0xD2, 0xD6}, {0xD8, 0xD8}}, 'O');
  put({{0xD9, 0xDC}}, 'U');
  put({{0xDD, 0xDD}}, 'Y');
  put({{0xE0, 0xE5}}, 'a');
  put({{0xE7, 0xE7}}, 'c');
  put({{0xE8, 0xEB}}, 'e');
  put({{0xEC, 0xEF}}, 'i');
  put({{0xF1, 0xF1}}, 'n');
  put({{0xF2, 0xF6}, {0xF8, 0xF8}}, 'o');
  put({{0xF9, 0xFC}}, 'u');
  put({{0xFD, 0xFD}, {0xFF, 0xFF}}, 'y');
  put({{0x8A, 0x8A}}, 'S');
  put({{0x8E, 0x8E}}, 'Z');
  put({{0x9A, 0x9A}}, 's');
  put({{0x9E, 0x9E}}, 'z');
  // The capital partner of 0xFF lies at 0x9F, far from the other capitals, so it needs its own
  // rule.
  put({{0x9F, 0x9F}}, 'Y');
  return m;
}

}  // namespace

TEST(BuiltinLocale, RecordHasLcidZeroAndAllTables) {
  const LocaleRecord* r = BuiltinLocaleRecord();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->lcid, 0u);
  EXPECT_NE(r->upper_case, nullptr);
  EXPECT_NE(r->lower_case, nullptr);
  EXPECT_NE(r->unaccent, nullptr);
  EXPECT_NE(r->char_class, nullptr);
  EXPECT_NE(r->sort_weight, nullptr);
  // Five pointers plus lcid, padded to pointer alignment: 5 * 4 + 4 = 24 bytes with 4-byte
  // pointers, 5 * 8 + 8 = 48 with 8-byte ones. A new or resized field fails here.
  EXPECT_EQ(sizeof(LocaleRecord), 5 * sizeof(void*) + (sizeof(void*) == 4 ? 4 : 8));
}

TEST(BuiltinLocale, CaseTablesAreInverseOverTheLetters) {
  std::map<unsigned, unsigned> to_upper;
  for (unsigned c = 'a'; c <= 'z'; ++c) to_upper[c] = c - 0x20;
  // Accented lower-case letters lie 0x20 above their capitals, for example 0xE9 and 0xC9. 0xF7 is
  // skipped, since the rule would pair the division sign with the multiplication sign at 0xD7.
  for (unsigned c = 0xE0; c <= 0xFE; ++c)
    if (c != 0xF7) to_upper[c] = c - 0x20;
  to_upper[0x9A] = 0x8A;
  to_upper[0x9C] = 0x8C;
  to_upper[0x9E] = 0x8E;
  // The 0x20 rule would send 0xFF to 0xDF, the sharp s, so this pair is set by hand.
  to_upper[0xFF] = 0x9F;
  std::map<unsigned, unsigned> to_lower;
  for (auto [lower, upper] : to_upper) to_lower[upper] = lower;
  // Equal sizes prove that no two lower-case letters share a capital. Otherwise the inversion
  // above would have dropped one of them and the expected lower-case table would be wrong.
  ASSERT_EQ(to_lower.size(), to_upper.size());

  const LocaleRecord* r = BuiltinLocaleRecord();
  for (unsigned c = 0; c < 256; ++c) {
    unsigned up = to_upper.count(c) ? to_upper[c] : c;
    unsigned low = to_lower.count(c) ? to_lower[c] : c;
    EXPECT_EQ(r->upper_case[c], up) << std::hex << c;
    EXPECT_EQ(r->lower_case[c], low) << std::hex << c;
  }
  // Letters without a single-unit case partner stay as they are.
  EXPECT_EQ(r->upper_case[0xDF], 0xDF);
  EXPECT_EQ(r->upper_case[0xB5], 0xB5);
  EXPECT_EQ(r->upper_case[0xF7], 0xF7);
  EXPECT_EQ(r->lower_case[0xD7], 0xD7);
}

TEST(BuiltinLocale, UnaccentTableMapsExactlyTheListedLetters) {
  const auto rules = UnaccentRules();
  const LocaleRecord* r = BuiltinLocaleRecord();
  for (unsigned c = 0; c < 256; ++c) {
    auto it = rules.find(c);
    EXPECT_EQ(r->unaccent[c], it != rules.end() ? it->second : c) << std::hex << c;
  }
  // Ligatures, eth, thorn and sharp s have no single base letter. The loop above already covers
  // them; naming them here also catches a rule added for them by mistake.
  for (unsigned c : {0xC6u, 0xD0u, 0xDEu, 0xDFu, 0xE6u, 0xF0u, 0xFEu, 0x8Cu, 0x9Cu})
    EXPECT_EQ(r->unaccent[c], c) << std::hex << c;
}

TEST(BuiltinLocale, ClassBitsFollowTheRules) {
  const auto digits = Units({{'0', '9'}});
  const auto lower =
      Units({{0x61, 0x7A}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0x9E, 0x9E}, {0xE0, 0xF6}, {0xF8, 0xFF}});
  std::set<unsigned> accented;
  // The accented class is derived from the unaccent rules, so a letter added there must gain the
  // class bit in the record as well.
  for (auto [c, base] : UnaccentRules()) accented.insert(c);
  // Some units are in none of the sets and are expected to have class 0, among them the plain
  // capitals, 0x83, 0xAA and 0xDF.
  const auto punct = Units({{0x01, 0x2F},
                            {0x3A, 0x40},
                            {0x5B, 0x60},
                            {0x7B, 0x82},
                            {0x84, 0x89},
                            {0x8B, 0x8B},
                            {0x8D, 0x8D},
                            {0x8F, 0x98},
                            {0x9B, 0x9B},
                            {0x9D, 0x9D},
                            {0xA0, 0xA9},
                            {0xAB, 0xB1},
                            {0xB4, 0xB8},
                            {0xBB, 0xBB},
                            {0xBF, 0xBF},
                            {0xD7, 0xD7},
                            {0xF7, 0xF7}});
  const std::set<unsigned> space = {0x09, 0x0A, 0x0D, 0x20, 0xA0};

  const LocaleRecord* r = BuiltinLocaleRecord();
  for (unsigned c = 0; c < 256; ++c) {
    // The classes are independent bits and may combine: 0xE9 is lower and accented, 0x20 is
    // punctuation and space. The comparison is for equality, so an extra bit fails as well as a
    // missing one.
    unsigned expected = (digits.count(c) ? kCharDigit : 0) | (lower.count(c) ? kCharLower : 0) |
                        (accented.count(c) ? kCharAccented : 0) |
                        (punct.count(c) ? kCharPunct : 0) | (space.count(c) ? kCharSpace : 0);
    EXPECT_EQ(r->char_class[c], expected) << std::hex << c;
  }
  EXPECT_EQ(r->char_class[0], 0);
  for (unsigned c : space) EXPECT_TRUE(r->char_class[c] & kCharPunct) << std::hex << c;
}

TEST(BuiltinLocale, SortWeightsArePermutation) {
  const LocaleRecord* r = BuiltinLocaleRecord();
  // 256 distinct weights with 255 as the greatest can only be the numbers 0 to 255, each used
  // once. So no two units share a weight.
  std::set<unsigned> seen(r->sort_weight, r->sort_weight + 256);
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_EQ(*seen.rbegin(), 255u);
  // Digits sort before letters, and a letter's plain form before its accented one.
  EXPECT_LT(r->sort_weight['9'], r->sort_weight['A']);
  // Together with the next line this places 0xC9, the accented E, between E and F rather than
  // behind the whole alphabet.
  EXPECT_LT(r->sort_weight['E'], r->sort_weight[0xC9]);
  EXPECT_LT(r->sort_weight[0xC9], r->sort_weight['F']);
}
