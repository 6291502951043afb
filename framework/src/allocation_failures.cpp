// The per-thread mark of allocation failures.
#include "framework/allocation_failures.h"

#include "platform/core.h"

namespace {

thread_local bool t_failed = false;

}  // namespace

void NoteAllocationFailure() {
  t_failed = true;
  // The thread's last error says it too, as the platform's heap leaves it:
  // each component has a mark of its own, and the last error is what a
  // caller in another component can read after a slot answered null.
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
}

AllocationFailureScope::AllocationFailureScope() : m_outerFailed(t_failed) { t_failed = false; }

AllocationFailureScope::~AllocationFailureScope() { t_failed = t_failed || m_outerFailed; }

bool AllocationFailureScope::HasFailed() const { return t_failed; }
