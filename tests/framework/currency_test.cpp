/*
 * Checks a fixed-point amount kept as five 16-bit words, lowest word first, forming an 80-bit
 * two's complement count of millionths. Thus 1 is stored as 1,000,000, or 0x000F4240. Text and
 * doubles are converted into the words and back, and results are compared both as raw words and as
 * printed text. The limits matter most: the largest value is 2^79 - 1 millionths, and operations
 * that would pass it report failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "framework/currency.h"

namespace {

// Expected words computed independently with exact decimal arithmetic.
struct ParseCase {
  const char16_t* text;
  bool ok;
  // Negative amounts are sign-extended through the top word: -0.25 is -250,000 millionths, which
  // gives 0x2F70, 0xFFFC and then 0xFFFF three times.
  uint16_t words[5];
  const char16_t* shown;  // ToText of the parsed value
};

// Parsing skips leading blanks and stops at the first character that cannot continue the number,
// so "1e3" reads as 1 and "- 5" as 0. Decimals after the sixth are dropped, not rounded:
// -12.3456789 becomes -12.345678. Leading zeros do not count towards the range.
const ParseCase kParseCases[] = {
    {u"0", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"abc", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"1", true, {0x4240, 0x000F, 0x0000, 0x0000, 0x0000}, u"1"},
    {u"1.5", true, {0xE360, 0x0016, 0x0000, 0x0000, 0x0000}, u"1.5"},
    {u"-0.25", true, {0x2F70, 0xFFFC, 0xFFFF, 0xFFFF, 0xFFFF}, u"-0.25"},
    {u"100", true, {0xE100, 0x05F5, 0x0000, 0x0000, 0x0000}, u"100"},
    {u"0.000001", true, {0x0001, 0x0000, 0x0000, 0x0000, 0x0000}, u"0.000001"},
    {u"  -12.3456789", true, {0x9EB2, 0xFF43, 0xFFFF, 0xFFFF, 0xFFFF}, u"-12.345678"},
    {u"+7.", true, {0xCFC0, 0x006A, 0x0000, 0x0000, 0x0000}, u"7"},
    {u"12.", true, {0x1B00, 0x00B7, 0x0000, 0x0000, 0x0000}, u"12"},
    {u".5", true, {0xA120, 0x0007, 0x0000, 0x0000, 0x0000}, u"0.5"},
    {u"1e3", true, {0x4240, 0x000F, 0x0000, 0x0000, 0x0000}, u"1"},
    {u"12.3x4", true, {0xAEE0, 0x00BB, 0x0000, 0x0000, 0x0000}, u"12.3"},
    {u"- 5", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"-", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"  42abc", true, {0xDE80, 0x0280, 0x0000, 0x0000, 0x0000}, u"42"},
    {u"604462909807314587.353087", true, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF},
     u"604462909807314587.353087"},
    {u"-604462909807314587.353087", true, {0x0001, 0x0000, 0x0000, 0x0000, 0x8000},
     u"-604462909807314587.353087"},
    {u"604462909807314587.353088", false, {}, nullptr},
    {u"999999999999999999999", false, {}, nullptr},
    {u"0000000000000000000000000001.25", true, {0x12D0, 0x0013, 0x0000, 0x0000, 0x0000}, u"1.25"},
    {u"123456789012.123456", true, {0x8F40, 0xA62D, 0x9B4B, 0x01B6, 0x0000},
     u"123456789012.123456"},
    {u"-0.0000009", true, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, u"0"},
    {u"3.14159265358979", true, {0xEFD8, 0x002F, 0x0000, 0x0000, 0x0000}, u"3.141592"},
};

std::u16string Text(const CXCurrency& c) {
  char16_t buffer[kCurrencyTextSize];
  return c.ToText(buffer);
}

// A refused text fails the test through EXPECT_NE, but the function still returns, so the calling
// test goes on.
CXCurrency Make(const char16_t* text) {
  CXCurrency c;
  EXPECT_NE(c.Parse(text), nullptr) << std::string(text, text + std::char_traits<char16_t>::length(text));
  return c;
}

// Keeps the low byte of each unit, which is enough for the ASCII texts used as trace labels.
std::string Narrow(const char16_t* text) {
  std::string s;
  for (; *text; ++text) s += static_cast<char>(*text);
  return s;
}

}  // namespace

TEST(Currency, ParsesTruncatesAndPrints) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(Narrow(c.text));
    CXCurrency value;
    // Filled with a pattern first, so a word that Parse leaves unwritten shows up in the
    // comparison.
    std::memset(&value, 0xAA, sizeof value);
    CXCurrency* answer = value.Parse(c.text);
    if (!c.ok) {
      EXPECT_EQ(answer, nullptr);
      continue;
    }
    ASSERT_EQ(answer, &value);
    EXPECT_EQ(std::memcmp(value.words, c.words, sizeof c.words), 0);
    EXPECT_EQ(Text(value), c.shown);
  }
}

TEST(Currency, NullTextParsesAsZero) {
  CXCurrency value;
  EXPECT_EQ(value.Parse(nullptr), &value);
  EXPECT_EQ(Text(value), u"0");
}

TEST(Currency, MostNegativeValuePrintsInFullWidth) {
  // The top bit alone is -2^79. Its magnitude is one more than the largest positive value, so it
  // cannot be printed by negating into the positive range.
  CXCurrency value{{0, 0, 0, 0, 0x8000}};
  std::u16string text = Text(value);
  EXPECT_EQ(text, u"-604462909807314587.353088");
  // A minus sign, 18 digits, the point and 6 decimals make 26 characters.
  EXPECT_EQ(text.size(), 26u);
}

TEST(Currency, AppendDigitReportsOverflowBeyond79Bits) {
  CXCurrency value{{0xCCCC, 0xCCCC, 0xCCCC, 0xCCCC, 0x0CCC}};  // (2^79 - 1) / 10 rounded down
  // Appending multiplies by ten and adds the digit. 2^79 - 1 ends in 7, so 7 lands exactly on the
  // largest value, while 8 would reach 2^79 and set the sign bit.
  EXPECT_EQ(value.AppendDigit(u'7'), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(value.words[i], 0xFFFF);
  EXPECT_EQ(value.words[4], 0x7FFF);
  CXCurrency eight{{0xCCCC, 0xCCCC, 0xCCCC, 0xCCCC, 0x0CCC}};
  EXPECT_EQ(eight.AppendDigit(u'8'), 0);
  CXCurrency again = value;
  EXPECT_EQ(again.AppendDigit(u'0'), 0);  // top bit would be set
}

TEST(Currency, NegateIsTwosComplement) {
  CXCurrency value = Make(u"1");
  value.Negate();
  EXPECT_EQ(Text(value), u"-1");
  CXCurrency zero{};
  zero.Negate();
  // Inverting zero gives all ones, and adding one carries out of the top word, leaving zero again.
  EXPECT_EQ(std::memcmp(zero.words, CXCurrency{}.words, 10), 0);
}

TEST(Currency, FromDoubleRoundsToSixDecimals) {
  // Near the limit, neighbouring doubles are 128 apart: 604462909807314560 still fits, and the
  // next one, 604462909807314688, is past 604462909807314587.353087. Infinity and NaN are refused
  // like any value out of range. -3.3 has no exact binary form, yet must give exactly -3,300,000
  // millionths.
  struct Case {
    double value;
    bool ok;
    uint16_t words[5];
  } cases[] = {
      {1.5, true, {0xE360, 0x0016, 0x0000, 0x0000, 0x0000}},
      {-0.25, true, {0x2F70, 0xFFFC, 0xFFFF, 0xFFFF, 0xFFFF}},
      {1e-7, true, {0, 0, 0, 0, 0}},
      {-1e-7, true, {0, 0, 0, 0, 0}},
      {123456.7890125, true, {0x1A14, 0xBE99, 0x001C, 0x0000, 0x0000}},
      {1e17, true, {0x0000, 0xF680, 0xE14A, 0x02C7, 0x152D}},
      {6.0446290980731456e17, true, {0xA000, 0xFE5E, 0xFFFF, 0xFFFF, 0x7FFF}},
      {-3.3, true, {0xA560, 0xFFCD, 0xFFFF, 0xFFFF, 0xFFFF}},
      {0.1, true, {0x86A0, 0x0001, 0x0000, 0x0000, 0x0000}},
      {6.0446290980731469e17, false, {}},
      {-6.0446290980731469e17, false, {}},
      {1e300, false, {}},
      {std::numeric_limits<double>::infinity(), false, {}},
      {std::numeric_limits<double>::quiet_NaN(), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CXCurrency value{};
    int answer = value.FromDouble(c.value);
    EXPECT_EQ(answer != 0, c.ok);
    if (c.ok) {
      EXPECT_EQ(std::memcmp(value.words, c.words, 10), 0);
    }
  }
}

TEST(Currency, ToDoubleReadsTheDecimalText) {
  // Equality is exact on purpose: the result has to be the same double the compiler makes from the
  // same decimal digits.
  EXPECT_EQ(Make(u"1.5").ToDouble(), 1.5);
  EXPECT_EQ(Make(u"-0.000001").ToDouble(), -0.000001);
  EXPECT_EQ(Make(u"123456789012.123456").ToDouble(), 123456789012.123456);
  EXPECT_EQ(CXCurrency{}.ToDouble(), 0.0);
}

TEST(Currency, AddUnitsIsExactAndRefusesToLeaveTheRange) {
  // The answer is 0 when the units were added and 1 when they were refused, in which case the
  // value stays as it was. The lower limit for a result is -604462909807314587.353087: a step that
  // would land on -2^79 is refused although the words could hold it.
  struct Case {
    const char16_t* start;
    int units;
    int answer;
    const char16_t* result;
  } cases[] = {
      {u"1.5", 1, 0, u"2.5"},
      {u"-0.5", 1, 0, u"0.5"},
      {u"0.5", -1, 0, u"-0.5"},
      // 18 significant digits: a round trip through a double would lose them.
      {u"123456789012.123456", 1, 0, u"123456789013.123456"},
      {u"604462909807314586.353087", 1, 0, u"604462909807314587.353087"},
      {u"604462909807314587.353087", 1, 1, u"604462909807314587.353087"},
      {u"604462909807314587", 1, 1, u"604462909807314587"},
      {u"-604462909807314587.353087", -1, 1, u"-604462909807314587.353087"},
      {u"-604462909807314586.353088", -1, 1, u"-604462909807314586.353088"},
      {u"-604462909807314586.353087", -1, 0, u"-604462909807314587.353087"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.start));
    CXCurrency value = Make(c.start);
    EXPECT_EQ(value.AddUnits(c.units), c.answer);
    EXPECT_EQ(Text(value), c.result);
  }
  // -2^79 is still accepted as a starting point, since adding one unit moves it back into the
  // range.
  CXCurrency lowest{{0, 0, 0, 0, 0x8000}};
  EXPECT_EQ(lowest.AddUnits(1), 0);
  EXPECT_EQ(Text(lowest), u"-604462909807314586.353088");
}

TEST(Currency, DoublesUseThePointWhateverTheProcessLocale) {
  const char* names[] = {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE", "nl_NL.UTF-8", "ru_RU.UTF-8"};
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : names)
    if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      chosen = name;
      break;
    }
  if (chosen == nullptr) {
    // The search may have switched to a locale that exists but does not use a comma, so the saved
    // one is restored before skipping too.
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no comma-decimal locale installed";
  }
  CXCurrency value{};
  // -2.75 is exact in binary, so any difference comes from the locale. Text that passed through a
  // decimal comma could lose its fraction.
  EXPECT_NE(value.FromDouble(-2.75), 0);
  EXPECT_EQ(Text(value), u"-2.75");
  EXPECT_EQ(value.ToDouble(), -2.75);
  std::setlocale(LC_ALL, saved.c_str());
}
