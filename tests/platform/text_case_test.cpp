/*
 * Checks case mapping and character classes on UTF-16 text. CharUpperW and CharLowerW take either
 * a pointer to text or a single character passed as the pointer's value, and both forms are
 * covered. The counted variants and GetStringTypeW must stay within the length they are given.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core.h"
#include "platform/text.h"

namespace {

TEST(TextCase, OneCharacterIsMappedInTheLowWord) {
  // The character is widened to a pointer-sized integer first, so the bits above it are zero and
  // the value is read as a character, not an address.
  auto upper = [](char16_t c) { return reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(uintptr_t{c}))); };
  auto lower = [](char16_t c) { return reinterpret_cast<uintptr_t>(CharLowerW(reinterpret_cast<LPWSTR>(uintptr_t{c}))); };
  EXPECT_EQ(upper(u'a'), uintptr_t{u'A'});
  EXPECT_EQ(upper(u'\u00E9'), uintptr_t{u'\u00C9'});
  // Sharp s has no single capital in the usual mapping, which is "SS", so it stays as it is.
  EXPECT_EQ(upper(u'\u00DF'), uintptr_t{u'\u00DF'});
  EXPECT_EQ(upper(u'1'), uintptr_t{u'1'});
  EXPECT_EQ(lower(u'\u0100'), uintptr_t{u'\u0101'});
  EXPECT_EQ(lower(u'Z'), uintptr_t{u'z'});
}

TEST(TextCase, TextIsMappedInPlaceWithoutChangingItsLength) {
  // The last letter is a surrogate pair, so both units must be mapped as one character: U+10428
  // becomes U+10400.
  std::u16string text = u"stra\u00DFe \u00E9t\u00E9 \U00010428!";
  EXPECT_EQ(CharUpperW(text.data()), text.data());
  EXPECT_EQ(text, u"STRA\u00DFE \u00C9T\u00C9 \U00010400!");
  EXPECT_EQ(CharLowerW(text.data()), text.data());
  EXPECT_EQ(text, u"stra\u00DFe \u00E9t\u00E9 \U00010428!");

  std::u16string part = u"abcdef";
  // Only the counted units change, and the answer is that count.
  EXPECT_EQ(CharUpperBuffW(part.data(), 3), 3u);
  EXPECT_EQ(part, u"ABCdef");
  EXPECT_EQ(CharLowerBuffW(part.data(), 2), 2u);
  EXPECT_EQ(part, u"abCdef");
}

TEST(TextStringType, ClassesOfEachUnit) {
  const char16_t text[] = u"aZ5 \t,\u00E9\u4E2D\x01\u00A0\U0001D400";
  const WORD expected[] = {
      C1_LOWER | C1_ALPHA | C1_XDIGIT,  // a
      C1_UPPER | C1_ALPHA,              // Z
      C1_DIGIT | C1_XDIGIT,             // 5
      C1_SPACE | C1_BLANK,              // space
      C1_SPACE | C1_BLANK | C1_CNTRL,   // tab
      C1_PUNCT,                         // ,
      C1_LOWER | C1_ALPHA,              // e acute
      C1_ALPHA,                         // ideograph
      C1_CNTRL,                         // U+0001
      C1_SPACE | C1_BLANK,              // no-break space
      C1_UPPER | C1_ALPHA,              // mathematical bold A, both halves
      C1_UPPER | C1_ALPHA,
      C1_CNTRL,                         // the terminator
  };
  constexpr size_t n = sizeof expected / sizeof expected[0];
  WORD types[n] = {};
  // Length -1 takes in the terminator too: 12 units and the terminator fill the 13 entries, so
  // types must have room for it.
  ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, text, -1, types));
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(types[i], expected[i]) << i;

  WORD one[2] = {0, 0xFFFF};
  ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, u"$x", 1, one));
  EXPECT_EQ(one[0], C1_PUNCT);
  EXPECT_EQ(one[1], 0xFFFF);  // nothing written beyond the length

  SetLastError(0);
  EXPECT_FALSE(GetStringTypeW(2, u"a", 1, one));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  // The last error still holds the flags code from the call before, so the new code must come from
  // this call.
  EXPECT_FALSE(GetStringTypeW(CT_CTYPE1, nullptr, 1, one));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
