// How far apart two colours are: the largest difference of one channel.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/gdi.h"

namespace chart_test {

inline int ChannelDistance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

}  // namespace chart_test
