// Conversions between UTF-16 and UTF-8 done in one pass, without the
// library's encoding handlers: host text (always UTF-16LE) to tree text and
// back, and UTF-16 document text to the UTF-8 that the parser reads.
//
// Results are allocated with malloc, end with a zero (one byte for UTF-8,
// one unit for UTF-16) that the sizes do not count, and are freed with free.
#pragma once

#include <cstddef>

#include "platform/types.h"

enum class UTF16Order { kLittleEndian, kBigEndian };

// What the strict conversions refuse, and where.
struct UTF16Fault {
  size_t index = 0;      // unit (UTF-16) or byte (UTF-8) of the fault
  unsigned value = 0;    // the unit or byte found there
  bool is_nul = false;   // a zero unit inside the text
};

// count units of UTF-16 in the given byte order (text need not be aligned)
// to UTF-8. Lone surrogates are refused; so is U+0000 when refuse_nul is
// set. Answers 1 with *out and *size, or 0 with *out null (fault filled in
// when given). Counts whose UTF-8 size could exceed max_size are refused.
int UTF16ToUTF8(const void* text, size_t count, UTF16Order order, bool refuse_nul,
                size_t max_size, unsigned char** out, size_t* size, UTF16Fault* fault);

// size bytes of UTF-8 to UTF-16LE units. Strict: a malformed sequence, an
// overlong form, a surrogate or a value above U+10FFFF answers 0 with *out
// null. Lenient: each bad byte becomes U+FFFD and the answer is 1 unless
// memory runs out.
int UTF8ToUTF16(const unsigned char* text, size_t size, bool lenient, WCHAR** out,
                size_t* count);

// Units before the terminator.
size_t UTF16Length(const WCHAR* text);
