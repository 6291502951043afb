/*
 * Checks wide printf formatting in the style of the Windows C runtime, where %s is wide text, %S
 * is narrow and exponents have three digits. Format runs the formatter and the measuring function
 * over the same arguments and demands equal answers. Other tests call _snwprintf or Measure
 * directly for cut results, huge fields and %n. An answer of -1 covers both a text that does not
 * fit and a refused format, so the buffer is often checked as well.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <string>

#include "platform/text.h"

namespace {

int Measure(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}

// Formats into a roomy buffer and checks that measuring agrees.
std::u16string Format(const char16_t* format, ...) {
  char16_t buffer[512];
  va_list args, again;
  va_start(args, format);
  // The first call uses up args, so measuring needs a copy of its own, taken before that call.
  va_copy(again, args);
  int n = _vsnwprintf(buffer, 512, format, args);
  int measured = _vscwprintf(format, again);
  va_end(again);
  va_end(args);
  EXPECT_EQ(n, measured) << std::string(format, format + std::char_traits<char16_t>::length(format));
  if (n < 0) return u"<failed>";
  EXPECT_EQ(buffer[n], u'\0');
  return std::u16string(buffer, n);
}

TEST(TextPrintf, Conversions) {
  const char16_t wide[] = u"w\u00E9";
  const char narrow[] = "n\xE9\x80";
  // %hd keeps 16 bits, so 70000 prints as 70000 - 65536 = 4464. The double nearest to 2.675 lies
  // just below it, so %.2f gives 2.67, while 2.5 is a tie and goes to the even 2. A width of -3
  // given for * means left-aligned in 3 columns. %.0d of 0 prints nothing, and unknown conversions
  // such as %y are copied as they stand.
  const struct {
    std::u16string actual;
    const char16_t* expected;
  } kCases[] = {
      {Format(u"%d|%i|%u", -42, 7, 3000000000u), u"-42|7|3000000000"},
      {Format(u"%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), u"   42|42   |-0042|+42| 42"},
      {Format(u"%.3d|%.0d|%8.3d", 5, 0, -5), u"005||    -005"},
      {Format(u"%x|%X|%#x|%o|%#o|%#x", 255, 255, 255, 8, 8, 0), u"ff|FF|0xff|10|010|0"},
      {Format(u"%hd|%hu|%ld|%lu", 70000, 70000, -1, -1), u"4464|4464|-1|4294967295"},
      {Format(u"%I64d|%lld|%I64x|%I32d", -9000000000LL, 9000000000LL, 0x123456789ABLL, -5),
       u"-9000000000|9000000000|123456789ab|-5"},
      {Format(u"%Id|%Iu", intptr_t{-3}, uintptr_t{3}), u"-3|3"},
      {Format(u"%*d|%-*d|%.*d", 4, 1, 3, 2, 3, 3), u"   1|2  |003"},
      {Format(u"%*d", -3, 1), u"1  "},
      {Format(u"%s|%ls|%5s|%-4s|%.1s", wide, wide, wide, wide, wide), u"w\u00E9|w\u00E9|   w\u00E9|w\u00E9  |w"},
      {Format(u"%S|%hs|%.2S", narrow, narrow, narrow), u"n\u00E9\u20AC|n\u00E9\u20AC|n\u00E9"},
      {Format(u"%s|%S|%.3s", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr),
              static_cast<const char16_t*>(nullptr)),
       u"(null)|(null)|(nu"},
      {Format(u"%c|%C|%hc|%lc|%3c", u'\u00E9', '\x80', 'a', u'z', u'x'), u"\u00E9|\u20AC|a|z|  x"},
      {Format(u"%f|%.2f|%.0f|%#.0f|%8.3f|%-8.1f|", 3.14159, 2.675, 2.5, 2.0, -1.5, 1.25),
       u"3.141590|2.67|2|2.|  -1.500|1.2     |"},
      {Format(u"%e|%E|%.2e|%e", 12345.678, 0.000123, 0.0, 1e300), u"1.234568e+004|1.230000E-004|0.00e+000|1.000000e+300"},
      {Format(u"%g|%g|%g|%G|%g|%#g|%g", 0.0001, 123456.0, 1234567.0, 1e-5, 100.0, 1.5, 0.5),
       u"0.0001|123456|1.23457e+006|1E-005|100|1.50000|0.5"},
      {Format(u"%+.1f|% .1f|%08.2f|%Lf", 1.0, 1.0, -3.5, 1.0), u"+1.0| 1.0|-0003.50|1.000000"},
      {Format(u"%f|%E|%5f", HUGE_VAL, -HUGE_VAL, NAN), u"inf|-INF|  nan"},
      {Format(u"100%%|%y|%5k|%", 1), u"100%|%y|%5k|%"},
      {Format(u"%p", reinterpret_cast<void*>(0xBEEF)),
       sizeof(void*) == 8 ? u"000000000000BEEF" : u"0000BEEF"},
  };
  for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kCases[i].actual, std::u16string(kCases[i].expected));
  }
}

TEST(TextPrintf, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string behind the pointer.
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma";
  EXPECT_EQ(Format(u"%.2f|%g", 1.5, 2.25), u"1.50|2.25");
  // The locale belongs to the whole process, so later tests would otherwise inherit the decimal
  // comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextPrintf, ResultThatDoesNotFitIsCutAndTerminated) {
  char16_t buffer[6];
  std::fill_n(buffer, 6, u'#');
  EXPECT_EQ(_snwprintf(buffer, 6, u"%s", u"abcde"), 5);
  EXPECT_EQ(std::u16string(buffer), u"abcde");
  // Exactly the buffer's size leaves no room for the terminator: -1.
  EXPECT_EQ(_snwprintf(buffer, 5, u"%s", u"abcde"), -1);
  EXPECT_EQ(std::u16string(buffer), u"abcd");
  std::fill_n(buffer, 6, u'#');
  // A size of 3 keeps the digits 1 and 2 plus the terminator, and the '#' behind them must
  // survive.
  EXPECT_EQ(_snwprintf(buffer, 3, u"%d", 123456), -1);
  EXPECT_EQ(std::u16string(buffer), u"12");
  EXPECT_EQ(buffer[3], u'#');
  EXPECT_EQ(_snwprintf(buffer, 1, u"x"), -1);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(_snwprintf(buffer, 0, u"x"), -1);
  EXPECT_EQ(_snwprintf(nullptr, 4, u"x"), -1);
}

TEST(TextPrintf, HugeWidthsAndPrecisionsDoNotOverflow) {
  char16_t buffer[8];
  EXPECT_EQ(_snwprintf(buffer, 8, u"%2147483647d", 1), -1);
  EXPECT_EQ(std::u16string(buffer), u"       ");
  EXPECT_EQ(_snwprintf(buffer, 8, u"%99999999999999999999d|", 1), -1);
  EXPECT_EQ(_snwprintf(buffer, 8, u"%.2147483647f", 1.0), -1);
  EXPECT_EQ(std::u16string(buffer), u"1.00000");
  // A total is returned as long as an int can hold it. A field of 2147483647 followed by one more
  // digit passes that limit and gives -1.
  EXPECT_EQ(Measure(u"%2147483646d", 1), 2147483646);
  EXPECT_EQ(Measure(u"%2147483647d%d", 1, 2), -1);
  // "1." and 1200 digits make 1202; in the next line the exponent e+000 adds 5 for 1207.
  EXPECT_EQ(Measure(u"%.1200f", 1.0), 1202);
  EXPECT_EQ(Measure(u"%.1200e", 1.0), 1207);
}

TEST(TextPrintf, PercentNIsRefused) {
  char16_t buffer[16];
  int written = 12345;
  // Output stops at %n: "ab" stays in the buffer, the c and the number are not written, and
  // nothing is stored through the address.
  EXPECT_EQ(_snwprintf(buffer, 16, u"ab%nc%d", &written, 5), -1);
  EXPECT_EQ(written, 12345);
  EXPECT_EQ(std::u16string(buffer), u"ab");
  EXPECT_EQ(Measure(u"%n", &written), -1);
  EXPECT_EQ(written, 12345);
}

}  // namespace
