// The per-thread mark of allocation failures.
#include "framework/allocation_failures.h"

namespace {

thread_local bool t_failed = false;

}  // namespace

void NoteAllocationFailure() { t_failed = true; }

AllocationFailureScope::AllocationFailureScope() : m_outerFailed(t_failed) { t_failed = false; }

AllocationFailureScope::~AllocationFailureScope() { t_failed = t_failed || m_outerFailed; }

bool AllocationFailureScope::HasFailed() const { return t_failed; }
