#include "series/series_source.h"

#include <new>

#include "chart/chart.h"
#include "framework/host_interfaces.h"
#include "series/programming_source.h"
#include "series/series.h"

CXSeriesSource::CXSeriesSource(CXSeries* series, int32_t auto_refresh)
    : m_series(series), m_autoRefresh(auto_refresh), m_pending(1) {
  m_series->Clear();
}

CXSeriesSource::~CXSeriesSource() { m_series->Clear(); }

const WCHAR* CXSeriesSource::GetText1() { return nullptr; }
const WCHAR* CXSeriesSource::GetText2() { return nullptr; }
const WCHAR* CXSeriesSource::GetText3() { return nullptr; }

int32_t CXSeriesSource::CheckWithHost(const SourceDescription*, uint32_t*) { return 1; }

bool CXSeriesSource::BeginFill(CXChart* chart) {
  m_pending = 0;
  m_series->Clear();
  return chart != nullptr;
}

bool CXSeriesSource::CanFill(CXChart* chart) {
  if (chart == nullptr || chart->GetVM() == nullptr || chart->GetVM()->IsAlive() == 0) return false;
  return BeginFill(chart);
}

namespace chart {

CXSeriesSource* CreateSeriesSource(int32_t kind, CXSeries* series) {
  switch (kind) {
    case kSourceProgramming:
      return new (std::nothrow) CXProgrammingSource(series);
    default:
      // The callback, item, array and control sources come with the data
      // sources that read the running program.
      return nullptr;
  }
}

}  // namespace chart
