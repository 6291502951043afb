// The size estimate CXWString::FormatV allocates before it formats: a scan
// of the format that reads the arguments in order as the platform's printf
// does (%s wide, %S and %hs 8-bit, I64 and ll 64-bit, %n consumes its pointer
// and counts nothing).
#pragma once

#include <cstdarg>

#include "platform/types.h"

// Longest text FormatV builds, in units.
constexpr long kMaxFormatLength = 0x7FFFFF00;

// Estimated units of the formatted text, without the terminator; -1 when it
// goes beyond kMaxFormatLength (a width or precision beyond it included). The
// va_list is read from as the scan goes: pass a copy.
long ScanFormatLength(const WCHAR* format, va_list args);
