// The codecs behind MultiByteToWideChar and WideCharToMultiByte. Each one
// converts a whole input into a ConversionOutput and stops at the first unit
// that does not fit.
//   strict: invalid input fails (kInvalidInput) instead of becoming U+FFFD
//   (decoding) or the default character / U+FFFD (encoding).
#pragma once

#include <cstddef>

#include "text/conversion_output.h"

namespace platform {

// Code page 1252, all 256 bytes defined (0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// the C1 controls of the same value). Decoding never fails.
CodecResult Decode1252(const unsigned char* in, size_t n, WideOutput& out);
CodecResult Encode1252(const char16_t* in, size_t n, const DefaultCharacter& def, ByteOutput& out);
// The byte for a character, or -1 when 1252 has none.
int ByteOf1252(char32_t c);

// UTF-8. Decoding replaces each maximal invalid subsequence with U+FFFD;
// encoding replaces a lone surrogate with U+FFFD.
CodecResult DecodeUTF8(const unsigned char* in, size_t n, bool strict, WideOutput& out);
CodecResult EncodeUTF8(const char16_t* in, size_t n, bool strict, ByteOutput& out);

// Code page 1361 (Korean Johab): Hangul by its jamo bits, symbols and Hanja
// by the rows of the Korean standard set (through code page 949's table).
// A lead byte cut short at the end is dropped, as by the ICU pages.
CodecResult DecodeJohab(const unsigned char* in, size_t n, bool strict, WideOutput& out);
CodecResult EncodeJohab(const char16_t* in, size_t n, const DefaultCharacter& def, ByteOutput& out);

// The other pages, through the ICU converter of the given name: each thread
// opens its own on first use and keeps it. Decoding writes U+FFFD for a byte
// sequence that has no character (or that is cut short at the end); encoding
// writes the default character for a character the page cannot hold and for a
// lone surrogate. kInvalidInput also when ICU has no such converter.
CodecResult DecodeIcu(const char* name, const unsigned char* in, size_t n, bool strict,
                      WideOutput& out);
CodecResult EncodeIcu(const char* name, const char16_t* in, size_t n, const DefaultCharacter& def,
                      ByteOutput& out);

}  // namespace platform
