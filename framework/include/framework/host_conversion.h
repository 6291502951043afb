// The host's number-conversion entry points, looked up by name in the host
// module when the host binds the library (bInitKSConvFromVM). CXValue's
// ConvertTo goes through them.
#pragma once

#include <cstdint>

// (address of the payload, current code, conversion buffer, new code):
// answers below 100 on success; the buffer then holds the new code's native
// form.
typedef int32_t (*HostConversionProc)(void* payload, int32_t code, void* buffer, int32_t new_code);
// The same with an option word (the framework passes 1).
typedef int32_t (*HostConversionExProc)(void* payload, int32_t code, void* buffer, int32_t new_code,
                                        int32_t option);
// (conversion buffer, new code): releases what a conversion left in the buffer.
typedef int32_t (*HostEndConversionProc)(void* buffer, int32_t code);

struct HostConversionEntries {
  HostConversionProc nConversionDepassement;      // "nConversionDepassement"
  HostConversionExProc nConversionDepassementEx;  // "nConversionDepassementEx", may be missing
  HostEndConversionProc FinConversion;            // "FinConversion"
};

// The entry points bound for this library; members stay null until bound.
HostConversionEntries& BoundHostConversion();
