// Allocation failures noted per thread. Many operations cannot report that
// memory ran out (a wide string that stays empty, a library that drops what
// it cannot allocate); each allocator of the framework notes a failure here,
// and a script call (script_call.h) that saw one and raised no error of its
// own raises the out-of-memory error, so that the host is never handed a
// partial answer as a whole one.
#pragma once


// Marks the calling thread: an allocation answered null. The thread's last
// error becomes ERROR_NOT_ENOUGH_MEMORY, as after a failed platform heap
// allocation, so that the failure shows across components too.
void NoteAllocationFailure();

// Notes a null object: wraps each non-throwing new of the framework and the
// components, NotedIfNull(new (std::nothrow) T(...)), so that a failure
// they handle quietly is still seen by the call it happened in.
template <class T>
T* NotedIfNull(T* object) {
  if (!object) NoteAllocationFailure();
  return object;
}

// Over a scope on one thread: whether an allocation failed. Scopes nest: an
// outer scope also sees the failures of the scopes inside it.
class AllocationFailureScope {
 public:
  AllocationFailureScope();
  ~AllocationFailureScope();
  AllocationFailureScope(const AllocationFailureScope&) = delete;
  AllocationFailureScope& operator=(const AllocationFailureScope&) = delete;

  bool HasFailed() const;

 private:
  bool m_outerFailed;
};
