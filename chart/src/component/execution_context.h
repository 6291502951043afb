// CXExecutionContext: the host's execution context as the chart library
// keeps it, one per library. The first ExecutionAttach makes and binds it,
// each attach counts a user, and the release that brings the count back to
// 0 deletes it. Binding asks the host's own Execution entry for its
// settings (core/host_settings.h). A context still there when the library
// is unloaded tells the host (code 3052) before it goes.
//
// ExecutionEntry is the work of the library's exported Execution.
#pragma once

#include <cstdint>

#include "framework/execution_blocks.h"
#include "platform/types.h"

class CXExecutionContext final {
 public:
  CXExecutionContext() = default;
  // Not virtual: the slots below keep their numbers.
  ~CXExecutionContext() = default;
  CXExecutionContext(const CXExecutionContext&) = delete;
  CXExecutionContext& operator=(const CXExecutionContext&) = delete;

  // Keeps the module and finds its Execution entry; false when the module
  // exports none. Module 0 binds without an entry.
  bool Bind(HMODULE host_module);

  // slot 0: asks the host for keys 1, 5, 2, 3, 4, 7, 8 in this order (only
  // with an entry) and keeps what the component uses. Answers 1.
  virtual int32_t QueryHost();
  // slots 1-3: nothing.
  virtual void OnAttach(uintptr_t word1, uintptr_t word2) {}
  virtual void OnRelease() {}
  virtual void OnLocale(const ExecutionLocaleBlock* block) {}

  ExecutionProc GetHostEntry() const { return m_hostEntry; }
  bool IsReleased() const { return m_released != 0; }
  void MarkReleased() { m_released = 1; }

 private:
  HMODULE m_hostModule = nullptr;
  ExecutionProc m_hostEntry = nullptr;
  int32_t m_released = 0;
};

// The exported Execution: 3985 attach, 4875 release, 4876/4877 locale; any
// other code answers 0.
uint32_t ExecutionEntry(uint32_t code, uintptr_t argument);
// At library detach: a context never released is told to the host (3052)
// and deleted.
void DetachExecutionContext();
// The library's context (null while none) and its user count.
CXExecutionContext* CurrentExecutionContext();
uint32_t ExecutionUserCount();
