// The platform's locale items that the masks read, by the names the masks use
// for them.
#pragma once

#include "framework/wide_string.h"

namespace chart {

// out = default_text, replaced by the system default locale's item when the
// platform gives it. The names are "sCurrency", "sShortDate", "sTimeFormat",
// "sThousand", "sDecimal" and "iCurrDigits"; any other name keeps the
// default.
void ReadLocaleSetting(const WCHAR* name, const WCHAR* default_text, CXWString& out);

}  // namespace chart
