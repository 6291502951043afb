/*
 * Picks fields out of separated text, trims text in place, and converts between wide and narrow
 * forms. FindField and the trims work in the caller's memory, while DuplicateAnsiAsWide returns a
 * malloc block that the caller must free. The two unaligned routines handle text as byte pairs, so
 * it may start at an odd address.
 */
#include "framework/text_functions.h"

#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "char_services.h"
#include "framework/text_compare.h"
#include "framework/wide_text.h"
#include "platform/text.h"

// Fields count from 0, and two separators in a row enclose an empty one. With "a,,b" and a comma,
// n = 1 gives length 0, n = 2 gives "b", and n = 3 returns 0 with the outputs untouched.
int FindField(const WCHAR* text, int n, const WCHAR* separator, const WCHAR** start, int* length) {
  if (text == nullptr || n < 0) return 0;
  const size_t sep_length = WideLength(separator);
  const WCHAR* pos = text;
  for (int i = 0;; ++i) {
    // An empty separator is never searched for, so the whole text is field 0 and any higher n
    // fails.
    const WCHAR* sep = sep_length == 0 ? nullptr : WideFindText(pos, separator);
    if (i == n) {
      if (start != nullptr) *start = pos;
      if (length != nullptr) {
        *length =
            static_cast<int>(sep != nullptr ? sep - pos : static_cast<ptrdiff_t>(WideLength(pos)));
      }
      return 1;
    }
    if (sep == nullptr) return 0;
    pos = sep + sep_length;
  }
}

int CompareTextNoCase(const WCHAR* a, const WCHAR* b, DWORD mode) {
  return CompareText(a, b, mode | kFoldIgnoreCase);
}

void TrimTextRight(WCHAR* text) {
  if (text == nullptr) return;
  size_t n = WideLength(text);
  while (n > 0 && IsSpaceChar(text[n - 1])) --n;
  text[n] = 0;
}

void TrimTextLeft(WCHAR* text) {
  if (text == nullptr) return;
  size_t skip = 0;
  while (text[skip] != 0 && IsSpaceChar(text[skip])) ++skip;
  if (skip == 0) return;
  size_t rest = WideLength(text + skip);
  // The ranges overlap, hence memmove; the extra unit carries the terminator along.
  std::memmove(text, text + skip, (rest + 1) * sizeof(WCHAR));
}

void TrimText(WCHAR* text) {
  // Trimming the right end first empties an all-space text, and leaves fewer units for the left
  // trim to move.
  TrimTextRight(text);
  TrimTextLeft(text);
}

namespace {

// The C locale, for reading numbers whatever the process locale is.
locale_t CLocale() {
  // Created on the first call and kept for later ones; newlocale may fail, which leaves it null.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

double ConvertTextToDouble(const WCHAR* text) {
  // At most 99 bytes and the terminator: one unit gives at most one byte in
  // code page 1252, so 99 units are converted into room for 99 bytes.
  char buffer[100];
  buffer[0] = 0;
  if (text != nullptr) {
    int units = static_cast<int>(WideLengthBounded(text, sizeof(buffer) - 1));
    int bytes = units == 0
                    ? 0
                    : WideCharToMultiByte(1252, 0, text, units, buffer,
                                          static_cast<int>(sizeof(buffer) - 1), nullptr, nullptr);
    // A failed conversion leaves an empty buffer, which reads as 0.
    if (bytes < 0 || bytes > static_cast<int>(sizeof(buffer) - 1)) bytes = 0;
    buffer[bytes] = 0;
  }
  locale_t c = CLocale();
  // Without the C locale, the decimal point follows the process locale.
  if (c == static_cast<locale_t>(0)) return std::strtod(buffer, nullptr);
  return strtod_l(buffer, nullptr, c);
}

WCHAR* DuplicateAnsiAsWide(const char* text, int length, UINT code_page) {
  if (text == nullptr || length < -1) return nullptr;
  size_t n = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
  // Keeps n within an int for the conversion call below.
  if (n > 0x7FFFFF00u) return nullptr;
  auto* copy = static_cast<WCHAR*>(std::malloc((n + 1) * sizeof(WCHAR)));
  if (copy == nullptr) return nullptr;
  int written = 0;
  if (n > 0) {
    written =
        MultiByteToWideChar(code_page, 0, text, static_cast<int>(n), copy, static_cast<int>(n));
    // A failed conversion still returns an allocated, empty text; null is left for bad arguments
    // and failed allocation.
    if (written < 0 || static_cast<size_t>(written) > n) written = 0;
  }
  copy[written] = 0;
  return copy;
}

size_t WideLengthUnaligned(const void* text) {
  if (text == nullptr) return 0;
  const auto* p = static_cast<const unsigned char*>(text);
  size_t n = 0;
  while (p[2 * n] != 0 || p[2 * n + 1] != 0) ++n;
  return n;
}

void* WideCopyUnaligned(void* destination, const void* source, size_t n) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  size_t i = 0;
  if (s != nullptr) {
    for (; i < n && (s[2 * i] != 0 || s[2 * i + 1] != 0); ++i) {
      d[2 * i] = s[2 * i];
      d[2 * i + 1] = s[2 * i + 1];
    }
  }
  // Exactly n units are filled: "ab" with n = 4 becomes a, b, 0, 0. A source of n or more units
  // leaves no terminator. The result points just past the n units.
  if (i < n) std::memset(d + 2 * i, 0, 2 * (n - i));
  return d + 2 * n;
}
