/*
 * Looks up the optional gradient call once at construction and keeps its library loaded for as
 * long as the function pointer may be used. Start supplies the host, while lookups of charts and
 * of the current call go through the owning proxy.
 */
#include "component/chart_environment.h"

#include "component/chart_proxy.h"
#include "framework/component.h"
#include "framework/destroy_instance.h"
#include "framework/host_interfaces.h"
#include "platform/core.h"

CXChartEnvironment::CXChartEnvironment(CXChartProxy* owner) : m_owner(owner) {
  m_library = LoadLibraryW(u"CoreDll.dll");
  if (m_library != nullptr)
    m_gradientFill = ProcAs<GradientFillProc>(GetProcAddressA(m_library, "GradientFill"));
}

CXChartEnvironment::~CXChartEnvironment() {
  SetHeldVM(nullptr);
  if (m_library != nullptr) FreeLibrary(m_library);
  m_library = nullptr;
}

void CXChartEnvironment::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

intptr_t CXChartEnvironment::Start(IXHost* host) {
  m_host = host;
  m_notStarted = 0;
  return host != nullptr ? 1 : 0;
}

IXVM* CXChartEnvironment::GetCurrentVM() {
  IXVM* held = m_heldVM;
  if (held != nullptr && held->IsAlive() == 0) held = nullptr;
  // A call in progress wins over the held interface, even when its vm is null; no reference is
  // added for the caller.
  if (m_owner != nullptr && m_owner->CallContext() != nullptr) return m_owner->CallContext()->vm;
  return held;
}

void CXChartEnvironment::SetHeldVM(IXVM* vm) {
  // The new reference is taken before the old one is released, so setting the same vm again cannot
  // drop its last reference.
  if (vm != nullptr) vm->AddRef();
  IXVM* previous = m_heldVM;
  m_heldVM = vm;
  if (previous != nullptr) previous->Release();
}

CXChart* CXChartEnvironment::FindChart(const WCHAR* name) const {
  return m_owner != nullptr ? m_owner->FindChart(name) : nullptr;
}
