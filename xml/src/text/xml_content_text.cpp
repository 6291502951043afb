/*
 * Copies text with its stray ampersands escaped, in two passes that share one test: the first sums
 * the exact size, the second writes. Both must decide alike for each '&', or the writes would
 * overrun the buffer.
 */
#include "text/xml_content_text.h"

#include <libxml/globals.h>

#include <climits>
#include <cstring>

namespace {

bool IsNameStart(xmlChar c) {
  // Bytes from 0x80 up, the parts of multi-byte UTF-8 characters, pass without being decoded.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(xmlChar c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsHexDigit(xmlChar c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the reference that starts at text[i] ('&'), or 0 when it is not
// a well-formed reference.
int ReferenceLength(const xmlChar* text, int i, int length) {
  int j = i + 1;
  if (j < length && text[j] == '#') {
    ++j;
    bool hex = j < length && text[j] == 'x';
    if (hex) ++j;
    int digits = 0;
    while (j < length && (hex ? IsHexDigit(text[j]) : (text[j] >= '0' && text[j] <= '9'))) {
      ++j;
      ++digits;
    }
    // The length counts both '&' and ';': for "&#x41;" at i = 0, j stops at 5 and the result is 6;
    // "&#;" has no digits and gives 0.
    return (digits > 0 && j < length && text[j] == ';') ? j - i + 1 : 0;
  }
  if (j >= length || !IsNameStart(text[j])) return 0;
  while (j < length && IsNameChar(text[j])) ++j;
  return (j < length && text[j] == ';') ? j - i + 1 : 0;
}

}  // namespace

xmlChar* EscapeLoneAmpersands(const xmlChar* text, int length, int* out_length) {
  if (text == nullptr) return nullptr;
  if (length < 0) {
    size_t n = std::strlen(reinterpret_cast<const char*>(text));
    if (n > static_cast<size_t>(INT_MAX)) return nullptr;
    length = static_cast<int>(n);
  }
  // First pass measures, second pass writes.
  size_t size = 0;
  for (int i = 0; i < length; ++i) {
    // Room for the added "amp;": "a&b" measures 7 bytes, while "&lt;" stays at 4.
    if (text[i] == '&' && ReferenceLength(text, i, length) == 0) size += 4;
    ++size;
  }
  // The escaped text's length must fit the int the library takes.
  if (size > static_cast<size_t>(INT_MAX) - 1) return nullptr;
  auto* copy = static_cast<xmlChar*>(xmlMalloc(size + 1));
  if (copy == nullptr) return nullptr;
  size_t o = 0;
  for (int i = 0; i < length; ++i) {
    copy[o++] = text[i];
    if (text[i] == '&' && ReferenceLength(text, i, length) == 0) {
      std::memcpy(copy + o, "amp;", 4);
      o += 4;
    }
  }
  copy[o] = 0;
  // Here o equals size, which the limit above keeps within an int.
  if (out_length != nullptr) *out_length = static_cast<int>(o);
  return copy;
}
