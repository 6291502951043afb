// Reading a value text as a number: optional leading white space, an optional
// sign, digits with at most one full stop, an optional exponent, and nothing
// after it. Hexadecimal forms, "inf", "nan" and results too large for a
// double are not numbers; a value too small for one reads as 0.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace chart {

// True and the number in value when the whole text is one finite decimal
// number.
bool ParseNumberText(const WCHAR* text, double* value);

// The integer at the start of a text: optional leading white space, an
// optional sign and digits, read up to the first other character; 0 when
// there are no digits. Values beyond the 32-bit range saturate.
int32_t ParseIntegerText(const WCHAR* text);

}  // namespace chart
