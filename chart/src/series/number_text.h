// Reading a value text as a number: optional leading white space, an optional
// sign, digits with at most one full stop, an optional exponent, and nothing
// after it. Hexadecimal forms, "inf", "nan" and results too large for a
// double are not numbers; a value too small for one reads as 0.
#pragma once

#include "platform/types.h"

namespace chart {

// True and the number in value when the whole text is one finite decimal
// number.
bool ParseNumberText(const WCHAR* text, double* value);

}  // namespace chart
