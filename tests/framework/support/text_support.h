// Small text helpers for the framework tests.
#pragma once

#include <string>
#include <string_view>

// UTF-8 (as written in test sources) to UTF-16; invalid bytes become U+FFFD.
std::u16string U16(std::string_view utf8);
// UTF-16 to UTF-8, for messages; unpaired surrogates become U+FFFD.
std::string U8(std::u16string_view text);
// A null-safe view of a terminated UTF-16 text.
std::u16string Text(const char16_t* text);
