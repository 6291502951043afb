// The palette of automatic series colours: series number n takes entry
// n mod 12.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"

namespace chart {

inline constexpr COLORREF kSeriesPalette[12] = {0x808000, 0xFF9999, 0x663399, 0x35ABFD,
                                                0x00CC00, 0x8080FF, 0xCC6600, 0xFFCCCC,
                                                0x0000FF, 0x00FFFF, 0x800080, 0xFF0000};

// The palette entry of a series or pair number (negative numbers wrap too).
inline COLORREF PaletteColour(int64_t number) {
  const int64_t entry = ((number % 12) + 12) % 12;
  return kSeriesPalette[entry];
}

}  // namespace chart
