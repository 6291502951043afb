// Conversions and comparisons of file and module names: UTF-16 names of the
// handheld against UTF-8 names of this machine.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates and malformed bytes become U+FFFD.
std::string UTF16ToUTF8(std::u16string_view text);
std::u16string UTF8ToUTF16(std::string_view text);

// Letter case ignored (Unicode simple case folding).
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

// The part after the last '\' or '/'.
std::u16string_view FileNamePart(std::u16string_view path);

// Length of a terminated UTF-16 text.
size_t TextLength(const char16_t* text);

}  // namespace platform
