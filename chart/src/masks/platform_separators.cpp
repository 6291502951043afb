/*
 * Reads both separators into one static record on the first call, so a locale change after that is
 * not seen.
 */
#include "masks/platform_separators.h"

#include "masks/locale_setting.h"

namespace chart {
namespace {

WCHAR FirstCharacter(const WCHAR* name, const WCHAR* default_text) {
  CXWString text;
  ReadLocaleSetting(name, default_text, text);
  return text.IsEmpty() ? *default_text : text.GetAt(0);
}

}  // namespace

const PlatformSeparators& GetPlatformSeparators() {
  // The values follow the field order, decimal before grouping.
  static const PlatformSeparators separators{FirstCharacter(u"sDecimal", u","),
                                             FirstCharacter(u"sThousand", u" ")};
  return separators;
}

}  // namespace chart
