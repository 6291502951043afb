/*
 * Checks FormatMessageW: patterns with numbered inserts, built-in system texts, and the buffer
 * handling around both. FromString passes arguments as a va_list and FromArray as an array of
 * words, and both turn the outcome into a string to compare. A va_list can be walked only forward,
 * so an insert used twice depends on the value kept from its first reading. An answer of 0 can
 * mean an empty text as well as a failure, which is why the last error is cleared and read around
 * it.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "platform/core.h"
#include "platform/text.h"

namespace {

// FormatMessageW from a pattern with a va_list; "<failed N>" with the last
// error when it answers 0 for a text that should not be empty.
std::u16string FromString(DWORD flags, const char16_t* pattern, ...) {
  char16_t buffer[256];
  va_list args;
  va_start(args, pattern);
  SetLastError(0);
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | flags, pattern, 0, 0, buffer, 256, &args);
  va_end(args);
  // An empty result alone is no failure, so the error code decides. Its last decimal digit is
  // shown: ERROR_INVALID_PARAMETER is 87, which gives "<failed 7>".
  if (n == 0 && GetLastError() != 0) return u"<failed " + std::u16string(1, char16_t(u'0' + GetLastError() % 10)) + u">";
  EXPECT_EQ(buffer[n], u'\0');
  return std::u16string(buffer, n);
}

// With FORMAT_MESSAGE_ARGUMENT_ARRAY the last parameter is really the address of the first word,
// hence the cast to va_list*. Any 0 counts as failure here, so patterns whose text may be empty do
// not suit this helper.
std::u16string FromArray(DWORD flags, const char16_t* pattern, const DWORD_PTR* array) {
  char16_t buffer[256];
  SetLastError(0);
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | flags, pattern, 0, 0,
                           buffer, 256, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(array)));
  if (n == 0) return u"<failed>";
  return std::u16string(buffer, n);
}

TEST(TextFormatMessage, InsertsAndEscapes) {
  const char narrow[] = "caf\xE9";
  // The calls run while the table is built; the loop below just compares. An insert without a type
  // is wide text, and its number picks the argument, so "%2 before %1" prints the second one
  // first. In the 64-bit row %1 must be read at full width, or %2 could start in the wrong place.
  // With FORMAT_MESSAGE_MAX_WIDTH_MASK the pattern's own line breaks become a space each, while %n
  // still gives \r\n.
  const struct {
    std::u16string actual;
    const char16_t* expected;
  } kCases[] = {
      {FromString(0, u"Impossible de lire le fichier <%1!s!>.", u"a.txt"), u"Impossible de lire le fichier <a.txt>."},
      {FromString(0, u"%1 et %2", u"un", u"deux"), u"un et deux"},
      {FromString(0, u"<%1!u!> %2!d! %3!x! %4!5i!|", 42u, -7, 255, 3), u"<42> -7 ff     3|"},
      {FromString(0, u"%1!ls! %2!hs! %3!S!", u"w", narrow, narrow), u"w caf\u00E9 caf\u00E9"},
      {FromString(0, u"%1!I64d! then %2", -5000000000LL, u"next"), u"-5000000000 then next"},
      {FromString(0, u"%1 %1 %2!d! %2!d!", u"x", 9), u"x x 9 9"},
      {FromString(0, u"%2 before %1", u"one", u"two"), u"two before one"},
      {FromString(0, u"100%% %. %! %  a%tb%rc%nd"), u"100% . !   a\tb\rc\r\nd"},
      {FromString(0, u"line\nnext%0 dropped"), u"line\nnext"},
      {FromString(0, u"trailing %"), u"trailing %"},
      {FromString(0, u"%q stays"), u"%q stays"},
      {FromString(FORMAT_MESSAGE_IGNORE_INSERTS, u"%1 and %2!d!%n%%"), u"%1 and %2!d!\r\n%"},
      {FromString(FORMAT_MESSAGE_MAX_WIDTH_MASK, u"one\r\ntwo\nthree%nfour\r\n"), u"one two three\r\nfour "},
      {FromString(0, u"%1!d! %1!n!", 1, nullptr), u"<failed 7>"},  // %n refused: ERROR_INVALID_PARAMETER
      {FromString(0, u"%1!d", 1), u"<failed 7>"},  // unterminated type
  };
  for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kCases[i].actual, std::u16string(kCases[i].expected));
  }
}

TEST(TextFormatMessage, ArgumentArrayReadsOneWordPerInsert) {
  // Text goes in as an address, and -2 is widened to a full word from which !d! takes the int
  // again. %1 is used twice and reads the same first word both times.
  const DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(u"fichier"), 28003, static_cast<DWORD_PTR>(-2),
                            reinterpret_cast<DWORD_PTR>("octets")};
  EXPECT_EQ(FromArray(0, u"%1: %2!u! %3!d! %4!hs! %1", args), u"fichier: 28003 -2 octets fichier");
  const DWORD_PTR width_and_value[] = {5, 42};
  EXPECT_EQ(FromArray(0, u"%1!*d!|", width_and_value), u"   42|");  // '*' takes the word, the number the next
  // With inserts ignored nothing is read, not even a null array.
  char16_t buffer[32];
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_IGNORE_INSERTS,
                           u"%1 %2", 0, 0, buffer, 32, nullptr),
            5u);
  EXPECT_EQ(std::u16string(buffer), u"%1 %2");
  SetLastError(0);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, u"%1", 0, 0, buffer, 32,
                           nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A va_list says nothing of what it holds: an insert read again in another
// type, or a type that holds a directive of its own, is refused with nothing
// written, while reading an insert again in its own type still works.
TEST(TextFormatMessage, InsertReadAgainInAnotherTypeIsRefused) {
  const struct {
    const char16_t* pattern;
    bool refused;
  } kCases[] = {
      {u"%1!f! %1", true},           // a kept double read as a text address
      {u"%1!d! %1!f!", true},        // a kept int read as a double
      {u"%1!d! %1!*d!", true},       // more arguments than were kept
      {u"%1!d%s!", true},            // a second directive inside the type
      {u"%1!.1f! %1!.2f! %2", false},  // the same type twice
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
    // Marker text: finding it unchanged after a refusal shows that no part of the message was
    // written.
    char16_t buffer[64] = u"untouched";
    SetLastError(0);
    // A va_list has to come from a variadic function, so the lambda turns the two fixed arguments
    // into one. The pattern is passed in as well because va_start needs a named parameter to start
    // from.
    DWORD n = [&](const char16_t* pattern, ...) {
      va_list args;
      va_start(args, pattern);
      DWORD answer = FormatMessageW(FORMAT_MESSAGE_FROM_STRING, pattern, 0, 0, buffer, 64, &args);
      va_end(args);
      return answer;
    }(c.pattern, 1.5, u"x");
    if (c.refused) {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
      EXPECT_EQ(std::u16string(buffer), u"untouched");
    } else {
      // The kept 1.5 is printed with one and then two decimals, and %2 still finds u"x", so the
      // second reading of %1 used up no further argument.
      EXPECT_EQ(std::u16string(buffer, n), u"1.5 1.50 x");
    }
  }
}

TEST(TextFormatMessage, SystemTexts) {
  char16_t buffer[128];
  for (DWORD id : {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_INVALID_PARAMETER, ERROR_INSUFFICIENT_BUFFER,
                   ERROR_NO_UNICODE_TRANSLATION, ERROR_RESOURCE_LANG_NOT_FOUND}) {
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, id, 0, buffer, 128,
                             nullptr);
    // More than two units means there is text before the line break, and it keeps buffer + n - 2
    // inside the buffer on the next line.
    ASSERT_GT(n, 2u) << id;
    EXPECT_EQ(std::u16string(buffer + n - 2), u"\r\n") << id;
  }
  // Under this mask the line break that closes the text turns into a single space.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr, ERROR_FILE_NOT_FOUND,
                           0, buffer, 128, nullptr);
  EXPECT_EQ(std::u16string(buffer, n), u"The file was not found. ");

  // An id with no text and a known id in a language without texts fail with different errors. The
  // same ERROR_FILE_NOT_FOUND that fails for 0x040C succeeds for 0x0409 below.
  const struct {
    DWORD id;
    DWORD language;
    DWORD error;
  } kFailures[] = {{99999, 0, ERROR_MR_MID_NOT_FOUND}, {ERROR_FILE_NOT_FOUND, 0x040C, ERROR_RESOURCE_LANG_NOT_FOUND}};
  for (auto f : kFailures) {
    SetLastError(0);
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, f.id, f.language, buffer, 128, nullptr), 0u);
    EXPECT_EQ(GetLastError(), f.error);
  }
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0x0409, buffer, 128, nullptr), 0u);
}

TEST(TextFormatMessage, AllocatedBufferAndSmallBuffer) {
  LPWSTR text = nullptr;
  DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(u"a.txt")};
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer parameter takes the address of the pointer,
  // cast to LPWSTR, and the size is a minimum, here 0. The caller owns the block and must give it
  // to LocalFree.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                           u"<%1>", 0, 0, reinterpret_cast<LPWSTR>(&text), 0, reinterpret_cast<va_list*>(args));
  ASSERT_EQ(n, 7u);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"<a.txt>");
  EXPECT_GE(LocalSize(text), 8 * sizeof(WCHAR));
  EXPECT_EQ(LocalFree(text), nullptr);

  char16_t buffer[8];
  std::fill_n(buffer, 8, u'#');
  // Seven units and the terminator fill the 8 exactly; the eight units tried next would need 9.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"1234567", 0, 0, buffer, 8, nullptr), 7u);
  SetLastError(0);
  std::fill_n(buffer, 8, u'#');
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"12345678", 0, 0, buffer, 8, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[7], u'#');  // nothing written beyond the buffer, and no partial text
  // A width past any sensible size fails rather than allocating it.
  SetLastError(0);
  // text still holds the address freed above, so the null check after this call shows that the
  // failing call itself clears the pointer.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                           u"%1!2000000000s!", 0, 0, reinterpret_cast<LPWSTR>(&text), 0,
                           reinterpret_cast<va_list*>(args)),
            0u);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OUTOFMEMORY));

  const struct {
    DWORD flags;
    LPCVOID source;
    LPWSTR out;
  } kBad[] = {
      {FORMAT_MESSAGE_FROM_STRING, nullptr, buffer},
      {FORMAT_MESSAGE_FROM_STRING, u"x", nullptr},
      {0, u"x", buffer},
      {FORMAT_MESSAGE_FROM_STRING | 0x80000, u"x", buffer},
      {FORMAT_MESSAGE_FROM_STRING, u"%1", buffer},  // an insert and no arguments
  };
  for (auto b : kBad) {
    SetLastError(0);
    EXPECT_EQ(FormatMessageW(b.flags, b.source, 0, 0, b.out, 8, nullptr), 0u) << b.flags;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << b.flags;
  }
}

}  // namespace
