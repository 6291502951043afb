#include <gtest/gtest.h>

#include <cstdarg>

#include "framework/format_scan.h"

namespace {

long Scan(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  long n = ScanFormatLength(format, args);
  va_end(args);
  return n;
}

}  // namespace

TEST(ScanFormatLength, CountsEachItem) {
  EXPECT_EQ(Scan(u""), 0);
  EXPECT_EQ(Scan(u"abc"), 6);          // 2 per ordinary character
  EXPECT_EQ(Scan(u"%%"), 2);
  EXPECT_EQ(Scan(u"%s", u"hello"), 5);  // the text's length
  EXPECT_EQ(Scan(u"%s", static_cast<const WCHAR*>(nullptr)), 6);
  EXPECT_EQ(Scan(u"%s", u""), 1);       // at least 1
  EXPECT_EQ(Scan(u"%.2s", u"hello"), 2);
  EXPECT_EQ(Scan(u"%10s", u"hello"), 10);
  EXPECT_EQ(Scan(u"%10.2s", u"hello"), 10);
  EXPECT_EQ(Scan(u"%S", "bytes"), 5);
  EXPECT_EQ(Scan(u"%hs", "bytes"), 5);
  EXPECT_EQ(Scan(u"%ls", u"wide"), 4);
  EXPECT_EQ(Scan(u"%c%C", u'a', 'b'), 4);
  EXPECT_EQ(Scan(u"%d", 5), 32);
  EXPECT_EQ(Scan(u"%40d", 5), 40);
  EXPECT_EQ(Scan(u"%30.20d", 5), 50);
  EXPECT_EQ(Scan(u"%#x", 5), 34);
  EXPECT_EQ(Scan(u"%p", &Scan), 32);
  EXPECT_EQ(Scan(u"%f", 1.0), 512);
  EXPECT_EQ(Scan(u"%600.2f", 1.0), 602);
  EXPECT_EQ(Scan(u"%n", static_cast<int*>(nullptr)), 0);
}

TEST(ScanFormatLength, ReadsArgumentsInOrder) {
  // Each text's length is found only when the arguments before it were
  // consumed with their right sizes and classes.
  EXPECT_EQ(Scan(u"%I64d%s", 1LL << 40, u"abc"), 35);
  EXPECT_EQ(Scan(u"%lld%s", 1LL << 40, u"abc"), 35);
  EXPECT_EQ(Scan(u"%f%d%s", 2.5, 7, u"abcd"), 512 + 32 + 4);
  EXPECT_EQ(Scan(u"%*d%s", 45, 1, u"ab"), 45 + 2);
  EXPECT_EQ(Scan(u"%.*s%s", 1, u"xyz", u"ab"), 1 + 2);
  EXPECT_EQ(Scan(u"%n%s", static_cast<int*>(nullptr), u"ab"), 2);
  EXPECT_EQ(Scan(u"%c%S", u'x', "abc"), 2 + 3);
  EXPECT_EQ(Scan(u"%Id%s", static_cast<intptr_t>(1), u"abc"), 32 + 3);
  EXPECT_EQ(Scan(u"%Lf%s", 1.0, u"abc"), 512 + 3);
  // A conversion the formatter does not know consumes nothing.
  EXPECT_EQ(Scan(u"%y%s", u"abc"), 4 + 3);
  EXPECT_EQ(Scan(u"%hhd%s", u"abc"), 2 * 3 + 2 + 3);
}

TEST(ScanFormatLength, RefusesWidthsBeyondTheBound) {
  EXPECT_EQ(Scan(u"%2147483647d", 1), -1);
  EXPECT_EQ(Scan(u"%2147483393d", 1), -1);          // just beyond 0x7FFFFF00
  EXPECT_EQ(Scan(u"%2147483392d", 1), 2147483392);  // 0x7FFFFF00 itself
  EXPECT_EQ(Scan(u"%*d", -2147483647 - 1, 1), -1);
  EXPECT_EQ(Scan(u"%.99999999999999999999f", 1.0), -1);
  EXPECT_EQ(Scan(u"%1073741824d%1073741824d", 1, 2), -1);  // the total is capped too
}
