// The "DiskSize" mask: a byte count written with its unit, "512 octet(s)",
// "1,50 Ko", up to "To".
#pragma once

#include "framework/wide_string.h"

class IXFormatSettings;

namespace chart {

// Counts below 1024 are written as whole bytes, larger ones in the largest
// unit up to the fifth that keeps them below 1024, with two decimals after
// decimal_character. The units are the host's (slot 20) when its settings
// say so, else the component's message. A text that is not a finite number
// is written unchanged.
void FormatDiskSize(const WCHAR* value, IXFormatSettings* settings, WCHAR decimal_character,
                    CXWString& out);

}  // namespace chart
