/*
 * Leads from a program context to its chart manager: the VM yields the proxy, and the proxy its
 * manager, with a reference the caller must release.
 */
#include "interfaces/chart_object_factory.h"

#include <new>

#include "component/chart_proxy.h"
#include "framework/allocation_failures.h"
#include "framework/destroy_instance.h"
#include "framework/host_interfaces.h"
#include "interfaces/chart_manager.h"

void CXChartObjectFactory::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

IChartManager* CXChartObjectFactory::GetChartManager(IXVM* vm, void* argument, int32_t hold) {
  if (vm == nullptr) return nullptr;
  auto* proxy = static_cast<CXChartProxy*>(vm->GetContextObject(6, argument));
  if (proxy == nullptr) return nullptr;
  if (hold != 0) proxy->Environment().SetHeldVM(vm);
  return ManagerOf(proxy);
}

IChartManager* CXChartObjectFactory::ManagerOf(CXChartProxy* proxy) {
  // The qualifier selects the free function; a plain ManagerOf would call this method again
  // without end.
  return chart::ManagerOf(proxy);
}

namespace chart {

void* CreateChartObjectFactory() { return NotedIfNull(new (std::nothrow) CXChartObjectFactory()); }

}  // namespace chart
