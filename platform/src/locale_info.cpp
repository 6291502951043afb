// Locale answers: GetLocaleInfoW answers the texts the settings hold, the same
// for every locale id; the default ids are French (France).
#include <map>
#include <mutex>
#include <string>

#include "name_text.h"
#include "platform/settings.h"

namespace {

// Guards the map behind LocaleInfo(). It is not recursive, so a function holding it must not call
// another that locks it.
std::mutex gLocaleMutex;

// Builds a fresh map on each call, so changes to the live settings never reach the defaults.
std::map<LCTYPE, std::u16string> DefaultLocaleInfo() {
  return {
      {LOCALE_SDECIMAL, u","},
      {LOCALE_STHOUSAND, u"\u00A0"},
      {LOCALE_SGROUPING, u"3;0"},
      {LOCALE_SCURRENCY, u"\u20AC"},
      {LOCALE_ICURRDIGITS, u"2"},
      {LOCALE_SDATE, u"/"},
      {LOCALE_STIME, u":"},
      {LOCALE_SSHORTDATE, u"dd/MM/yyyy"},
      {LOCALE_SLONGDATE, u"dddd d MMMM yyyy"},
      {LOCALE_STIMEFORMAT, u"HH:mm:ss"},
      {LOCALE_S1159, u""},
      {LOCALE_S2359, u""},
      {LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
  };
}

std::map<LCTYPE, std::u16string>& LocaleInfo() {
  // Made on first use and never deleted, so it stays usable while static objects are destroyed at
  // exit.
  static auto* items = new std::map<LCTYPE, std::u16string>(DefaultLocaleInfo());
  return *items;
}

constexpr LCID kFrenchFrance = 0x040C;

}  // namespace

PLATFORM_API void PlatformSetLocaleInfo(LCTYPE type, LPCWSTR text) {
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  // The flag is removed here and in GetLocaleInfoW, so both use the same key with or without it.
  type &= ~LOCALE_NOUSEROVERRIDE;
  // An empty text is still an entry and answers a length of 1, whereas null removes the entry and
  // makes later queries fail.
  if (text) LocaleInfo()[type] = std::u16string(text, platform::TextLength(text));
  else LocaleInfo().erase(type);
}

PLATFORM_API void PlatformResetLocaleInfo(void) {
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  // Replaces the whole map, which drops added types and brings back erased ones.
  LocaleInfo() = DefaultLocaleInfo();
}

PLATFORM_API int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size) {
  if (size < 0 || (size > 0 && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  auto found = LocaleInfo().find(type & ~LOCALE_NOUSEROVERRIDE);
  if (found == LocaleInfo().end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string& text = found->second;
  // The count includes the terminator: "dd/MM/yyyy" needs 11, so a size of 0 answers 11 and a size
  // of 10 fails with nothing written.
  int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(buffer, text.size());
  // copy() writes no terminator, so it is added here.
  buffer[text.size()] = 0;
  return needed;
}

PLATFORM_API LCID GetUserDefaultLCID(void) { return kFrenchFrance; }

PLATFORM_API LCID GetSystemDefaultLCID(void) { return kFrenchFrance; }
