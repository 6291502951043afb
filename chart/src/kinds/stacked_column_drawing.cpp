// Stacked columns: one column per category, the series' magnitudes stacked
// from 0 in series order, each segment as high as its value's magnitude.
#include <cmath>
#include <memory>
#include <new>

#include "chart/column_charts.h"
#include "framework/allocation_failures.h"
#include "kinds/bar_geometry.h"
#include "kinds/bar_labels.h"

namespace {

// The magnitude a series adds to the stack at index; false when it holds
// no value there.
bool GetSegment(CXAxisChart& chart, int32_t series, int32_t index, double* magnitude) {
  double value = 0.0;
  if (!chart::GetPlottedValue(chart, series, index, &value)) return false;
  *magnitude = std::fabs(value);
  return true;
}

}  // namespace

void CXStackedColumnChart::ComputeBarWidth() { m_bars = chart::ComputeBarGeometry(*this); }

// The segments of one category: when Y runs forward they are painted from
// the first series up, else from the last series down, each on the base
// that the series below it give.
void CXStackedColumnChart::DrawSeries() {
  const int32_t series_count = Series().GetCount();
  const chart::BarPositions positions(*this, m_bars, 1);
  const COLORREF outline = Applied().m_style.colours[6];
  const bool painted_upward = Axis().yForward != 0;
  // The bases of a category, for painting from the top segment down; when
  // there is no room for them the segments are painted upward.
  std::unique_ptr<double[]> bases;
  if (!painted_upward && series_count > 0) bases.reset(NotedIfNull(new (std::nothrow) double[series_count]));

  auto draw_segment = [&](int32_t series, double start, double base, double magnitude) {
    DrawBar(positions.FirstPixel(start), chart::ValuePixel(*this, base),
            positions.LastPixel(start), chart::ValuePixel(*this, base + magnitude),
            GetSeriesColor(series), outline);
  };
  auto draw_stack = [&](int32_t category) {
    const double start = positions.Start(category, 0);
    double base = 0.0;
    if (bases == nullptr) {
      for (int32_t series = 1; series <= series_count; ++series) {
        double magnitude = 0.0;
        if (!GetSegment(*this, series, category, &magnitude)) continue;
        draw_segment(series, start, base, magnitude);
        base += magnitude;
      }
      return;
    }
    for (int32_t series = 1; series <= series_count; ++series) {
      bases[series - 1] = base;
      double magnitude = 0.0;
      if (GetSegment(*this, series, category, &magnitude)) base += magnitude;
    }
    for (int32_t series = series_count; series >= 1; --series) {
      double magnitude = 0.0;
      if (!GetSegment(*this, series, category, &magnitude)) continue;
      draw_segment(series, start, bases[series - 1], magnitude);
    }
  };
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory,
                      Axis().xForward != 0, draw_stack);
}

// Each segment's magnitude in its middle (zeros only when asked for), then
// the stack's total above it; an empty stack shows the total 0 at the base.
void CXStackedColumnChart::DrawValueLabels() {
  chart::BarLabelWriter labels(*this);
  const int32_t series_count = Series().GetCount();
  const chart::BarPositions positions(*this, m_bars, 1);
  const bool label_zeros = Applied().m_showFlags[kShowValueIfNull] != 0;
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory, true,
                      [&](int32_t category) {
                        const int32_t p = positions.CentrePixel(category, 0);
                        double sum = 0.0;
                        for (int32_t series = 1; series <= series_count; ++series) {
                          double magnitude = 0.0;
                          if (!GetSegment(*this, series, category, &magnitude)) continue;
                          if (label_zeros || magnitude != 0.0) {
                            chart::PlaceStackLabel(labels, magnitude, p,
                                                   chart::ValuePixel(*this, sum + magnitude / 2.0));
                          }
                          sum += magnitude;
                        }
                        chart::PlaceValueLabel(labels, sum, p, chart::ValuePixel(*this, sum));
                      });
}
