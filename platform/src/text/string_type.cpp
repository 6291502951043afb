// GetStringTypeW: the CT_CTYPE1 classes of each UTF-16 unit, from ICU's
// character properties. Both units of a surrogate pair get the classes of
// the character they make.
#include <unicode/utf16.h>

#include "platform/core.h"
#include "platform/text.h"
#include "text/icu_library.h"

namespace {

WORD Ctype1(const platform::IcuFunctions& icu, UChar32 c) {
  WORD types = 0;
  int8_t category = icu.u_charType(c);
  if (icu.u_isupper(c)) types |= C1_UPPER;
  if (icu.u_islower(c)) types |= C1_LOWER;
  if (icu.u_isdigit(c)) types |= C1_DIGIT;
  if (icu.u_isUWhiteSpace(c)) types |= C1_SPACE;
  // Punctuation as in the C library: marks and symbols alike.
  if (icu.u_ispunct(c) || category == U_MATH_SYMBOL || category == U_CURRENCY_SYMBOL ||
      category == U_MODIFIER_SYMBOL || category == U_OTHER_SYMBOL)
    types |= C1_PUNCT;
  if (category == U_CONTROL_CHAR) types |= C1_CNTRL;
  if (icu.u_isblank(c)) types |= C1_BLANK;
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) types |= C1_XDIGIT;
  if (icu.u_isUAlphabetic(c)) types |= C1_ALPHA;
  return types;
}

}  // namespace

PLATFORM_API BOOL GetStringTypeW(DWORD info_type, LPCWSTR text, int length, WORD* types) {
  if (!text || !types || length == 0 || length < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (info_type != CT_CTYPE1) {
    SetLastError(ERROR_INVALID_FLAGS);
    return FALSE;
  }
  const platform::IcuFunctions* icu = platform::Icu();
  if (icu == nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  size_t n = 0;
  if (length == -1) {
    while (text[n]) ++n;
    ++n;  // the terminator gets its classes too
  } else {
    n = static_cast<size_t>(length);
  }
  for (size_t i = 0; i < n; ++i) {
    char16_t unit = text[i];
    if (U16_IS_LEAD(unit) && i + 1 < n && U16_IS_TRAIL(text[i + 1])) {
      types[i] = types[i + 1] = Ctype1(*icu, U16_GET_SUPPLEMENTARY(unit, text[i + 1]));
      ++i;
      continue;
    }
    types[i] = Ctype1(*icu, unit);
  }
  return TRUE;
}
