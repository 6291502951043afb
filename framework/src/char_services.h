// Single-unit case and class answers of the platform, used across the
// framework's text code.
#pragma once

#include <cstdint>

#include "platform/text.h"

// Upper case of one unit (CharUpperW's single-character form).
inline WCHAR UpperChar(WCHAR c) {
  return static_cast<WCHAR>(
      reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)))) &
      0xFFFF);
}

// True when the platform classes the unit as white space.
inline bool IsSpaceChar(WCHAR c) {
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &c, 1, &type) && (type & C1_SPACE) != 0;
}
