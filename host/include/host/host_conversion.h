// The host's number-conversion entry points, found by name in the host module
// by bInitKSConvFromVM. A value is given by the address of its payload and its
// host type code; the converted value goes into a 20-byte buffer in the new
// code's native form, where it stays until FinConversion releases it.
//
// Answers: 0 converted; 1 converted with overflow (the number did not fit the
// new code: the buffer holds the nearest value the code can hold); 100 out of
// memory; 105 the value cannot be given in that code (the buffer then holds
// nothing to release).
//
// The rules this host applies:
// - Sources: every code a value holds (1-12, 13, 14-19, 24-29); the empty
//   value (0), codes without a class and value arrays (83) convert to nothing.
// - Targets: 1, 2-9, 10, 11, 12, 14, 15, 16-19, 24-27 and 28; 13 (a host
//   object), 29 (borrowed memory would outlive its buffer) and every other
//   code answer 105.
// - Booleans read as 0 or 1; a boolean target is 1 for any non-zero integer,
//   real, currency or number text, and for a host object that holds data.
// - Integer targets keep their own range (2 0..255, 3 0..65535, 4 0..2^32-1,
//   5 0..2^64-1, 6 -128..127, 7 -32768..32767, 8, 14 and 15 -2^31..2^31-1,
//   9 -2^63..2^63-1); a number outside it gives the nearest bound and 1, so a
//   negative number to an unsigned code gives 0 and 1.
// - Reals and currencies go to integers truncated toward zero; NaN converts
//   to no integer (105), an infinity gives the bound and 1.
// - Currency (10) is the framework's 80-bit count of millionths, within
//   +-(2^79-1); integers convert exactly, reals through CXCurrency::FromDouble
//   (six decimals), beyond the bounds the bound and 1.
// - Float (11): a finite real beyond the single range gives +-FLT_MAX and 1.
// - Texts read as numbers in the C locale: spaces and tabs around, an
//   optional sign, digits with an optional '.' and decimals, an optional
//   exponent; nothing else ("1,5", "0x10", "inf" and "" are not numbers). A
//   text too large for a real gives +-DBL_MAX and 1. A text without exponent
//   converts to currency exactly (decimals beyond the sixth are dropped).
// - Numbers to text (16, 18, 19) in the C locale: integers in decimal, reals
//   in the shortest form that reads back the same ("0.1", "1e+20", "nan",
//   "inf"), singles likewise at single precision, currencies as
//   CXCurrency::ToText writes them, booleans as "1" and "0".
// - 17 (one character) converts from and to a text of exactly one character.
// - Dates (24) are 8 digits YYYYMMDD, or the empty date; times (25) 9 digits
//   HHMMSSCCC; date-times (26) read and write as 17 digits
//   YYYYMMDDHHMMSSCCC, the all-zero date-time as the empty text. Texts
//   convert to them when they are such digits of a real calendar day and
//   time of day (a time also as HHMM or HHMMSS, a date-time also as the date
//   alone or without milliseconds). A date-time gives its date or its time;
//   a date or a time gives a date-time at midnight or on the empty date.
//   Dates, times and date-times do not convert to numbers.
// - Durations (27) are a signed 64-bit count of milliseconds (low word
//   first): they convert to the integer codes and to text as that integer
//   (not to booleans, currencies or reals), and integers, reals and number
//   texts convert to them.
// - Byte buffers (28) and memory blocks (29) convert to text as code page
//   1252 bytes; texts convert to a buffer in code page 1252 when every
//   character has a byte there (else 105); a memory block converts to a new
//   buffer of its bytes. They do not convert to numbers.
// - Host objects (13) convert only to a boolean.
// - The mode word of nConversionDepassementEx is ignored (the components pass
//   1).
// - Results that own memory: 18 a wide text from LocalAlloc, 16 and 19 a
//   CXString handle of the host's string heap, 28 a CXBuffer handle of it
//   (null for an empty text or buffer); FinConversion frees the text and
//   drops the host's reference to a handle, then clears the buffer. It
//   answers 0 and does nothing for a buffer with nothing of its own.
#pragma once

#include <cstdint>

namespace host {

int32_t HostConvert(void* payload, int32_t from_code, void* buffer, int32_t to_code);
int32_t HostConvertEx(void* payload, int32_t from_code, void* buffer, int32_t to_code,
                      int32_t mode);
int32_t HostEndConversion(void* buffer, int32_t code);

// Answers of the conversion entry points besides 0.
enum : int32_t {
  kHostConversionOverflow = 1,
  kHostConversionOutOfMemory = 100,
  kHostConversionImpossible = 105,
};

// Texts and handles made by conversions that FinConversion has not yet
// released.
long LiveConversionResults();

}  // namespace host
