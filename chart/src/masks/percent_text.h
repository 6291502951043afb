// A decimal value text multiplied by 100 by moving its point.
#pragma once

#include "framework/wide_string.h"

namespace chart {

// "0.125" gives "12.5", "12" gives "1200", "-0.5" gives "-50"; "0" stays
// "0". Leading zeros go, one is kept before a point. The text is a decimal
// number: an optional "-", digits and at most one point.
CXWString PercentText(const WCHAR* value);

}  // namespace chart
