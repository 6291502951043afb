// Peak heap use of an operation: the benchmark binary replaces malloc and its
// family with thin wrappers over the C library's own allocator that, while a
// measurement runs, keep the live byte count (usable sizes of the blocks) and
// its highest value. Every allocation of the process is seen, the libraries'
// included, whichever allocator entry they call.
#pragma once

#include <cstddef>
#include <cstdint>

// Starts a measurement: the peak is reset to the bytes live now.
void HeapPeakStart();
// Ends the measurement; answers the highest live byte count it saw above the
// count at its start.
int64_t HeapPeakStop();

// The C library's allocator itself, past the counting wrappers: what an
// allocator benchmark measures against.
void* UncountedMalloc(size_t size);
void UncountedFree(void* block);
