// CompareStringW over ICU collation. One collator is kept for each locale and
// flag combination; once set up it is only read, which ICU allows from any
// number of threads.
#include <mutex>

#include "platform/core.h"
#include "platform/text.h"
#include "text/icu_library.h"

namespace {

struct CollationLocale {
  WORD language;  // the language part of an LCID
  const char* icu_locale;
};

// The default (LCID 0, LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT) is French,
// the usual locale of the devices; languages without an entry use the root
// collation.
constexpr CollationLocale kLocales[] = {
    {0x040C, "fr_FR"},
    {0x0409, "en_US"},
    {0x0407, "de_DE"},
};
constexpr int kDefaultLocale = 0;
constexpr int kRootLocale = sizeof kLocales / sizeof kLocales[0];
constexpr int kLocaleCount = kRootLocale + 1;

constexpr DWORD kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS;
constexpr int kFlagCombinations = 8;

int LocaleSlot(LCID locale) {
  WORD language = static_cast<WORD>(locale & 0xFFFF);
  if (locale == 0 || language == LOCALE_USER_DEFAULT || language == LOCALE_SYSTEM_DEFAULT) return kDefaultLocale;
  for (int i = 0; i < kRootLocale; ++i)
    if (kLocales[i].language == language) return i;
  return kRootLocale;
}

UCollator* OpenCollator(int slot, DWORD flags) {
  const platform::IcuFunctions* icu = platform::Icu();
  if (icu == nullptr) return nullptr;
  UErrorCode error = U_ZERO_ERROR;
  UCollator* collator = icu->ucol_open(slot == kRootLocale ? "" : kLocales[slot].icu_locale, &error);
  if (U_FAILURE(error)) return nullptr;
  // Ignoring case keeps accents (secondary strength); ignoring accents keeps
  // case (primary strength with the case level); both leave the letters.
  bool ignore_case = flags & NORM_IGNORECASE, ignore_accents = flags & NORM_IGNORENONSPACE;
  icu->ucol_setAttribute(collator, UCOL_STRENGTH,
                    ignore_accents ? UCOL_PRIMARY : ignore_case ? UCOL_SECONDARY : UCOL_TERTIARY, &error);
  if (ignore_accents && !ignore_case) icu->ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &error);
  // Precomposed and decomposed forms of a character compare equal.
  icu->ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &error);
  if (flags & NORM_IGNORESYMBOLS) icu->ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &error);
  if (U_FAILURE(error)) {
    icu->ucol_close(collator);
    return nullptr;
  }
  return collator;
}

const UCollator* CollatorFor(int slot, DWORD flags) {
  static std::mutex mutex;
  static UCollator* collators[kLocaleCount][kFlagCombinations] = {};
  std::lock_guard<std::mutex> lock(mutex);
  UCollator*& collator = collators[slot][flags];
  if (!collator) collator = OpenCollator(slot, flags);
  return collator;
}

// The text's length: up to the terminator for -1; with a length, the text
// also ends at a terminator found before it.
int32_t TextLength(LPCWSTR text, int length) {
  int32_t n = 0;
  while ((length < 0 || n < length) && text[n]) ++n;
  return n;
}

}  // namespace

PLATFORM_API int CompareStringW(LCID locale, DWORD flags, LPCWSTR a, int length_a, LPCWSTR b,
                                int length_b) {
  if (flags & ~kKnownFlags) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (!a || !b || length_a < -1 || length_b < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const UCollator* collator = CollatorFor(LocaleSlot(locale), flags);
  if (!collator) {
    SetLastError(ERROR_OUTOFMEMORY);
    return 0;
  }
  // A collator exists only once ICU is loaded.
  UCollationResult result = platform::Icu()->ucol_strcoll(collator, reinterpret_cast<const UChar*>(a), TextLength(a, length_a),
                                         reinterpret_cast<const UChar*>(b), TextLength(b, length_b));
  return result == UCOL_LESS ? CSTR_LESS_THAN : result == UCOL_EQUAL ? CSTR_EQUAL : CSTR_GREATER_THAN;
}
