/*
 * Checks CXWString through its public calls: assigning, appending, cutting, searching, replacing
 * and formatting zero-ended wide text. A typical case builds a string, runs one operation and
 * compares the whole text through S. Two themes recur: the empty string, which may be a shared
 * constant or an allocated empty buffer, and arguments that point into the string's own buffer and
 * must be read before that buffer changes. Format and AllocBuffer are also checked for failure,
 * which leaves the string empty.
 */
#include "framework/wide_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/text_support.h"

namespace {

// Relies on GetText answering a non-null pointer for an empty string too, which the first test
// checks.
std::u16string S(const CXWString& s) { return s.GetText(); }

}  // namespace

TEST(CXWString, EmptyFormsAreAlike) {
  CXWString a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_NE(a.GetText(), nullptr);
  EXPECT_EQ(a.GetText()[0], 0);
  EXPECT_EQ(a.GetLength(), 0);
  EXPECT_EQ(a.GetAt(0), 0);

  CXWString b(u"x");
  // Empty strings without a buffer answer this one shared address. Comparing pointers therefore
  // shows that the old buffer was given up, which comparing text could not.
  const WCHAR* constant = a.GetText();
  b.Assign(u"");
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.GetText(), constant);
  b = u"y";
  b.Assign(static_cast<const WCHAR*>(nullptr));
  EXPECT_EQ(b.GetText(), constant);
  b = u"z";
  b = static_cast<WCHAR>(0);
  EXPECT_EQ(b.GetText(), constant);

  // null and "" compare equal
  CXWString c(u"");
  c.AppendN(u"abc", 0);  // the XML form leaves an allocated empty buffer
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_NE(c.GetText(), constant);
  // The addresses differ, one constant and one allocated, so the comparison must go by content.
  EXPECT_FALSE(a != c);
  CXWString d;
  d.AppendNNonEmpty(u"abc", 0);  // the chart form leaves it null
  EXPECT_EQ(d.GetText(), constant);
}

TEST(CXWString, AssignmentForms) {
  CXWString s;
  s.AssignN(u"abcdef", 3);
  EXPECT_EQ(S(s), u"abc");
  s.AssignN(u"ab", 10);
  // A count of 10 stops at the terminator after two units.
  EXPECT_EQ(S(s), u"ab");
  s.AssignExact(u"abcdef", 4);
  EXPECT_EQ(S(s), u"abcd");
  s.AssignChar(u'q');
  EXPECT_EQ(S(s), u"q");
  s.AssignAnsi("caf\xE9", 1252);
  EXPECT_EQ(S(s), u"caf\u00E9");
  s.AssignAnsi("\xC3\xA9t\xC3\xA9", 65001);
  EXPECT_EQ(S(s), u"\u00E9t\u00E9");
  // Length counts units, not bytes: five UTF-8 bytes became three units.
  EXPECT_EQ(s.GetLength(), 3);
  s.AssignAnsi(nullptr, 1252);
  EXPECT_TRUE(s.IsEmpty());

  CXWString t(u"abcdef", 2);
  EXPECT_EQ(S(t), u"ab");
  CXWString copy(t);
  EXPECT_EQ(S(copy), u"ab");
  copy = CXWString(u"moved");
  EXPECT_EQ(S(copy), u"moved");
  EXPECT_EQ(t.GetAt(1), u'b');
  // Index 2 is the length, and reading there answers the terminator.
  EXPECT_EQ(t.GetAt(2), 0);

  // The count leaves out the terminator, so four units may be written, and the caller has to write
  // the closing zero itself.
  WCHAR* buffer = s.AllocBuffer(3);
  ASSERT_NE(buffer, nullptr);
  buffer[0] = u'x';
  buffer[1] = u'y';
  buffer[2] = u'z';
  buffer[3] = 0;
  EXPECT_EQ(S(s), u"xyz");
  // A negative size gives no buffer and also discards the old text.
  EXPECT_EQ(s.AllocBuffer(-1), nullptr);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CXWString, SelfAliasingArgumentsAreReadBeforeTheChange) {
  CXWString s(u"abcdef");
  // From here on the arguments point into the buffer of s. An operation that freed or overwrote
  // its buffer before reading them would use lost text.
  s.Assign(s.GetText());
  EXPECT_EQ(S(s), u"abcdef");
  s.Assign(s.GetText() + 2);
  EXPECT_EQ(S(s), u"cdef");
  s = s;  // NOLINT: self-assignment on purpose
  EXPECT_EQ(S(s), u"cdef");
  s.Append(s.GetText());
  EXPECT_EQ(S(s), u"cdefcdef");
  s.AppendN(s.GetText() + 6, 2);
  EXPECT_EQ(S(s), u"cdefcdefef");
  // Offset 8 of "cdefcdefef" is "ef", which goes in front.
  s.Prepend(s.GetText() + 8);
  EXPECT_EQ(S(s), u"efcdefcdefef");
  s.AssignN(s.GetText() + 4, 4);
  EXPECT_EQ(S(s), u"efcd");
  s.AssignExact(s.GetText() + 1, 2);
  EXPECT_EQ(S(s), u"fc");
  s = u"a;b;c";
  // The output is the string being searched, so the field must be extracted before s is replaced.
  s.GetField(1, u";", s);
  EXPECT_EQ(S(s), u"b");
  s = u"banana";
  s.Replace(s.GetText() + 1, s.GetText(), 0);  // "anana" by "banana"
  // The 'b' before the match stays and "banana" takes the place of "anana". Both arguments pointed
  // into the text being rebuilt.
  EXPECT_EQ(S(s), u"bbanana");
  s = u"xy";
  s.Format(u"%s-%s", s.GetText(), s.GetText() + 1);
  EXPECT_EQ(S(s), u"xy-y");
}

TEST(CXWString, AnsiTextInTheOwnBufferIsReadBeforeTheChange) {
  // Units 0x6261 0x6463 0x0065 are the bytes "abcde" and a zero.
  const WCHAR units[] = {0x6261, 0x6463, 0x0065, 0};
  CXWString s(units);
  s.AssignAnsi(reinterpret_cast<const char*>(s.GetText()), 1252);
  EXPECT_EQ(S(s), u"abcde");
  // The units are now those of "abcde", in bytes 61 00 62 00 and so on, so offset 2 reads 'b' and
  // then a zero.
  s.AssignAnsi(reinterpret_cast<const char*>(s.GetText()) + 2, 1252);
  EXPECT_EQ(S(s), u"b");
}

TEST(CXWString, AppendAndPrepend) {
  CXWString s(u"x");
  s.AppendN(u"ab", 3);  // the third unit is the terminator
  EXPECT_EQ(S(s), u"xab");
  s.AppendN(u"cd", 1);
  EXPECT_EQ(S(s), u"xabc");
  s.AppendN(u"e", 50);  // never reads beyond the text
  EXPECT_EQ(S(s), u"xabce");
  // A negative count or a null text appends nothing.
  s.AppendN(u"zz", -1);
  s.AppendN(nullptr, 2);
  s.AppendNNonEmpty(u"fg", 1);
  EXPECT_EQ(S(s), u"xabcef");
  s.AppendChar(u'!');
  s.PrependChar(u'<');
  s.Prepend(u"--");
  EXPECT_EQ(S(s), u"--<xabcef!");

  CXWString e;
  e.AppendN(u"", 0);
  EXPECT_TRUE(e.IsEmpty());
  e.AppendN(u"abc", 2);
  EXPECT_EQ(S(e), u"ab");
  CXWString f;
  f.AppendChar(u'a');
  EXPECT_EQ(S(f), u"a");
  CXWString g;
  g.Prepend(u"pre");
  EXPECT_EQ(S(g), u"pre");
  CXWString h;
  h.PrependChar(u'p');
  EXPECT_EQ(S(h), u"p");
  CXWString i;
  i.Append(nullptr);
  EXPECT_TRUE(i.IsEmpty());
}

TEST(CXWString, DeleteTruncateTrimUpper) {
  const struct {
    // The range is clipped to the text: 10 units from index 4 remove just "ef". An index at or
    // past the length 6, or a count of 0, changes nothing.
    int index, count;
    const char16_t* result;
  } deletes[] = {{1, 2, u"adef"},   {0, 6, u""},       {4, 10, u"abcd"},
                 {6, 1, u"abcdef"}, {7, 1, u"abcdef"}, {2, 0, u"abcdef"}};
  for (const auto& d : deletes) {
    CXWString s(u"abcdef");
    s.Delete(d.index, d.count);
    EXPECT_EQ(S(s), d.result) << d.index << "," << d.count;
  }
  CXWString s(u"abcdef");
  // Truncating to more than the current length neither lengthens nor changes the text.
  s.Truncate(9);
  EXPECT_EQ(S(s), u"abcdef");
  s.Truncate(3);
  EXPECT_EQ(S(s), u"abc");
  EXPECT_EQ(s.GetLength(), 3);
  s = u"  a b  ";
  s.Trim();
  EXPECT_EQ(S(s), u"a b");
  s = u"   ";
  s.Trim();
  EXPECT_TRUE(s.IsEmpty());
  s = u"cr\u00E8me";
  s.MakeUpper();
  EXPECT_EQ(S(s), u"CR\u00C8ME");
}

TEST(CXWString, Reading) {
  CXWString s(u"abcdef");
  EXPECT_EQ(S(s.Mid(2, 10)), u"cdef");
  EXPECT_EQ(S(s.Mid(2, 2)), u"cd");
  // Starting at the length or beyond it gives an empty string, and a count that is too large ends
  // with the text.
  EXPECT_TRUE(s.Mid(6, 1).IsEmpty());
  EXPECT_TRUE(s.Mid(7, 1).IsEmpty());
  EXPECT_EQ(S(s.Mid(4)), u"ef");
  EXPECT_TRUE(s.Mid(7).IsEmpty());
  EXPECT_EQ(S(s.Left(3)), u"abc");
  EXPECT_EQ(S(s.Left(30)), u"abcdef");
  EXPECT_TRUE(CXWString().Mid(0, 3).IsEmpty());
  EXPECT_EQ(S(CXWString(u"112233").SpanIncluding(u"12")), u"1122");
  // The span must begin at the first unit; 'x' is outside the set, so the result is empty.
  EXPECT_TRUE(CXWString(u"x12").SpanIncluding(u"12").IsEmpty());

  const struct {
    const char16_t* text;
    // Results count from the beginning of the string, not from start: "ef" searched from 4 answers
    // 4. A match that begins before start is not found, as with "cd" from 3.
    int start;
    int find, find_no_case;
  } finds[] = {
      {u"CD", 0, -1, 2},   {u"cd", 0, 2, 2},  {u"cd", 3, -1, -1}, {u"ef", 4, 4, 4},
      {u"efg", 4, -1, -1}, {u"f", 6, -1, -1}, {u"a", 7, -1, -1},
  };
  CXWString abcd(u"abcdef");
  for (const auto& f : finds) {
    EXPECT_EQ(abcd.Find(f.text, f.start), f.find) << U8(f.text) << f.start;
    EXPECT_EQ(abcd.FindNoCase(f.text, f.start), f.find_no_case) << U8(f.text) << f.start;
  }
  EXPECT_EQ(CXWString(u"abcd").FindNoCase(u"CD", 0), 2);
  EXPECT_EQ(CXWString(u"abcd").Find(u"CD", 0), -1);
  EXPECT_EQ(CXWString(u"CAF\u00C9").FindNoCase(u"\u00E9", 0), 3);
  EXPECT_EQ(abcd.FindChar(u'c', 0), 2);
  EXPECT_EQ(abcd.FindChar(u'c', 3), -1);
  EXPECT_EQ(abcd.FindChar(u'c', 9), -1);
  EXPECT_EQ(CXWString().FindChar(u'c', 0), -1);
  // The earliest position in the string decides, not the order of the set: 'd' at 3 comes before
  // 'f' at 5.
  EXPECT_EQ(abcd.FindOneOf(u"xfd"), 3);
  EXPECT_EQ(abcd.FindOneOf(u"xyz"), -1);
  EXPECT_EQ(abcd.FindOneOf(nullptr), -1);
}

TEST(CXWString, ComparisonAndFields) {
  EXPECT_FALSE(CXWString(u"abc") != CXWString(u"abc"));
  EXPECT_TRUE(CXWString(u"abc") != CXWString(u"ABC"));
  EXPECT_TRUE(CXWString(u"abc") != CXWString());
  // The comparison between two CXWString objects passes over accents as well as case.
  EXPECT_EQ(CXWString(u"\u00C9l\u00E9phant").EqualsNoCase(CXWString(u"ELEPHANT")), 1);
  EXPECT_EQ(CXWString(u"abc").EqualsNoCase(u"ABC"), 1);
  EXPECT_EQ(CXWString(u"abc").EqualsNoCase(u"ABD"), 0);
  EXPECT_EQ(CXWString().EqualsNoCase(u""), 1);
  EXPECT_EQ(CXWString().EqualsNoCase(static_cast<const WCHAR*>(nullptr)), 1);
  EXPECT_EQ(CXWString().EqualsNoCase(u"a"), 0);
  EXPECT_EQ(CXWString(u"a").EqualsNoCase(static_cast<const WCHAR*>(nullptr)), 0);

  CXWString fields(u"a;b;c");
  CXWString out;
  const char16_t* expected[] = {u"a", u"b", u"c"};
  for (int n = 0; n < 3; ++n) {
    ASSERT_EQ(fields.GetField(n, u";", out), 1);
    EXPECT_EQ(S(out), expected[n]);
  }
  // Fields are numbered from 0, so three fields end at index 2. A text without the separator is a
  // single field 0, but an empty string has no field at all.
  EXPECT_EQ(fields.GetField(3, u";", out), 0);
  ASSERT_EQ(CXWString(u"abc").GetField(0, u";", out), 1);
  EXPECT_EQ(S(out), u"abc");
  EXPECT_EQ(CXWString().GetField(0, u";", out), 0);
}

TEST(CXWString, Replace) {
  const struct {
    const char16_t* text;
    // The search goes on after the matched text, so removing "an" from "banana" by a null
    // replacement gives "ba". An empty or null search text and a start at or past the end leave
    // the string as it was.
    const char16_t* old_text;
    const char16_t* new_text;
    int ignore_case;
    int start;
    const char16_t* result;
  } cases[] = {
      {u"banana", u"a", u"xyz", 0, 0, u"bxyznxyznxyz"},
      {u"banana", u"", u"xyz", 0, 0, u"banana"},
      {u"banana", nullptr, u"xyz", 0, 0, u"banana"},
      {u"banana", u"A", u"o", 0, 0, u"banana"},
      {u"banana", u"A", u"o", 1, 0, u"bonono"},
      {u"banana", u"an", nullptr, 0, 0, u"ba"},
      {u"banana", u"ana", u"_", 0, 0, u"b_na"},  // occurrences do not overlap
      {u"banana", u"a", u"o", 0, 2, u"banono"},  // text before start kept
      {u"banana", u"a", u"o", 0, 6, u"banana"},
      {u"banana", u"a", u"o", 0, 9, u"banana"},
      {u"", u"a", u"o", 0, 0, u""},
      {u"aaa", u"aaa", u"", 0, 0, u""},
      {u"CAF\u00C9 caf\u00E9", u"caf\u00E9", u"th\u00E9", 1, 0, u"th\u00E9 th\u00E9"},
  };
  for (const auto& c : cases) {
    CXWString s(c.text);
    // Start 0 goes through the call without the fourth argument, which also checks its default.
    if (c.start == 0) {
      s.Replace(c.old_text, c.new_text, c.ignore_case);
    } else {
      s.Replace(c.old_text, c.new_text, c.ignore_case, c.start);
    }
    EXPECT_EQ(S(s), c.result) << U8(c.text) << " " << (c.old_text ? U8(c.old_text) : "null");
  }
}

TEST(CXWString, ReplaceAroundTheStackBufferSize) {
  // Final lengths 1023, 1024 (last one built on the stack), 1025 and 4000
  // (allocated work buffer).
  for (int final_length : {1023, 1024, 1025, 4000}) {
    // One unit is replaced by two, so the text starts one unit short of the wanted final length.
    std::u16string text(static_cast<size_t>(final_length - 1), u'a');
    text[10] = u'#';
    CXWString s(text.c_str());
    s.Replace(u"#", u"<>", 0);
    std::u16string expected = text.substr(0, 10) + u"<>" + text.substr(11);
    ASSERT_EQ(s.GetLength(), final_length);
    EXPECT_EQ(S(s), expected);
  }
  // Growth by many occurrences past the boundary.
  std::u16string many(600, u'x');
  // The 600 units fit within 1024 but their 1200 replacements do not, so the limit is crossed by
  // the growth.
  CXWString s(many.c_str());
  s.Replace(u"x", u"yz", 0);
  // The 1200 'y' units are only a placeholder: the whole range is replaced by "yz" repeated 600
  // times.
  EXPECT_EQ(S(s), std::u16string(1200, u'y').replace(0, 1200, [] {
    std::u16string r;
    for (int i = 0; i < 600; ++i) r += u"yz";
    return r;
  }()));
}

TEST(CXWString, Format) {
  CXWString s;
  // In this wide format %s takes wide text and %S narrow text. The assertion also checks that
  // success is answered as 1.
  ASSERT_EQ(s.Format(u"%d-%s-%S-%c-%5.1f|%-4d|%04x|%I64d|%%", -42, u"wide", "narrow", u'Z', 3.14159,
                     7, 255, static_cast<long long>(1) << 40),
            1);
  EXPECT_EQ(S(s), u"-42-wide-narrow-Z-  3.1|7   |00ff|1099511627776|%");
  // A null wide text prints the platform's null marker.
  s.Format(u"[%s]", static_cast<const WCHAR*>(nullptr));
  EXPECT_EQ(S(s), u"[(null)]");
  // Width and precision from the arguments, and arguments after them.
  s.Format(u"%*d|%.*s|%s", 6, 12, 2, u"abcdef", u"end");
  // 6 is used up as the width of 12, and 2 as the precision that cuts "abcdef" to "ab". The final
  // "end" shows that the arguments stayed in step.
  EXPECT_EQ(S(s), u"    12|ab|end");
  // The platform refuses %n: nothing is written through it and the format
  // fails, leaving the string empty.
  int target = 12345;
  s = u"before";
  EXPECT_EQ(s.Format(u"ab%ncd%d", &target, 9), 0);
  EXPECT_EQ(target, 12345);
  EXPECT_TRUE(s.IsEmpty());
  // Conversions the formatter does not know are copied as they are.
  s.Format(u"%5y|%Id|%s", static_cast<intptr_t>(-3), u"ok");
  // The unknown %5y uses up no argument, so -3 still goes to %Id, which takes a pointer-sized
  // integer.
  EXPECT_EQ(S(s), u"%5y|-3|ok");
  // Longer than the estimate: still complete.
  s.Format(u"%.50d", -5);
  // Fifty digits with leading zeros, plus the minus sign.
  EXPECT_EQ(s.GetLength(), 51);
  s.Format(u"%10c", u'x');
  EXPECT_EQ(S(s), u"         x");
  s.Format(u"%.400f", 1e300);
  // 1e300 has 301 digits before the point, followed by the point and 400 decimals, 702 units in
  // all.
  EXPECT_EQ(s.GetLength(), 301 + 1 + 400);
  s.Format(u"");
  EXPECT_TRUE(s.IsEmpty());

  // The kFormat tag selects the constructor that formats, apart from the one taking a text and a
  // count.
  CXWString built(CXWString::kFormat, u"%s=%d", u"n", 3);
  EXPECT_EQ(S(built), u"n=3");
}

TEST(CXWString, FormatRefusesUnboundedWidths) {
  CXWString s(u"keep");
  // A refused format answers 0 and drops the old text, so "keep" must not survive.
  EXPECT_EQ(s.Format(u"%2147483647d", 1), 0);
  EXPECT_TRUE(s.IsEmpty());
  s = u"keep";
  // This width has more digits than an int can hold, so reading it must not wrap round to a small
  // number.
  EXPECT_EQ(s.Format(u"%99999999999999999999s", u"x"), 0);
  EXPECT_TRUE(s.IsEmpty());
  s = u"keep";
  // A negative width argument means left alignment with its magnitude, but the magnitude of
  // INT32_MIN does not fit in an int.
  EXPECT_EQ(s.Format(u"%*d", INT32_MIN, 1), 0);
  EXPECT_TRUE(s.IsEmpty());
  s = u"keep";
  // The precision is limited as well, even though "x" would print just one unit.
  EXPECT_EQ(s.Format(u"%.2147483647s", u"x"), 0);
  EXPECT_TRUE(s.IsEmpty());
}
