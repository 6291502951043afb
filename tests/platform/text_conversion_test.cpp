/*
 * Checks how MultiByteToWideChar and WideCharToMultiByte turn bytes into UTF-16 units and back,
 * and how they fail. A table of short texts, one row per code page, drives the round trips, the
 * buffer-size checks and the thread test; other tests feed in malformed bytes, lone surrogates and
 * characters a page lacks. ToWide and ToBytes measure first and fill second, and direct calls
 * serve where the answer, buffer or error code matters. The last error is cleared before each
 * checked failure, so a stale code cannot pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core.h"
#include "platform/text.h"

namespace {

// Whole-text conversions with an exact-size buffer; empty on failure.
std::u16string ToWide(UINT page, const std::string& bytes, DWORD flags = 0) {
  // The first call has no buffer and returns the units needed. With an explicit length, zero bytes
  // are converted like others and no terminator is counted. Empty input means length 0, which the
  // converter refuses, so it comes back empty just as a failure does.
  int n = MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(n, u'\0');
  EXPECT_EQ(MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
  return out;
}

std::string ToBytes(UINT page, const std::u16string& text, DWORD flags = 0, LPCSTR def = nullptr,
                    BOOL* used = nullptr) {
  // def goes to the measuring call too because it affects the length: with a two-byte default, one
  // unmappable character measures 2, not 1.
  int n = WideCharToMultiByte(page, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, def, used);
  if (n <= 0) return {};
  std::string out(n, '\0');
  EXPECT_EQ(WideCharToMultiByte(page, flags, text.data(), static_cast<int>(text.size()), out.data(), n, def, used), n);
  return out;
}

// bytes and text must hold no zero before their terminator, since the tests take lengths from it.
// A pair has to match exactly in both directions.
struct Sample {
  UINT page;
  const char* bytes;
  const char16_t* text;
};

// One known text per code page, checked both ways.
const Sample kSamples[] = {
    {1252, "caf\xE9 \x80\x9C", u"caf\u00E9 \u20AC\u0153"},
    {0, "\xE9t\xE9", u"\u00E9t\u00E9"},
    {65001, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
    {874, "\xE4\xB7\xC2", u"\u0E44\u0E17\u0E22"},                      // Thai
    {932, "\x93\xFA\x96\x7B\xB1", u"\u65E5\u672C\uFF71"},              // Japanese
    {936, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},                        // simplified Chinese
    {949, "\xC7\xD1\xB1\xB9", u"\uD55C\uAD6D"},                        // Korean
    {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},                        // traditional Chinese
    {1250, "\xA3\xF3\x64\x9F", u"\u0141\u00F3d\u017A"},                // Central European
    {1251, "\xCC\xE8\xF0", u"\u041C\u0438\u0440"},                     // Cyrillic
    {1253, "\xD9\xEC\xDD\xE3\xE1", u"\u03A9\u03BC\u03AD\u03B3\u03B1"}, // Greek
    {1254, "\xDD\xF0\xFE", u"\u0130\u011F\u015F"},                     // Turkish
    {1255, "\xF9\xEC\xE5\xED", u"\u05E9\u05DC\u05D5\u05DD"},           // Hebrew
    {1256, "\xD3\xE1\xC7\xE3", u"\u0633\u0644\u0627\u0645"},           // Arabic
    {1257, "\xC0\xFE\xEB\xF0", u"\u0104\u017E\u0117\u0161"},           // Baltic
    {1258, "\xF0\xFD\xF5\xFE", u"\u0111\u01B0\u01A1\u20AB"},           // Vietnamese
    {1361, "\xD0\x65\x88\x61\xD9\x31\xE0\x31", u"\uD55C\uAC00\u3000\u4F3D"},  // Johab
};

TEST(TextConversion, EachCodePageConvertsItsSampleBothWays) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.page);
    EXPECT_EQ(ToWide(s.page, s.bytes), std::u16string(s.text));
    EXPECT_EQ(ToBytes(s.page, s.text), std::string(s.bytes));
  }
}

// Length -1 means up to and including the terminator. The UTF-8 row has 9 bytes and 4 units, as
// U+1F600 takes 4 bytes and a surrogate pair, so measuring gives 5 units one way and 10 bytes the
// other.
TEST(TextConversion, MeasuresCountsTheTerminatorAndFailsOnASmallBuffer) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.page);
    const int units = static_cast<int>(std::u16string(s.text).size());
    const int bytes = static_cast<int>(std::string(s.bytes).size());
    EXPECT_EQ(MultiByteToWideChar(s.page, 0, s.bytes, -1, nullptr, 0), units + 1);
    EXPECT_EQ(WideCharToMultiByte(s.page, 0, s.text, -1, nullptr, 0, nullptr, nullptr), bytes + 1);

    std::vector<char16_t> wide(units + 1, u'#');
    EXPECT_EQ(MultiByteToWideChar(s.page, 0, s.bytes, -1, wide.data(), units + 1), units + 1);
    EXPECT_EQ(wide[units], u'\0');
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(s.page, 0, s.bytes, -1, wide.data(), units), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // One of the two extra bytes takes the terminator; the other is a guard that must still be '#'
    // after a conversion told it has bytes + 1.
    std::vector<char> narrow(bytes + 2, '#');
    EXPECT_EQ(WideCharToMultiByte(s.page, 0, s.text, -1, narrow.data(), bytes + 1, nullptr, nullptr), bytes + 1);
    EXPECT_EQ(narrow[bytes], '\0');
    EXPECT_EQ(narrow[bytes + 1], '#');
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(s.page, 0, s.text, -1, narrow.data(), bytes, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  }
}

TEST(TextConversion, CodePage1252HoldsEveryByte) {
  // These five bytes have no printable character in page 1252. They map to the control code of the
  // same value, 0x81 to U+0081, even under MB_ERR_INVALID_CHARS.
  const struct {
    unsigned char byte;
    char16_t unit;
  } kControls[] = {{0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}};
  for (auto c : kControls) {
    std::string b(1, static_cast<char>(c.byte));
    EXPECT_EQ(ToWide(1252, b, MB_ERR_INVALID_CHARS), std::u16string(1, c.unit));
    // Starts as TRUE so that the FALSE below must have been written by the converter.
    BOOL used = TRUE;
    EXPECT_EQ(ToBytes(1252, std::u16string(1, c.unit), 0, nullptr, &used), b);
    EXPECT_FALSE(used);
  }
  // Bytes 1 to 255 and then the zero make 256. The zero passes as ordinary data because the
  // helpers give explicit lengths.
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  all += '\0';
  std::u16string wide = ToWide(1252, all, MB_ERR_INVALID_CHARS);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(ToBytes(1252, wide), all);
}

TEST(TextConversion, EveryHangulSyllableRoundTripsThroughJohab) {
  std::u16string syllables;
  // U+AC00 to U+D7A3 is 11172 syllables, so 22344 bytes are expected. A syllable replaced by a
  // single '?' would shorten the total and fail the size check.
  for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) syllables += c;
  std::string bytes = ToBytes(1361, syllables);
  ASSERT_EQ(bytes.size(), syllables.size() * 2);
  EXPECT_EQ(ToWide(1361, bytes, MB_ERR_INVALID_CHARS), syllables);
  // Jamo on their own and the filler survive as well.
  const std::u16string jamo = u"\u3131\u3133\u3138\u314F\u3163\u3164";
  EXPECT_EQ(ToWide(1361, ToBytes(1361, jamo)), jamo);
}

TEST(TextConversion, InvalidInputIsReplacedOrRefused) {
  // Each row is converted leniently, giving the replaced text, and strictly, giving an error. In
  // UTF-8, C0 AF yields two U+FFFD, one per byte, while E2 82, a good start that breaks off,
  // yields one. After a bad lead byte the next byte is read again as a character: 81 20 gives
  // U+FFFD and a space. In the first Johab row 88 41 is U+3131 and the final D9 is dropped. "\xFF"
  // "b" is split because b would otherwise count as a hex digit.
  const struct {
    UINT page;
    std::string bytes;
    std::u16string replaced;
  } kCases[] = {
      {65001, "a\x80z", u"a\uFFFDz"},                    // stray continuation byte
      {65001, "a\xC0\xAFz", u"a\uFFFD\uFFFDz"},          // overlong form
      {65001, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // encoded surrogate
      {65001, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {65001, "a\xE2\x82", u"a\uFFFD"},                  // cut short
      {65001, "\xE2\x82z", u"\uFFFDz"},
      {932, "a\x81\x20", u"a\uFFFD "},                   // lead byte with a bad trail
      {932, "a\x82", u"a"},                              // lead byte cut short: dropped
      {1361, "a\x88\x41\xD9", u"a\u3131"},
      {1361, "\xFF" "b", u"\uFFFDb"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.page);
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ToWide(c.page, c.bytes), c.replaced);
    SetLastError(0);
    // Strict mode refuses already while measuring, including the rows whose cut-off lead byte is
    // silently dropped in lenient mode.
    EXPECT_EQ(MultiByteToWideChar(c.page, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                  nullptr, 0),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
  // A lone lead byte gives no character at all.
  char16_t unit = u'x';
  EXPECT_EQ(MultiByteToWideChar(932, 0, "\x82", 1, &unit, 1), 0);
  EXPECT_EQ(unit, u'x');
}

TEST(TextConversion, LoneSurrogatesIntoUTF8) {
  EXPECT_EQ(ToBytes(65001, u"a\xD800z\xDC00"), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(65001, WC_ERR_INVALID_CHARS, u"a\xD800z", 3, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(TextConversion, UnmappableCharactersBecomeTheDefaultCharacter) {
  BOOL used = FALSE;
  // U+1F600 takes two units but is one character, so it gives one '?': 5 units become 4 bytes.
  EXPECT_EQ(ToBytes(1252, u"a\u4E2Db\U0001F600", 0, nullptr, &used), "a?b?");
  EXPECT_TRUE(used);
  // used still holds TRUE from the call before, so the converter has to write FALSE when nothing
  // was replaced.
  EXPECT_EQ(ToBytes(1252, u"abc", 0, nullptr, &used), "abc");
  EXPECT_FALSE(used);
  EXPECT_EQ(ToBytes(1252, u"\u0100x", 0, "*", &used), "*x");
  EXPECT_TRUE(used);
  EXPECT_EQ(ToBytes(932, u"\u0E44x\xD800", 0, nullptr, &used), "?x?");
  EXPECT_TRUE(used);
  EXPECT_EQ(ToBytes(932, u"\u0E44", 0, "\x81\x45", &used), "\x81\x45");  // a double-byte default
  EXPECT_EQ(ToBytes(1251, u"\u00E9", 0, "_", &used), "_");
  EXPECT_EQ(ToBytes(1361, u"\u00E9", 0, nullptr, &used), "?");
  EXPECT_TRUE(used);
}

TEST(TextConversion, BadArgumentsFail) {
  char16_t wide[8];
  char narrow[8];
  BOOL used;
  // The lambdas refer to the buffers above, so they must run inside this test. Length -1 has a
  // meaning of its own, which is why -2 and -5 stand for bad lengths. For UTF-8, passing used is
  // in itself an error, even when the text needs no default.
  const struct {
    const char* what;
    std::function<int()> call;
    DWORD error;
  } kCases[] = {
      {"null text", [&] { return MultiByteToWideChar(1252, 0, nullptr, 3, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"length -2", [&] { return MultiByteToWideChar(1252, 0, "abc", -2, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"negative size", [&] { return MultiByteToWideChar(1252, 0, "abc", 3, wide, -1); }, ERROR_INVALID_PARAMETER},
      {"null buffer", [&] { return MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 8); }, ERROR_INVALID_PARAMETER},
      {"length 0", [&] { return MultiByteToWideChar(1252, 0, "abc", 0, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"unknown page", [&] { return MultiByteToWideChar(437, 0, "abc", 3, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(1252, 0x1000, "abc", 3, wide, 8); }, ERROR_INVALID_FLAGS},
      {"null wide text",
       [&] { return WideCharToMultiByte(1252, 0, nullptr, 3, narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide length -5",
       [&] { return WideCharToMultiByte(1252, 0, u"abc", -5, narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide length 0",
       [&] { return WideCharToMultiByte(1252, 0, u"abc", 0, narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"unknown page to bytes",
       [&] { return WideCharToMultiByte(20127, 0, u"abc", 3, narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"default with UTF-8",
       [&] { return WideCharToMultiByte(65001, 0, u"abc", 3, narrow, 8, nullptr, &used); },
       ERROR_INVALID_PARAMETER},
      {"unknown wide flag",
       [&] { return WideCharToMultiByte(1252, 0x8000, u"abc", 3, narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// The eight threads start at different rows of the 17 samples, so that several code pages are
// likely to be in use at once; 200 steps take each thread through the whole table 11 times.
TEST(TextConversion, ConvertersServeManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element, so no lock is needed, and the counts are read after the
  // joins.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 200; ++i) {
        const Sample& s = kSamples[(t + i) % (sizeof kSamples / sizeof kSamples[0])];
        if (ToWide(s.page, s.bytes) != s.text || ToBytes(s.page, s.text) != s.bytes) ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
