// Each thread's credits of string heap holds: taken in batches, given back
// when the thread moves on to another heap or ends.
#include "string_heap_holds.h"

#include <mutex>

#include "thread_exit_key.h"

namespace framework {

constinit thread_local ThreadHolds gThreadHolds [[gnu::tls_model("initial-exec")]];

namespace {

// Every thread that keeps credits, so that the live block count can take
// them out.
std::mutex gListLock;
ThreadHolds* gFirstListed = nullptr;

void Unlist(ThreadHolds& own) {
  std::lock_guard<std::mutex> lock(gListLock);
  if (!own.isListed) return;
  if (own.previous) own.previous->next = own.next; else gFirstListed = own.next;
  if (own.next) own.next->previous = own.previous;
  own.previous = own.next = nullptr;
  own.isListed = false;
}

ThreadExitKey gThreadEnd(&EndThreadHolds);

// Lists the thread and watches its end; false when its end cannot be
// watched (it then takes single holds only).
bool List(ThreadHolds& own) {
  {
    std::lock_guard<std::mutex> lock(gListLock);
    own.next = gFirstListed;
    if (gFirstListed) gFirstListed->previous = &own;
    gFirstListed = &own;
    own.isListed = true;
  }
  if (gThreadEnd.Watch(&own)) return true;
  Unlist(own);
  return false;
}

}  // namespace

// Frees that come later in the thread's end (other end-of-thread work
// flushing lists) drop their holds straight from the heaps' counters.
void EndThreadHolds(void* own) {
  auto& holds = *static_cast<ThreadHolds*>(own);
  holds.hasEnded = true;
  CXStringHeap::GiveBackCredits(holds);
  Unlist(holds);
}

long ListedCredits() {
  std::lock_guard<std::mutex> lock(gListLock);
  long credits = 0;
  for (const ThreadHolds* own = gFirstListed; own; own = own->next)
    credits += own->credits.load(std::memory_order_relaxed);
  return credits;
}

}  // namespace framework

void CXStringHeap::GiveBackCredits(framework::ThreadHolds& own) {
  // A heap for which a thread keeps credits is alive; without credits the
  // heap may be gone and is not looked at.
  CXStringHeap* heap = own.heap;
  const int32_t credits = own.credits.load(std::memory_order_relaxed);
  own.heap = nullptr;
  own.serial = 0;
  own.credits.store(0, std::memory_order_relaxed);
  if (credits > 0) heap->DropHolds(credits);
}

void CXStringHeap::TakeHoldsForThread() {
  framework::ThreadHolds& own = framework::gThreadHolds;
  const bool is_kept_here = own.heap == this && own.serial == m_serial;
  if (!is_kept_here && !own.hasEnded) {
    GiveBackCredits(own);
    if (own.isListed || framework::List(own)) {
      own.heap = this;
      own.serial = m_serial;
    }
  }
  if (own.heap != this) {
    m_holds.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // Out of credits: a new batch, one of it for this block.
  m_holds.fetch_add(framework::kHoldBatch, std::memory_order_relaxed);
  own.credits.store(framework::kHoldBatch - 1, std::memory_order_relaxed);
}

void CXStringHeap::GiveBackThreadCredits() {
  framework::ThreadHolds& own = framework::gThreadHolds;
  if (own.heap == this && own.serial == m_serial) GiveBackCredits(own);
}

void CXStringHeap::ForgetThreadCredits() {
  framework::ThreadHolds& own = framework::gThreadHolds;
  if (own.heap != this || own.serial != m_serial) return;
  own.heap = nullptr;
  own.serial = 0;
  own.credits.store(0, std::memory_order_relaxed);
}
