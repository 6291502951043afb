// Growth of a series' slot storage: a store far past the end grows the
// storage once by the whole distance, and the grow step follows the size so
// that long series grow geometrically.
#pragma once

#include <cstdint>

#include "framework/array.h"

namespace chart {

// Capacity for slot + 1 elements: one growth by the grow step, or by the
// whole distance when that is larger. False beyond the slot cap or when
// memory runs out (the array is then unchanged).
bool ReserveSlot(CXArray& array, int64_t slot);
// After a store: the grow step becomes a quarter of the count when that is
// larger.
void FollowGrowStep(CXArray& array);
// Announced appends: when capacity + grow step < count + 2n, one growth by
// n elements (n capped).
void ReserveAppends(CXArray& array, int32_t n);

}  // namespace chart
