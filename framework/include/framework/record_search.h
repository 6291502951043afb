// Searches over arrays of fixed-size records. The comparator gets the key and
// a record and answers negative, 0 or positive as the key orders before, with
// or after the record.
#pragma once

#include <cstddef>

typedef int (*RecordComparator)(const void* key, const void* record);

// Binary search over count records sorted by the comparator; the matching
// record or null.
void* BinarySearch(const void* key, const void* base, int count, size_t size,
                   RecordComparator compare);
// The first record for which the comparator answers 0, searched from the
// first; null when none (or when count is null).
void* LinearSearch(const void* key, const void* base, const int* count, size_t size,
                   RecordComparator compare);
