/*
 * Creates, finds and releases a proxy's charts by name and makes series for other components. The
 * manager and the proxy point at each other: the proxy keeps the manager as its observer and holds
 * one reference, and ProxyDestroyed cuts the link. CreateChart and FindChart give the caller a
 * counted handle, which goes back through ReleaseChart; there the last reference decides whether
 * the chart is deleted or only detached.
 */
#include "interfaces/chart_manager.h"

#include <new>

#include "chart/chart.h"
#include "chart/chart_types.h"
#include "component/chart_proxy.h"
#include "framework/allocation_failures.h"
#include "framework/destroy_instance.h"
#include "framework/wide_string.h"
#include "series/numeric_series.h"
#include "series/series_from_block.h"
#include "series/text_series.h"

namespace {

// The static_cast holds only for handles that are CXChartHandle objects. Null comes back for a
// null handle and for one whose chart is gone.
CXChart* ChartOf(IChartHandle* handle) {
  return handle != nullptr ? static_cast<CXChartHandle*>(handle)->GetChart() : nullptr;
}

// Adds the caller's reference to a new series; a failed creation passes through as null.
ISeriesHandle* Referenced(CXSeries* series) {
  if (series == nullptr) return nullptr;
  ISeriesHandle* handle = series;
  handle->AddRef();
  return handle;
}

}  // namespace

CXChartManager::CXChartManager(CXChartProxy* proxy) : m_proxy(proxy) {}

void CXChartManager::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int32_t CXChartManager::Release() {
  // The count is kept in a local because the object may be gone before the return.
  const int32_t count = --m_refCount;
  if (count <= 0) DeletingDestructor(1);
  return count;
}

void CXChartManager::ProxyDestroyed() {
  // Cleared before Release, which may delete this manager; if callers still hold it, the null
  // pointer makes later chart calls return null or 0.
  m_proxy = nullptr;
  Release();
}

IChartHandle* CXChartManager::CreateChart(const WCHAR* name, int32_t type) {
  if (m_proxy == nullptr || name == nullptr) return nullptr;
  // A copy left empty ran out of memory: no chart.
  CXWString unique(name);
  if (*name != 0 && unique.IsEmpty()) return nullptr;
  // Each try formats from name, not from the last try, so suffixes don't pile up: with "Sales" and
  // "Sales_1" taken, the result is "Sales_2".
  for (uint32_t n = 1; m_proxy->FindChart(unique.GetText()) != nullptr; ++n) {
    if (n == UINT32_MAX) return nullptr;
    unique = CXWString(CXWString::kFormat, u"%s_%u", name, n);
    if (unique.IsEmpty()) return nullptr;
  }
  CXChart* chart = CreateChartObject(type);
  if (chart == nullptr) return nullptr;
  chart->SetName(unique.GetText());
  chart->SetEnvironment(&m_proxy->Environment());
  // Out of memory: nothing is stored, and a chart already built goes.
  if (chart->GetName().GetLength() != unique.GetLength() ||
      !m_proxy->AddChart(chart->GetName().GetText(), chart)) {
    chart->DeletingDestructor(1);
    return nullptr;
  }
  auto* handle = NotedIfNull(new (std::nothrow) CXChartHandle(chart, m_proxy, true));
  if (handle == nullptr) {
    // The table holds the chart by now, so it is deleted through the proxy by name, not directly
    // as above.
    m_proxy->DeleteChart(unique.GetText());
    return nullptr;
  }
  handle->AddRef();
  return handle;
}

IChartHandle* CXChartManager::FindChart(const WCHAR* name) {
  if (m_proxy == nullptr || name == nullptr) return nullptr;
  CXChart* chart = m_proxy->FindChart(name);
  if (chart == nullptr) return nullptr;
  // A chart has at most one handle, so an existing one is shared, with its owner flag as it was.
  // One made here is not an owner: its last release leaves the chart alive.
  IChartHandle* handle = chart->GetHandle();
  if (handle == nullptr) {
    handle = NotedIfNull(new (std::nothrow) CXChartHandle(chart, m_proxy, false));
    if (handle == nullptr) return nullptr;
  }
  handle->AddRef();
  return handle;
}

int32_t CXChartManager::ReleaseChart(IChartHandle* handle) {
  if (m_proxy == nullptr || handle == nullptr) return 0;
  CXChart* chart = ChartOf(handle);
  // Tested before the Release below, so 1 means this call drops the last reference. With a count
  // of 2 the chart is left alone and 1 is returned.
  if (handle->GetRefCount() == 1 && chart != nullptr) {
    const bool ours = m_proxy->FindChart(chart->GetName().GetText()) == chart;
    if (handle->IsOwner() != 0 && ours && !chart->IsBusy()) {
      // The chart clears the handle's pointer as it goes.
      const CXWString name(chart->GetName());
      // Uses the copied name, since the chart's own string goes with the chart during this call.
      m_proxy->DeleteChart(name.GetText());
    } else {
      handle->Detach();
    }
  }
  return handle->Release();
}

ISeriesHandle* CXChartManager::NewNumericSeries() {
  return Referenced(CXNumericSeries::Create(static_cast<COLORREF>(-1), 1, nullptr, nullptr));
}

ISeriesHandle* CXChartManager::NewTextSeries() {
  return Referenced(CXTextSeries::Create(nullptr, nullptr));
}

ISeriesHandle* CXChartManager::NumericSeriesFromBlock(const void* block, intptr_t, void*,
                                                      IChartHandle* chart) {
  return chart::SeriesFromBlock(block, ChartOf(chart), false);
}

ISeriesHandle* CXChartManager::TextSeriesFromBlock(const void* block, intptr_t, void*,
                                                   IChartHandle* chart) {
  return chart::SeriesFromBlock(block, ChartOf(chart), true);
}

namespace chart {

IChartManager* ManagerOf(CXChartProxy* proxy) {
  if (proxy == nullptr) return nullptr;
  auto* manager = static_cast<CXChartManager*>(proxy->GetObserver());
  if (manager == nullptr) {
    manager = NotedIfNull(new (std::nothrow) CXChartManager(proxy));
    if (manager == nullptr) return nullptr;
    // The manager starts with count 1, which is the proxy's. With the AddRef below, a first call
    // leaves 2: the caller's Release makes it 1 and ProxyDestroyed 0, which deletes it.
    proxy->SetObserver(manager);
  }
  manager->AddRef();
  return manager;
}

}  // namespace chart
