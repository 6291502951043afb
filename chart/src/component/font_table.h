// CXFontTable: the proxy's font descriptions by number, compared exactly;
// the bucket is the number shifted right by 4 (unsigned).
#pragma once

#include <cstdint>

#include "component/fixed_table.h"

class CXFontDescription;

struct FontKeyTraits {
  using Key = int32_t;
  using Lookup = int32_t;
  using Value = CXFontDescription;
  static uint32_t Hash(int32_t number) { return static_cast<uint32_t>(number) >> 4; }
  static bool Equal(int32_t key, int32_t number) { return key == number; }
  static int32_t MakeKey(int32_t number) { return number; }
};

using CXFontTable = CXFixedTable<FontKeyTraits>;
