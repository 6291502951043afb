// Case mapping of UTF-16 text, one character to one character (the simple
// mappings), so a text never changes length: U+00DF stays as it is in upper
// case. Supplementary characters (surrogate pairs) are mapped as well.
#include <unicode/utf16.h>

#include "platform/text.h"
#include "text/icu_library.h"

namespace {

using CaseMap = UChar32 (*)(UChar32);

// Without ICU only ASCII letters change case.
UChar32 ASCIIUpper(UChar32 c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; }
UChar32 ASCIILower(UChar32 c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

CaseMap Upper() { return platform::Icu() ? platform::Icu()->u_toupper : ASCIIUpper; }
CaseMap Lower() { return platform::Icu() ? platform::Icu()->u_tolower : ASCIILower; }

void MapUnits(CaseMap map, LPWSTR text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    char16_t unit = text[i];
    if (U16_IS_LEAD(unit) && i + 1 < length && U16_IS_TRAIL(text[i + 1])) {
      UChar32 mapped = map(U16_GET_SUPPLEMENTARY(unit, text[i + 1]));
      if (mapped > 0xFFFF) {
        text[i] = U16_LEAD(mapped);
        text[i + 1] = U16_TRAIL(mapped);
      }
      ++i;
      continue;
    }
    UChar32 mapped = map(unit);
    if (mapped <= 0xFFFF) text[i] = static_cast<char16_t>(mapped);
  }
}

LPWSTR MapTextOrCharacter(CaseMap map, LPWSTR text_or_char) {
  auto value = reinterpret_cast<uintptr_t>(text_or_char);
  if (value <= 0xFFFF) {
    UChar32 mapped = map(static_cast<UChar32>(value));
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(mapped <= 0xFFFF ? mapped : value));
  }
  size_t length = 0;
  while (text_or_char[length]) ++length;
  MapUnits(map, text_or_char, length);
  return text_or_char;
}

}  // namespace

PLATFORM_API LPWSTR CharUpperW(LPWSTR text_or_char) { return MapTextOrCharacter(Upper(), text_or_char); }

PLATFORM_API LPWSTR CharLowerW(LPWSTR text_or_char) { return MapTextOrCharacter(Lower(), text_or_char); }

PLATFORM_API DWORD CharUpperBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  MapUnits(Upper(), text, length);
  return length;
}

PLATFORM_API DWORD CharLowerBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  MapUnits(Lower(), text, length);
  return length;
}
