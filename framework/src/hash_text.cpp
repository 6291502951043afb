// HashTextNoCase: the hash of text keys compared without letter case.
#include "framework/hash_table.h"
#include "platform/text.h"

uint32_t HashTextNoCase(const WCHAR* text) {
  uint32_t sum = 0;
  if (!text) return 0;
  for (; *text; ++text) {
    // CharUpperW upper-cases one unit passed in the low word of the pointer.
    uintptr_t upper = reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(*text))));
    sum += static_cast<uint16_t>(upper & 0xFFFF);
  }
  return sum;
}
