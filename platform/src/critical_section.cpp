// Critical sections: a plain mutex plus the owner's thread number and a
// recursion count, so that the owning thread may enter again without
// blocking. The owner field is read without the mutex by threads that do not
// hold it, so it is accessed atomically; only the owner ever writes it while
// the mutex is held, so a thread that reads its own number is the owner.
#include "platform/core.h"

namespace {

DWORD OwnerOf(LPCRITICAL_SECTION cs) { return __atomic_load_n(&cs->owner_thread, __ATOMIC_ACQUIRE); }

void SetOwner(LPCRITICAL_SECTION cs, DWORD owner) {
  __atomic_store_n(&cs->owner_thread, owner, __ATOMIC_RELEASE);
}

}  // namespace

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  pthread_mutex_init(&cs->mutex, nullptr);
  cs->owner_thread = 0;
  cs->recursion = 0;
}

PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  pthread_mutex_destroy(&cs->mutex);
  cs->owner_thread = 0;
  cs->recursion = 0;
}

PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  DWORD me = GetCurrentThreadId();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return;
  }
  pthread_mutex_lock(&cs->mutex);
  SetOwner(cs, me);
  cs->recursion = 1;
}

PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  DWORD me = GetCurrentThreadId();
  if (OwnerOf(cs) == me) {
    ++cs->recursion;
    return TRUE;
  }
  if (pthread_mutex_trylock(&cs->mutex) != 0) return FALSE;
  SetOwner(cs, me);
  cs->recursion = 1;
  return TRUE;
}

// A leave by a thread that does not own the section is ignored: releasing
// another thread's lock would break its exclusion.
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (OwnerOf(cs) != GetCurrentThreadId() || cs->recursion <= 0) return;
  if (--cs->recursion == 0) {
    SetOwner(cs, 0);
    pthread_mutex_unlock(&cs->mutex);
  }
}
