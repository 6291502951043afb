/*
 * Looks up a locale item by name in a small table and asks the platform for its system default
 * text. The caller's default is written first, so an unknown name, a null name or a failed query
 * leaves it in place.
 */
#include "masks/locale_setting.h"

#include "framework/wide_text.h"
#include "platform/core.h"

namespace chart {
namespace {

struct LocaleItemName {
  const WCHAR* name;
  LCTYPE item;
};

constexpr LocaleItemName kLocaleItems[] = {
    {u"sCurrency", LOCALE_SCURRENCY},     {u"sShortDate", LOCALE_SSHORTDATE},
    {u"sTimeFormat", LOCALE_STIMEFORMAT}, {u"sThousand", LOCALE_STHOUSAND},
    {u"sDecimal", LOCALE_SDECIMAL},       {u"iCurrDigits", LOCALE_ICURRDIGITS},
};

constexpr int kLocaleBufferSize = 256;

}  // namespace

void ReadLocaleSetting(const WCHAR* name, const WCHAR* default_text, CXWString& out) {
  out.Assign(default_text);
  for (const LocaleItemName& entry : kLocaleItems) {
    if (name == nullptr || !WideEqual(entry.name, name)) continue;
    // The extra zeroed element keeps the text terminated.
    WCHAR buffer[kLocaleBufferSize + 1] = {};
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, entry.item, buffer, kLocaleBufferSize) > 0) {
      out.Assign(buffer);
    }
    return;
  }
}

}  // namespace chart
