#include "component/execution_context.h"

#include <new>

#include "core/host_settings.h"
#include "framework/allocation_failures.h"
#include "framework/component.h"
#include "framework/host_locale.h"
#include "platform/core.h"

namespace {

// The library's context and its users (the host calls in one at a time).
CXExecutionContext* gContext = nullptr;
uint32_t gUsers = 0;

// The keys the host is asked, in the order it expects them.
constexpr uint32_t kQueriedKeys[] = {1, 5, 2, 3, 4, 7, 8};

uint32_t Attach(const ExecutionAttachBlock* block) {
  // Without a block there is no module to bind: nothing is made.
  if (block == nullptr) return 0;
  if (gContext == nullptr) {
    gContext = NotedIfNull(new (std::nothrow) CXExecutionContext());
    if (gContext == nullptr) return 0;
    // A module without the entry leaves the context in place, unused.
    if (!gContext->Bind(block->hostModule)) return 0;
  }
  gContext->OnAttach(block->attachWord1, block->attachWord2);
  ++gUsers;
  return 1;
}

uint32_t Release() {
  // A release without a user would wrap the count and keep the context for
  // ever: it does nothing.
  if (gUsers == 0) return 1;
  if (--gUsers != 0) return 1;
  if (gContext != nullptr) {
    gContext->MarkReleased();
    gContext->OnRelease();
    delete gContext;
    gContext = nullptr;
  }
  return 1;
}

uint32_t SetLocale(const ExecutionLocaleBlock* block, bool with_settings) {
  if (block == nullptr) return 0;
  SetHostLocale(static_cast<int>(block->charset), block->locale);
  if (with_settings) SetRegionalSettings(block->regionalSettings);
  if (gContext != nullptr) gContext->OnLocale(block);
  return 1;
}

}  // namespace

bool CXExecutionContext::Bind(HMODULE host_module) {
  if (host_module == nullptr) {
    QueryHost();
    return true;
  }
  m_hostModule = host_module;
  m_hostEntry = ProcAs<ExecutionProc>(GetProcAddressA(host_module, "Execution"));
  if (m_hostEntry == nullptr) return false;
  QueryHost();
  return true;
}

int32_t CXExecutionContext::QueryHost() {
  if (m_hostEntry == nullptr) return 1;
  for (uint32_t key : kQueriedKeys) {
    const uint32_t answer = m_hostEntry(kHostExecutionQuery, key);
    if (key == 1) chart::gHostSettings.hostMode = answer;
    if (key == 5) chart::gHostSettings.key5 = answer;
    if (key == 4) chart::gHostSettings.key4 = answer;
  }
  return 1;
}

uint32_t ExecutionEntry(uint32_t code, uintptr_t argument) {
  switch (code) {
    case kExecutionAttach:
      return Attach(reinterpret_cast<const ExecutionAttachBlock*>(argument));
    case kExecutionRelease:
      return Release();
    case kExecutionSetLocale:
      return SetLocale(reinterpret_cast<const ExecutionLocaleBlock*>(argument), false);
    case kExecutionSetLocaleEx:
      return SetLocale(reinterpret_cast<const ExecutionLocaleBlock*>(argument), true);
    default:
      return 0;
  }
}

void DetachExecutionContext() {
  if (gContext == nullptr) return;
  if (!gContext->IsReleased() && gContext->GetHostEntry() != nullptr)
    gContext->GetHostEntry()(kHostExecutionDetach, 0);
  delete gContext;
  gContext = nullptr;
  gUsers = 0;
}

CXExecutionContext* CurrentExecutionContext() { return gContext; }
uint32_t ExecutionUserCount() { return gUsers; }
