// The series operations of the script functions: which series a value goes
// to, and the errors left pending (60003 for a series number out of range,
// 60004 for a store that fails).
#include <climits>

#include "chart/chart.h"
#include "series/series_palette.h"

namespace {

// A series number computed from a script number: products outside 32 bits
// are refused.
bool FitsSeriesNumber(int64_t number) { return number >= INT_MIN && number <= INT_MAX; }

}  // namespace

void CXChart::AddData(int32_t series, double value) {
  if (series <= 0) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  if (m_series.AppendValue(series, value) == 0) m_pendingError = chart::kErrorDataCapacity;
}

void CXChart::AddDataAt(int32_t series, int32_t index, double value) {
  if (series <= 0) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  if (m_series.SetValue(series, index, value) == 0) m_pendingError = chart::kErrorDataCapacity;
}

void CXChart::IncreaseData(int32_t series, int32_t index, double increment) {
  if (series <= 0) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  if (m_series.IncreaseValue(series, index, increment) == 0) {
    m_pendingError = chart::kErrorDataCapacity;
  }
}

namespace {

struct PointTarget {
  bool valid;
  int32_t first;  // the first series of the point
};

// The series of a point of v values: v·p - v + 1 .. v·p.
PointTarget PointSeries(int32_t point, int32_t values_per_point) {
  const int64_t last = int64_t{point} * values_per_point;
  const int64_t first = last - values_per_point + 1;
  if (point == 0 || !FitsSeriesNumber(last) || !FitsSeriesNumber(first)) return {false, 0};
  return {true, static_cast<int32_t>(first)};
}

}  // namespace

void CXChart::ScatterAddDataXY(int32_t pair, double x, double y) {
  const PointTarget target = PointSeries(pair, 2);
  if (!target.valid) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  const bool x_is_new = !m_series.Exists(target.first);
  if (m_series.AppendValue(target.first, x) == 0) m_pendingError = chart::kErrorDataCapacity;
  if (m_series.AppendValue(target.first + 1, y) == 0) m_pendingError = chart::kErrorDataCapacity;
  ColourNewPair(x_is_new, pair, target.first);
}

void CXChart::ScatterAddDataXYAt(int32_t pair, int32_t index, double x, double y) {
  const PointTarget target = PointSeries(pair, 2);
  if (!target.valid) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  const bool x_is_new = !m_series.Exists(target.first);
  if (m_series.SetValue(target.first, index, x) == 0) m_pendingError = chart::kErrorDataCapacity;
  if (m_series.SetValue(target.first + 1, index, y) == 0) {
    m_pendingError = chart::kErrorDataCapacity;
  }
  ColourNewPair(x_is_new, pair, target.first);
}

// A pair's X series made by the call takes the palette colour of the pair
// number rather than of its series number. A series that existed before
// keeps its colour, which the script may have chosen.
void CXChart::ColourNewPair(bool x_is_new, int32_t pair, int32_t x_series) {
  if (x_is_new && m_series.SetColor(x_series, chart::PaletteColour(pair)) == 0) {
    m_pendingError = chart::kErrorDataCapacity;
  }
}

void CXChart::StockAddData(int32_t series, const double values[4]) {
  const PointTarget target = PointSeries(series, 4);
  if (!target.valid) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  for (int32_t k = 0; k < 4; ++k) {
    if (m_series.AppendValue(target.first + k, values[k]) == 0) {
      m_pendingError = chart::kErrorDataCapacity;
    }
  }
}

void CXChart::StockAddDataAt(int32_t series, int32_t index, const double values[4]) {
  const PointTarget target = PointSeries(series, 4);
  if (!target.valid) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  for (int32_t k = 0; k < 4; ++k) {
    if (m_series.SetValue(target.first + k, index, values[k]) == 0) {
      m_pendingError = chart::kErrorDataCapacity;
    }
  }
}

void CXChart::SetCategoryLabel(int32_t index, const WCHAR* text) {
  CXTextSeries* labels = m_series.GetLabels();
  if (labels == nullptr || labels->SetText(index, text) == 0) {
    m_pendingError = chart::kErrorDataCapacity;
  }
}

void CXChart::DeleteSeriesGroup(int32_t n) {
  const int64_t last = int64_t{n} * m_valuesPerPoint;
  if (!FitsSeriesNumber(last)) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  // Later series move down at each deletion, so the highest goes first.
  for (int64_t number = last; number > last - m_valuesPerPoint; --number) {
    if (number >= 1) m_series.DeleteSeries(static_cast<int32_t>(number));
  }
}

void CXChart::DeleteAllSeries() {
  for (int32_t number = m_series.GetCount(); number >= 1; --number) {
    m_series.DeleteSeries(number);
  }
}

int32_t CXChart::SetSeriesSource(int32_t n, const SourceDescription* description,
                                 uint32_t* error) {
  if (IsBusy()) {
    if (error != nullptr) *error = chart::kErrorInternal;
    return 0;
  }
  return m_series.SetSource(n, description, error);
}
