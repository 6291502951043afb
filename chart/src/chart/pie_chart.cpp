/*
 * Answers a chart's series and legend questions for a pie, whose legend lists categories instead
 * of series. Legend entries count from 1, and CategoryOfEntry turns them into indexes that start
 * at the series list's low index, for both the label and the key.
 */
#include "chart/pie_chart.h"

#include <climits>

#include "framework/ref_counted.h"

namespace {

int32_t Saturate(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

CXPieChart::CXPieChart() : CXChart(chart::ChartClass::kPie, 1) {}

void CXPieChart::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

double CXPieChart::PixelToValue(int32_t) { return -1.0; }

COLORREF CXPieChart::GetSeriesColor(int32_t n) { return Series().GetColor(n); }

int32_t CXPieChart::GetSeriesCount() {
  const CXSeriesList& series = Series();
  if (series.GetLowIndex() > series.GetHighIndex()) return 0;
  // Both ends count, so indexes 2 to 5 give 4. The difference is taken in 64 bits because it may
  // exceed int32_t.
  return Saturate(int64_t{series.GetHighIndex()} - series.GetLowIndex() + 1);
}

int32_t CXPieChart::GetSeriesOffset(int32_t a) {
  return Saturate(int64_t{a} * (GetSeriesCount() / GetValuesPerPoint()));
}

int64_t CXPieChart::CategoryOfEntry(int32_t n) {
  // With a low index of 3, entry 1 is category 3 and entry 2 is category 4.
  return int64_t{n} + Series().GetLowIndex() - 1;
}

const WCHAR* CXPieChart::GetSeriesLabel(int32_t n) {
  const CXTextSeries* labels = Series().GetLabels();
  if (labels == nullptr) return u"";
  const int64_t index = CategoryOfEntry(n);
  if (index < INT_MIN || index > INT_MAX) return u"";
  return labels->GetText(static_cast<int32_t>(index));
}

void CXPieChart::DrawLegendKey(int32_t n, const ChartRect* rect) {
  const int64_t category = CategoryOfEntry(n);
  if (category < INT_MIN || category > INT_MAX) return;
  DrawLegendKeyBox(static_cast<int32_t>(category), rect);
}

int32_t CXPieChart::NextLegendSeries(int32_t n) {
  // Passing 0 starts the walk at entry 1, and -1 ends it. With two values per point and a count of
  // five, the walk is 1, 3, 5.
  const int64_t next = n == 0 ? 1 : int64_t{n} + GetValuesPerPoint();
  return next > GetSeriesCount() ? -1 : static_cast<int32_t>(next);
}

CXChart* CXPieChart::GetOverlay() { return nullptr; }

void CXPieChart::SetOverlay(CXChart*) {}
