/*
 * Checks conversions between 8-bit and wide text, with an explicit code page and with the one
 * derived from the host's charset. The converters allocate their result and hand it over, so a
 * successful call is paired with FreeMemory. Failed calls answer 0 and overwrite the output
 * pointer with null.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/code_page.h"
#include "framework/host_locale.h"
#include "framework/locale_record.h"
#include "framework/text_routines.h"
#include "platform/text.h"
#include "support/text_support.h"

TEST(ConvertAnsiToWide, MeasuresAllocatesAndCounts) {
  WCHAR* out = nullptr;
  int count = -1;
  // With -1 the terminator is converted and counted.
  ASSERT_EQ(ConvertAnsiToWide("caf\xE9\x80\x81", -1, 1252, &out, &count, 0), 1);
  // Six characters plus the terminator. In code page 1252 byte 0x80 is the euro sign, while 0x81
  // has no character and comes through as U+0081.
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Text(out), u"caf\u00E9\u20AC\u0081");
  FreeMemory(out);

  ASSERT_EQ(ConvertAnsiToWide("abcdef", 3, 1252, &out, &count, 0), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Text(out), u"abc");
  FreeMemory(out);

  ASSERT_EQ(ConvertAnsiToWide("\xC3\xA9t\xC3\xA9", -1, CP_UTF8, &out, &count, 0), 1);
  // Five UTF-8 bytes make three characters, and the terminator is the fourth.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(Text(out), u"\u00E9t\u00E9");
  FreeMemory(out);
}

TEST(ConvertAnsiToWide, FailuresLeaveNullAndZero) {
  const struct {
    const char* text;
    int length;
    UINT code_page;
    DWORD flags;
  } cases[] = {
      {"abc", -1, 12345, 0},                        // unknown code page
      {"\xC3(", -1, CP_UTF8, MB_ERR_INVALID_CHARS},  // invalid with the strict flag
      {"abc", -2, 1252, 0},                         // negative length
      {nullptr, -1, 1252, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start with wrong values so that the null and the zero must come from the
    // failing call.
    WCHAR* out = reinterpret_cast<WCHAR*>(1);
    int count = 99;
    EXPECT_EQ(ConvertAnsiToWide(c.text, c.length, c.code_page, &out, &count, c.flags), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(count, 0);
  }
}

TEST(ConvertWideToAnsi, WritesZeroByteAfterTheBytes) {
  char* out = nullptr;
  int count = -1;
  ASSERT_EQ(ConvertWideToAnsi(u"caf\u00E9\u20AC", 5, &out, &count, 1252), 1);
  // The count covers the five converted bytes; the zero byte behind them is extra, and std::string
  // below relies on it.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(out), "caf\xE9\x80");
  FreeMemory(out);

  ASSERT_EQ(ConvertWideToAnsi(u"\u00E9", -1, &out, &count, CP_UTF8), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(out), "\xC3\xA9");
  FreeMemory(out);

  out = reinterpret_cast<char*>(1);
  EXPECT_EQ(ConvertWideToAnsi(u"abc", -1, &out, &count, 12345), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, 0);
  out = reinterpret_cast<char*>(1);
  EXPECT_EQ(ConvertWideToAnsi(u"abc", -7, &out, &count, 1252), 0);
  EXPECT_EQ(out, nullptr);
}

TEST(HostAnsiConversions, FollowTheHostCharset) {
  char* bytes = nullptr;
  WCHAR* wide = nullptr;
  // The host locale is shared state that both host conversions read, so it is set before them and
  // put back to charset 0 at the end.
  SetHostLocale(204, nullptr);  // Cyrillic: code page 1251
  ASSERT_EQ(ConvertWideToHostAnsi(&bytes, u"\u0416", -1), 1);
  EXPECT_EQ(std::string(bytes), "\xC6");
  ASSERT_EQ(ConvertHostAnsiToWide(&wide, bytes, 0, -1), 1);
  EXPECT_EQ(Text(wide), u"\u0416");
  FreeMemory(bytes);
  FreeMemory(wide);

  SetHostLocale(127, nullptr);  // read as 0: code page 1252
  ASSERT_EQ(ConvertHostAnsiToWide(&wide, "\xC6", 0, -1), 1);
  EXPECT_EQ(Text(wide), u"\u00C6");
  FreeMemory(wide);
  SetHostLocale(0, BuiltinLocaleRecord());
}
