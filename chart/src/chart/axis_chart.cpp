/*
 * Answers legend and label questions for a chart and the charts drawn over it as if they were one
 * chart. The per-number queries walk the overlay chain from this chart, taking off each passed
 * chart's series count until the number falls within one, while the counting queries add up the
 * whole chain. A chart of another family ends the walk and answers for the rest through its own
 * virtual method. Running numbers are kept in 64 bits and saturated when handed on.
 */
#include "chart/axis_chart.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int32_t Saturate(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

// The integer part of a tick value, saturated; NaN reads 0.
int32_t TruncateToIndex(double value) {
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it. In
  // range the cast drops the fraction: 2.9 gives 2, -0.5 gives 0.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

CXAxisChart::CXAxisChart(chart::ChartClass chart_class, int32_t values_per_point)
    : CXChart(chart_class, values_per_point) {}

// The step function gives no successor for a chart of another family, so such a chart can only be
// the last link.
chart::LinkedChain<CXChart> CXAxisChart::OverlayChain() {
  return chart::LinkedChain<CXChart>(*this, [](CXChart& chart) {
    return dynamic_cast<CXAxisChart*>(&chart) != nullptr ? chart.GetOverlay() : nullptr;
  });
}

double CXAxisChart::PixelToValue(int32_t pixel) {
  if (m_axis.xScale == 0.0 || !std::isfinite(m_axis.xScale)) return -1.0;
  // With an offset of 40 and a scale of 20, pixel 100 gives 3.0.
  return (static_cast<double>(pixel) - m_axis.xOffset) / m_axis.xScale;
}

COLORREF CXAxisChart::GetSeriesColor(int32_t n) {
  const chart::LinkedChain<CXChart> chain = OverlayChain();
  int64_t number = n;
  for (size_t k = 0; k < chain.size(); ++k) {
    CXChart* chart = chain[k];
    if (dynamic_cast<CXAxisChart*>(chart) == nullptr) return chart->GetSeriesColor(Saturate(number));
    const int32_t own = chart->Series().GetCount();
    // With 3 own series, number 5 becomes 2 in the overlay, while 3 stays here. The last chart
    // receives whatever is left, even a number beyond its count.
    if (number > own && k + 1 < chain.size()) {
      number -= own;
      continue;
    }
    return chart->Series().GetColor(Saturate(number));
  }
  return Series().GetColor(n);
}

int32_t CXAxisChart::GetSeriesCount() {
  int64_t total = 0;
  for (CXChart* chart : OverlayChain()) {
    if (dynamic_cast<CXAxisChart*>(chart) == nullptr) {
      total += chart->GetSeriesCount();
    } else {
      total += chart->Series().GetCount();
    }
  }
  return Saturate(total);
}

int32_t CXAxisChart::GetSeriesOffset(int32_t a) {
  int64_t total = 0;
  for (CXChart* chart : OverlayChain()) {
    if (dynamic_cast<CXAxisChart*>(chart) == nullptr) {
      total += chart->GetSeriesOffset(a);
    } else {
      // The division comes first and drops an incomplete group: 7 series at 2 values per point
      // with a = 10 give 30.
      total += int64_t{a} * (chart->Series().GetCount() / chart->GetValuesPerPoint());
    }
  }
  return Saturate(total);
}

const WCHAR* CXAxisChart::GetSeriesLabel(int32_t n) {
  const chart::LinkedChain<CXChart> chain = OverlayChain();
  int64_t number = n;
  for (size_t k = 0; k < chain.size(); ++k) {
    CXChart* chart = chain[k];
    if (dynamic_cast<CXAxisChart*>(chart) == nullptr) return chart->GetSeriesLabel(Saturate(number));
    const int32_t own = chart->Series().GetCount();
    if (number > own && k + 1 < chain.size()) {
      number -= own;
      continue;
    }
    return chart->Series().GetLabel(Saturate(number));
  }
  return u"";
}

// Numbers beyond a chart's own series continue in its overlay with that
// chart's count taken off, so each chart steps by its own values per point.
int32_t CXAxisChart::NextLegendSeries(int32_t n) {
  // Take 4 series at 4 values per point under an overlay of 2 at 1 value. Entry 0 leads to 1, 1 to
  // 5 (the overlay's first series), 5 to 6, and 6 to -1.
  const chart::LinkedChain<CXChart> chain = OverlayChain();
  // The legend count from the chart at hand to the end of the chain: all
  // of them, less each chart passed.
  auto legend_count = [](CXChart* chart) -> int64_t {
    return dynamic_cast<CXAxisChart*>(chart) != nullptr ? chart->Series().GetCount() : chart->GetSeriesCount();
  };
  int64_t remaining = 0;
  for (CXChart* chart : chain) remaining += legend_count(chart);
  int64_t offset = 0;
  int64_t number = n;
  for (size_t k = 0; k < chain.size(); ++k) {
    CXChart* chart = chain[k];
    if (dynamic_cast<CXAxisChart*>(chart) == nullptr) {
      const int32_t next = chart->NextLegendSeries(Saturate(number));
      // The end mark is tested before the offset is added; otherwise 4 + -1 would look like entry
      // 3.
      return next < 0 ? -1 : Saturate(offset + next);
    }
    const int32_t own = chart->Series().GetCount();
    if (number > own && k + 1 < chain.size()) {
      offset += own;
      number -= own;
      remaining -= own;
      continue;
    }
    const int64_t next = number == 0 ? 1 : number + chart->GetValuesPerPoint();
    return next <= remaining ? Saturate(offset + next) : -1;
  }
  return -1;
}

CXChart* CXAxisChart::GetOverlay() { return m_overlay; }

// The overlay is kept as a plain pointer that this class never frees, so it must stay alive while
// it is set here.
void CXAxisChart::SetOverlay(CXChart* overlay) { m_overlay = overlay; }

void CXAxisChart::GetXTickLabel(int32_t i, CXWString* out, void*) {
  if (out == nullptr) return;
  const CXTextSeries* labels = Series().GetLabels();
  out->Assign(labels != nullptr ? labels->GetText(TruncateToIndex(GetXTickValue(i))) : u"");
}

int32_t CXAxisChart::GetBarSlotCount() { return 0; }
int32_t CXAxisChart::IsBarLike() { return 1; }
