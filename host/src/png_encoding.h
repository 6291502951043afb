// The PNG form of a bitmap. A picture of at most 256 colours (a chart's
// flat colours are a handful) is written with a palette, packed to 1, 2 or
// 4 bits a pixel when its colours fit: the compressor then reads a sixth
// to a twelfth of the true-colour rows. Any other picture is written as
// 8-bit RGB. Either way a reader gets the bitmap's pixels back exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace host {

// The resolution both file forms (PNG and BMP) record: 96 dpi.
constexpr int32_t kPixelsPerMetre = 3780;

bool EncodePNG(HBITMAP bitmap, int width, int height, std::vector<uint8_t>& out);

}  // namespace host
