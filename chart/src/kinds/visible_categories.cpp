// Slot 23 (the categories a drawing walks) and the category counts the
// drawing asks for.

#include <algorithm>
#include <climits>
#include <cmath>

#include "chart/axis_chart.h"
#include "chart/point_charts.h"
#include "series/missing_value.h"

namespace {

// A category number held by a double, saturated to 32 bits (NaN reads 0).
int32_t ToCategory(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, double{INT_MIN}, double{INT_MAX}));
}

// The list's categories within [ceil(X minimum) - margin, floor(X maximum)
// + margin].
void ComputeCategoriesWithin(CXAxisChart& chart, double margin) {
  chart::AxisState& axis = chart.Axis();
  const CXSeriesList& list = chart.Series();
  axis.firstVisibleCategory =
      std::max(list.GetLowIndex(), ToCategory(std::ceil(axis.xMinimum) - margin));
  axis.lastVisibleCategory =
      std::min(list.GetHighIndex(), ToCategory(std::floor(axis.xMaximum) + margin));
}

}  // namespace

void CXAxisChart::ComputeVisibleCategories() { ComputeCategoriesWithin(*this, 0.0); }

// A curve runs on to the neighbours just outside the bounds.
void CXCurveChart::ComputeVisibleCategories() { ComputeCategoriesWithin(*this, 2.0); }

void CXScatterChart::ComputeVisibleCategories() {
  Axis().firstVisibleCategory = Series().GetLowIndex();
  Axis().lastVisibleCategory = Series().GetHighIndex();
}

bool CXAxisChart::HasPointGroups() {
  const CXSeriesList& list = Series();
  return list.GetLowIndex() <= list.GetHighIndex() &&
         list.GetCount() / GetValuesPerPoint() > 0;
}

// Stored indexes span fewer categories than the slots of one series; the
// cap only bounds what an inconsistent list could claim.
int64_t CXAxisChart::CountCategories() {
  const CXSeriesList& list = Series();
  const int64_t count = int64_t{list.GetHighIndex()} - list.GetLowIndex() + 1;
  return std::clamp<int64_t>(count, 0, chart::kMaxSeriesSlots);
}
