/*
 * Checks GetLocaleInfoW against the platform's French defaults, then against changed and removed
 * items. The items are shared state, so the tests reset them with PlatformResetLocaleInfo.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core.h"
#include "platform/settings.h"

namespace {

std::u16string Item(LCTYPE type) {
  WCHAR buffer[64];
  int n = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, type, buffer, 64);
  // The count includes the terminator, which is dropped here. The marker keeps a failure apart
  // from an empty answer, such as that of LOCALE_S1159.
  return n > 0 ? std::u16string(buffer, n - 1) : u"<failed>";
}

}  // namespace

TEST(PlatformLocaleInfo, AnswersTheFrenchDefaults) {
  PlatformResetLocaleInfo();
  EXPECT_EQ(GetUserDefaultLCID(), 0x040Cu);
  EXPECT_EQ(GetSystemDefaultLCID(), 0x040Cu);
  EXPECT_EQ(Item(LOCALE_SDECIMAL), u",");
  EXPECT_EQ(Item(LOCALE_STHOUSAND), u"\u00A0");
  EXPECT_EQ(Item(LOCALE_SSHORTDATE), u"dd/MM/yyyy");
  // The override flag is combined with the item number and must not disturb the lookup.
  EXPECT_EQ(Item(LOCALE_STIMEFORMAT | LOCALE_NOUSEROVERRIDE), u"HH:mm:ss");
  EXPECT_EQ(Item(LOCALE_SCURRENCY), u"\u20AC");
  EXPECT_EQ(Item(LOCALE_ICURRDIGITS), u"2");
  EXPECT_EQ(Item(LOCALE_IDEFAULTANSICODEPAGE), u"1252");
  EXPECT_EQ(Item(LOCALE_S1159), u"");
}

TEST(PlatformLocaleInfo, SettingsChangeTheAnswersAndBufferRulesHold) {
  PlatformSetLocaleInfo(LOCALE_SDECIMAL, u".");
  EXPECT_EQ(Item(LOCALE_SDECIMAL), u".");
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SDECIMAL, nullptr, 0), 2);  // size 0 measures

  // A null value removes the item, so asking for it fails instead of giving the default.
  PlatformSetLocaleInfo(LOCALE_SSHORTDATE, nullptr);
  SetLastError(0);
  WCHAR buffer[16];
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 16), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  SetLastError(0);
  // "HH:mm:ss" has 8 characters and the terminator makes 9.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, buffer, 8), 0);  // needs 9
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, buffer, 9), 9);

  PlatformResetLocaleInfo();
  EXPECT_EQ(Item(LOCALE_SDECIMAL), u",");
  EXPECT_EQ(Item(LOCALE_SSHORTDATE), u"dd/MM/yyyy");
}
