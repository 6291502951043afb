// The host's number-conversion entry points, found by name in the host module
// by bInitKSConvFromVM. A value is given by the address of its payload and its
// host type code; the converted value goes into a 20-byte buffer, where it
// stays until FinConversion releases it:
//   8  a 32-bit integer
//   12 an 8-byte double
//   18 the address of a wide text the host allocated (LocalAlloc)
//   19 a CXString handle made by the host's string heap
// Texts convert to numbers in the C locale (spaces around allowed, nothing
// else); reals convert to integers by truncation toward zero when the result
// fits. Answers 0 when converted, 105 when the value cannot be converted or a
// code is not one of these four.
#pragma once

#include <cstdint>

namespace host {

int32_t HostConvert(void* payload, int32_t from_code, void* buffer, int32_t to_code);
int32_t HostConvertEx(void* payload, int32_t from_code, void* buffer, int32_t to_code,
                      int32_t mode);
int32_t HostEndConversion(void* buffer, int32_t code);

}  // namespace host
