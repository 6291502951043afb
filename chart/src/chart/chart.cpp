/*
 * Keeps the state that charts of every class share: references to host objects, the two parameter
 * blocks, the link to the chart handle and the busy count. A drawing works from the applied block,
 * which ApplyRequested refreshes from the requested one. At a type change the new object takes the
 * contents through CopyFrom, while the handle passes separately through MoveHandleTo. BeginBusy
 * and EndBusy must be paired, since only the outermost pair marks and releases the series.
 */
#include "chart/chart.h"

#include <new>

#include "chart/chart_types.h"
#include "chart/window_subclass.h"
#include "framework/allocation_failures.h"
#include "framework/host_interfaces.h"

CXChart::CXChart(chart::ChartClass chart_class, int32_t values_per_point)
    : m_valuesPerPoint(values_per_point), m_chartClass(chart_class) {
  m_hitInfo.Initialise(this);
  m_subclassEntry = chart::AddSubclassEntry(this);
}

CXChart::~CXChart() {
  // The window goes back first, while the subclass entry and the host references still exist.
  if (m_applied.m_destinationKind == kDestinationControl) ReleaseWindow();
  chart::RemoveSubclassEntry(m_subclassEntry);
  m_subclassEntry = nullptr;
  SetPersistence(nullptr);
  BindVM(nullptr);
  SetDatabase(nullptr);
  DetachHandle();
  m_hitInfo.Finish();
}

void CXChart::DrawLegendKey(int32_t n, const ChartRect* rect) { DrawLegendKeyBox(n, rect); }

void CXChart::SetOverlayName(const WCHAR* text) { m_requested.m_overlayName.Assign(text); }

// Each holder takes its new reference before it gives the previous one
// back, so holding the object already held keeps it alive.
void CXChart::BindVM(IXVM* vm) { m_vm = ShareRef(vm); }

// The program hands its data-file service out borrowed; the chart keeps a
// reference of its own.
IXDatabase* CXChart::GetDatabase() {
  // A service once obtained is kept, even if another program is bound later; a null answer is not
  // kept, so the next call asks again.
  if (!m_database && m_vm) m_database = ShareRef(m_vm->GetDatabase());
  return m_database.Get();
}

void CXChart::SetDatabase(IXDatabase* database) { m_database = ShareRef(database); }

void CXChart::SetPersistence(IXPersistence* persistence) {
  m_persistence = ShareRef(persistence);
}

void CXChart::ApplyRequested() {
  const int32_t applied_type = m_applied.m_style.type;
  m_applied.CopyFrom(m_requested);
  if (chart::ChartClassOf(m_applied.m_style.type) != m_chartClass) {
    // Only the type is put back; the other requested settings still take effect.
    m_applied.m_style.type = applied_type;
  }
}

uint32_t CXChart::TakePendingError() {
  const uint32_t error = m_pendingError;
  m_pendingError = chart::kErrorNone;
  return error;
}

void CXChart::AttachHandle(IChartHandle* handle, CXChart** handle_chart) {
  m_handle = handle;
  m_handleChart = handle != nullptr ? handle_chart : nullptr;
  if (m_handleChart != nullptr) *m_handleChart = this;
}

void CXChart::DetachHandle() {
  // The handle's pointer is cleared only while it still designates this chart, so a handle that
  // has gone over to another chart keeps it.
  if (m_handleChart != nullptr && *m_handleChart == this) *m_handleChart = nullptr;
  m_handle = nullptr;
  m_handleChart = nullptr;
}

void CXChart::MoveHandleTo(CXChart& target) {
  if (m_handle == nullptr) return;
  target.AttachHandle(m_handle, m_handleChart);
  m_handle = nullptr;
  m_handleChart = nullptr;
}

void CXChart::CopyFrom(CXChart& source) {
  m_environment = source.m_environment;
  m_name = source.m_name;
  m_requested.CopyFrom(source.m_requested);
  m_applied.CopyFrom(source.m_applied);
  m_checksum = source.m_checksum;
  SetPersistence(source.m_persistence.Get());
  m_series.CopyFrom(source.m_series);
  BindVM(source.m_vm.Get());
  // GetDatabase may first fetch the service through the source's program.
  SetDatabase(source.GetDatabase());
  SetOverlay(source.GetOverlay());
  m_hitInfo.Initialise(this);
  // A change flag already set on this object survives a source whose flag is 0.
  if (m_changed == 0) m_changed = source.m_changed;
}

void CXChart::BeginBusy() {
  if (m_busyCount++ > 0) return;
  const int32_t count = m_series.GetCount();
  // Out of memory only leaves series unmarked: the chart's own busy state
  // still refuses the script functions.
  m_busySeries.reset(NotedIfNull(new (std::nothrow) RefHolder<CXSeries>[static_cast<size_t>(count) + 1]));
  m_busySeriesCount = 0;
  if (m_busySeries == nullptr) return;
  auto hold = [&](CXSeries* series) {
    // Null series are skipped without leaving a gap, so EndBusy can use each counted entry
    // unchecked.
    if (series == nullptr) return;
    series->BeginBusy();
    m_busySeries[m_busySeriesCount++] = RefHolder<CXSeries>::Share(series);
  };
  for (int32_t i = 0; i < count; ++i) hold(m_series.GetAt(i));
  hold(m_series.GetLabels());
}

void CXChart::EndBusy() {
  if (--m_busyCount > 0) return;
  // The held array is walked rather than the series list, so a series deleted meanwhile is
  // unmarked too, before its reference is dropped.
  for (int32_t i = 0; i < m_busySeriesCount; ++i) m_busySeries[i]->EndBusy();
  m_busySeries.reset();
  m_busySeriesCount = 0;
}
