// The per-thread record of the sections a thread holds through their bias
// (critical_section.cpp). A thread enters a section biased to it by writing
// the section's address into one of its record's slots; a thread that wants
// the bias gone reads those slots to learn whether the owner is inside. Each
// slot is written only by the record's thread, so that entering needs no
// atomic read-modify-write, and a late write of a thread that lost the bias
// lands in its own record, where nobody mistakes it for another thread's.
//
// Records are never freed: a section may still name the record of a thread
// that has ended. When a thread ends holding nothing through a bias, its
// record goes to the next thread that asks for one; sections biased to it
// are then biased to that thread, which is as good (nobody else was inside).
#pragma once

#include "platform/core.h"

namespace platform {

constexpr int kBiasSlots = 4;

struct BiasRecord {
  // Names the record in a section's bias word; never 0.
  DWORD serial;
  // Raised by the owner each time it leaves a section whose bias is being
  // revoked; the revoking thread sleeps on it.
  DWORD leaves;
  // The sections the thread holds through their bias, null for a free slot.
  LPCRITICAL_SECTION held[kBiasSlots];
  // The next record of ended threads, while this one waits for a thread.
  BiasRecord* next_free;
};

// The calling thread's record; null until it first needs one.
extern __thread BiasRecord* gBiasRecord __attribute__((tls_model("initial-exec")));

// Gives the calling thread its record (a recycled one or a new one); null
// when memory runs out or the thread is ending.
BiasRecord* AcquireBiasRecord();

inline bool HoldsThroughBias(const BiasRecord* record, LPCRITICAL_SECTION cs) {
  for (int i = 0; i < kBiasSlots; ++i) {
    if (__atomic_load_n(&record->held[i], __ATOMIC_ACQUIRE) == cs) return true;
  }
  return false;
}

}  // namespace platform
