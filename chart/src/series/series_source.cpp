/*
 * Holds what the kinds of source share: the link to the series, the pending state, and the checks
 * on the chart's program before it is called. A source starts out pending, and BeginFill ends that
 * state and empties the series before new values arrive. CreateSeriesSource picks the class for a
 * kind.
 */
#include "series/series_source.h"

#include <new>

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "framework/allocation_failures.h"
#include "framework/host_interfaces.h"
#include "series/array_source.h"
#include "series/callback_source.h"
#include "series/control_source.h"
#include "series/item_source.h"
#include "series/programming_source.h"
#include "series/series.h"

CXSeriesSource::CXSeriesSource(CXSeries* series, int32_t auto_refresh)
    : m_series(series), m_autoRefresh(auto_refresh), m_pending(1) {
  m_series->ClearForSource();
}

// The series is used here once more, so it must still be usable when its source is destroyed.
CXSeriesSource::~CXSeriesSource() { m_series->ClearForSource(); }

const WCHAR* CXSeriesSource::GetText1() { return nullptr; }
const WCHAR* CXSeriesSource::GetText2() { return nullptr; }
const WCHAR* CXSeriesSource::GetText3() { return nullptr; }

int32_t CXSeriesSource::CheckWithHost(const SourceDescription*, uint32_t*) { return 1; }

bool CXSeriesSource::BeginFill(CXChart* chart) {
  // The flag and the old values go even when chart is null, so a false answer still leaves the
  // series empty and no longer pending.
  m_pending = 0;
  m_series->Clear();
  return chart != nullptr;
}

bool CXSeriesSource::CanFill(CXChart* chart) {
  // Refuses before BeginFill, so without a live program the series keeps its values and its source
  // stays pending for a later refresh.
  if (chart == nullptr || chart->GetVM() == nullptr || chart->GetVM()->IsAlive() == 0) return false;
  return BeginFill(chart);
}

int32_t CXSeriesSource::TakeCheckedDescription(const SourceDescription* description,
                                               uint32_t* error) {
  if (description == nullptr) return 0;
  // A restored description skips the test for a live program, so CheckWithHost must cope with a
  // null chart in that case. SeriesFromBlock relies on this.
  if (description->restore == 0) {
    CXChart* chart = description->chart;
    if (chart == nullptr || chart->GetVM() == nullptr || chart->GetVM()->IsAlive() == 0) {
      *error = chart::kErrorInternal;
      return 0;
    }
  }
  return CheckWithHost(description, error);
}

RefHolder<IXFormatSettings> CXSeriesSource::AskFormatSettings(CXChart* chart) {
  if (chart == nullptr || chart->GetVM() == nullptr) return {};
  // Adopt takes over the reference that comes with the answer; sharing it instead would add a
  // second one that nobody releases.
  return RefHolder<IXFormatSettings>::Adopt(chart->GetVM()->GetFormatSettings(0, 0));
}

namespace chart {

CXSeriesSource* CreateSeriesSource(int32_t kind, CXSeries* series) {
  switch (kind) {
    case kSourceProgramming:
      return NotedIfNull(new (std::nothrow) CXProgrammingSource(series));
    case kSourceCallback:
      return NotedIfNull(new (std::nothrow) CXCallbackSource(series));
    case kSourceItem:
      return NotedIfNull(new (std::nothrow) CXItemSource(series));
    case kSourceArray:
      return NotedIfNull(new (std::nothrow) CXArraySource(series));
    case kSourceListBox:
      return NotedIfNull(new (std::nothrow) CXControlSource(series, false));
    case kSourceTableColumn:
      return NotedIfNull(new (std::nothrow) CXControlSource(series, true));
    // An unknown kind gives null just as exhausted memory does, so the result alone does not tell
    // them apart.
    default:
      return nullptr;
  }
}

}  // namespace chart
