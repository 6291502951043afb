// The holds of a string heap (one per live block it made, plus one while it
// is not destroyed) counted without a shared counter on every block: each
// thread takes holds from the heap it allocates from in batches and keeps
// the ones it has not used yet as credits. Making a block spends a credit,
// freeing one of the same heap earns it back, and only a batch at a time
// moves between the thread and the heap's counter. A heap's counter is
// therefore its live blocks plus the credits threads keep for it, and it
// cannot reach 0 while a thread keeps credits: the heap outlives them.
//
// A thread keeps credits for one heap at a time (the last it made a block
// from) and gives them back when it moves on to another heap, when that
// heap is destroyed on it, and when it ends. The live block count subtracts
// the credits of every thread, so it stays exact.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/string_heap.h"

namespace framework {

constexpr int32_t kHoldBatch = 32;

struct ThreadHolds {
  CXStringHeap* heap = nullptr;
  uint64_t serial = 0;
  // Written by its thread only; read by LiveStringBlocks from any thread.
  std::atomic<int32_t> credits{0};
  // In the list of every thread's holds (under the heaps' lock).
  ThreadHolds* previous = nullptr;
  ThreadHolds* next = nullptr;
  bool isListed = false;
  // The thread's end gave its credits back: from then on every hold goes
  // straight to the heap's counter.
  bool hasEnded = false;
};

// In the static thread-local block, as the thread's lists are.
// constinit: no dynamic set-up, so each access is a plain read.
extern constinit thread_local ThreadHolds gThreadHolds [[gnu::tls_model("initial-exec")]];

// The credits of every listed thread; called under the heaps' lock.
long ListedCredits();

}  // namespace framework
