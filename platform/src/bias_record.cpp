// Per-thread bias records: made on first need, kept for the thread's life,
// handed on to a later thread when the thread ends.
#include "bias_record.h"

#include <pthread.h>

#include <cstdlib>

namespace platform {

__thread BiasRecord* gBiasRecord __attribute__((tls_model("initial-exec"))) = nullptr;

namespace {

__thread bool gIsThreadEnding __attribute__((tls_model("initial-exec"))) = false;

// Records of ended threads.
pthread_mutex_t gFreeLock = PTHREAD_MUTEX_INITIALIZER;
BiasRecord* gFreeRecords = nullptr;
DWORD gNextSerial = 1;  // under gFreeLock

bool HoldsAny(const BiasRecord* record) {
  for (int i = 0; i < kBiasSlots; ++i) {
    if (__atomic_load_n(&record->held[i], __ATOMIC_RELAXED) != nullptr) return true;
  }
  return false;
}

// Runs as the thread ends. A record that still holds a section stays with
// the ended thread, as the section itself stays taken by it.
void ReleaseRecord(void* value) {
  auto* record = static_cast<BiasRecord*>(value);
  gIsThreadEnding = true;
  gBiasRecord = nullptr;
  if (record == nullptr || HoldsAny(record)) return;
  pthread_mutex_lock(&gFreeLock);
  record->next_free = gFreeRecords;
  gFreeRecords = record;
  pthread_mutex_unlock(&gFreeLock);
}

pthread_key_t MakeKey(bool* made) {
  pthread_key_t key{};
  *made = pthread_key_create(&key, ReleaseRecord) == 0;
  return key;
}

bool gHasKey = false;
const pthread_key_t gRecordKey = MakeKey(&gHasKey);

}  // namespace

BiasRecord* AcquireBiasRecord() {
  if (gBiasRecord != nullptr) return gBiasRecord;
  if (gIsThreadEnding || !gHasKey) return nullptr;
  pthread_mutex_lock(&gFreeLock);
  BiasRecord* record = gFreeRecords;
  if (record != nullptr) {
    gFreeRecords = record->next_free;
    record->next_free = nullptr;
  } else {
    record = static_cast<BiasRecord*>(std::calloc(1, sizeof(BiasRecord)));
    if (record != nullptr) record->serial = gNextSerial++;
  }
  pthread_mutex_unlock(&gFreeLock);
  if (record == nullptr) return nullptr;
  if (pthread_setspecific(gRecordKey, record) != 0) {
    ReleaseRecord(record);
    gIsThreadEnding = false;
    return nullptr;
  }
  gBiasRecord = record;
  return record;
}

}  // namespace platform
