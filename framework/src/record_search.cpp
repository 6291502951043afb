/*
 * Finds a record by key in a contiguous table of fixed-size records, either by halving a table
 * sorted in the comparator's order or by scanning from the front in any order. Both ways return a
 * pointer into the table itself, or null when nothing matches.
 */
#include "framework/record_search.h"

namespace {

inline void* RecordAt(const void* base, long index, size_t size) {
  return const_cast<char*>(static_cast<const char*>(base) + static_cast<size_t>(index) * size);
}

}  // namespace

void* BinarySearch(const void* key, const void* base, int count, size_t size,
                   RecordComparator compare) {
  if (base == nullptr || compare == nullptr || count <= 0) return nullptr;
  long lo = 0;
  long hi = count - 1;
  long n = count;
  while (lo <= hi) {
    long half = n / 2;
    if (half == 0) {
      if (n == 1 && compare(key, RecordAt(base, lo, size)) == 0) return RecordAt(base, lo, size);
      return nullptr;
    }
    // n is the number of records left from lo to hi. With n = 4 the middle is lo + 1, leaving 1
    // record below and 2 above; with n = 5 it is lo + 2, leaving 2 on each side.
    const bool even = (n % 2) == 0;
    long mid = lo + (even ? half - 1 : half);
    int c = compare(key, RecordAt(base, mid, size));
    if (c == 0) return RecordAt(base, mid, size);
    if (c < 0) {
      hi = mid - 1;
      n = even ? half - 1 : half;
    } else {
      lo = mid + 1;
      n = half;
    }
  }
  return nullptr;
}

void* LinearSearch(const void* key, const void* base, const int* count, size_t size,
                   RecordComparator compare) {
  if (base == nullptr || count == nullptr || compare == nullptr) return nullptr;
  for (long i = 0; i < *count; ++i) {
    void* record = RecordAt(base, i, size);
    if (compare(key, record) == 0) return record;
  }
  return nullptr;
}
