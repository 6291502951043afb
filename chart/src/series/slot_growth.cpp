/*
 * Sizes slot storage ahead of stores so that long series need few reallocations.
 */
#include "series/slot_growth.h"

#include <algorithm>

#include "series/missing_value.h"

namespace chart {

bool ReserveSlot(CXArray& array, int64_t slot) {
  if (slot < 0 || slot >= kMaxSeriesSlots) return false;
  const int64_t needed = slot + 1;
  const int64_t capacity = array.GetCapacity();
  if (needed <= capacity) return true;
  // With capacity 30 and step 30, slot 30 grows the array by 30, while slot 99 grows it by the
  // missing 70.
  const int64_t step = std::max<int64_t>(array.GetGrowStep(), needed - capacity);
  return array.GrowBy(static_cast<int>(step)) != 0;
}

void FollowGrowStep(CXArray& array) {
  // The step never shrinks: at step 30, a count of 100 changes nothing and 400 raises it to 100.
  array.SetGrowStep(std::max(array.GetGrowStep(), array.GetCount() / 4));
}

void ReserveAppends(CXArray& array, int32_t n) {
  if (n <= 0) return;
  const int64_t wanted = std::min<int64_t>(n, kMaxSeriesSlots);
  // With capacity, step and count all 30, n = 20 grows the array (60 < 70) but n = 15 does not.
  if (int64_t{array.GetCapacity()} + array.GetGrowStep() < int64_t{array.GetCount()} + 2 * wanted) {
    array.GrowBy(static_cast<int>(wanted));
  }
}

}  // namespace chart
