// Clustered columns: each category slot holds one column per series of the
// chart, from the base at the Y origin to the value.
#include "chart/column_charts.h"
#include "kinds/bar_geometry.h"
#include "kinds/bar_labels.h"

void CXColumnChart::ComputeBarWidth() { m_bars = chart::ComputeBarGeometry(*this); }

void CXColumnChart::DrawSeries() {
  const int32_t series_count = Series().GetCount();
  const chart::BarPositions positions(*this, m_bars, series_count);
  const int32_t base = chart::ValuePixel(*this, Axis().yOrigin);
  const COLORREF outline = Applied().m_style.colours[6];
  const bool forward = Axis().xForward != 0;
  // A missing value leaves its place in the slot empty; a negative one
  // hangs below the base.
  auto draw_column_bar = [&](int32_t series, int32_t category) {
    double value = 0.0;
    if (!chart::GetPlottedValue(*this, series, category, &value)) return;
    const double start = positions.Start(category, series - 1);
    DrawBar(positions.FirstPixel(start), base, positions.LastPixel(start),
            chart::ValuePixel(*this, value), GetSeriesColor(series), outline);
  };
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory, forward,
                      [&](int32_t category) {
                        chart::VisitInOrder(1, series_count, forward, [&](int32_t series) {
                          draw_column_bar(series, category);
                        });
                      });
}

// Each value inside the Y range, at its column's end.
void CXColumnChart::DrawValueLabels() {
  chart::BarLabelWriter labels(*this);
  const int32_t series_count = Series().GetCount();
  const chart::BarPositions positions(*this, m_bars, series_count);
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory, true,
                      [&](int32_t category) {
                        for (int32_t series = 1; series <= series_count; ++series) {
                          double value = 0.0;
                          if (!chart::GetPlottedValue(*this, series, category, &value)) continue;
                          if (value < Axis().yMinimum || value > Axis().yMaximum) continue;
                          chart::PlaceValueLabel(labels, value,
                                                 positions.CentrePixel(category, series - 1),
                                                 chart::ValuePixel(*this, value));
                        }
                      });
}
