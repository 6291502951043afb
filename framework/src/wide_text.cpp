/*
 * Handles zero-terminated WCHAR text one unit at a time, with no allocation and no locale rules.
 * Null input text counts as empty, or as not found in the searches. The two copying functions take
 * a size that includes the terminator and cut longer text silently.
 */
#include "framework/wide_text.h"

size_t WideLength(const WCHAR* text) {
  if (text == nullptr) return 0;
  const WCHAR* p = text;
  while (*p != 0) ++p;
  return static_cast<size_t>(p - text);
}

size_t WideLengthBounded(const WCHAR* text, size_t max) {
  if (text == nullptr) return 0;
  size_t n = 0;
  while (n < max && text[n] != 0) ++n;
  return n;
}

int WideCompare(const WCHAR* a, const WCHAR* b) {
  static const WCHAR kEmpty[1] = {0};
  if (a == nullptr) a = kEmpty;
  if (b == nullptr) b = kEmpty;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

int WideCompareN(const WCHAR* a, const WCHAR* b, size_t n) {
  static const WCHAR kEmpty[1] = {0};
  if (a == nullptr) a = kEmpty;
  if (b == nullptr) b = kEmpty;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    // The units are equal here, so a zero ends both texts.
    if (a[i] == 0) break;
  }
  return 0;
}

bool WideEqual(const WCHAR* a, const WCHAR* b) { return WideCompare(a, b) == 0; }

size_t WideCopy(WCHAR* destination, size_t size, const WCHAR* source) {
  if (destination == nullptr || size == 0) return 0;
  size_t n = 0;
  if (source != nullptr) {
    // One unit stays reserved for the terminator: size 4 with "abcdef" stores "abc" and returns 3.
    while (n + 1 < size && source[n] != 0) {
      destination[n] = source[n];
      ++n;
    }
  }
  destination[n] = 0;
  return n;
}

const WCHAR* WideFindChar(const WCHAR* text, WCHAR c) {
  if (text == nullptr || c == 0) return nullptr;
  for (; *text != 0; ++text) {
    if (*text == c) return text;
  }
  return nullptr;
}

WCHAR* WideFindChar(WCHAR* text, WCHAR c) {
  return const_cast<WCHAR*>(WideFindChar(static_cast<const WCHAR*>(text), c));
}

const WCHAR* WideFindText(const WCHAR* text, const WCHAR* needle) {
  if (text == nullptr) return nullptr;
  if (needle == nullptr || *needle == 0) return text;
  for (; *text != 0; ++text) {
    size_t i = 0;
    while (needle[i] != 0 && text[i] == needle[i]) ++i;
    if (needle[i] == 0) return text;
  }
  return nullptr;
}

size_t WideFromAscii(WCHAR* destination, size_t size, const char* text) {
  if (destination == nullptr || size == 0) return 0;
  size_t n = 0;
  if (text != nullptr) {
    while (n + 1 < size && text[n] != 0) {
      // Without the cast, a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
      destination[n] = static_cast<unsigned char>(text[n]);
      ++n;
    }
  }
  destination[n] = 0;
  return n;
}
