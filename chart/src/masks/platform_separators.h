// The platform's decimal and grouping separators, read once per process when
// the first numeric mask is built.
#pragma once

#include "platform/types.h"

namespace chart {

struct PlatformSeparators {
  WCHAR decimal;
  WCHAR grouping;
};

// The first characters of the locale's decimal (default ",") and grouping
// (default " ") texts; an empty text keeps the default.
const PlatformSeparators& GetPlatformSeparators();

}  // namespace chart
