// Min-max bars: one floating bar per category from the minimum (series 1)
// to the maximum (series 2), drawn only when the start (series 3) and end
// (series 4) values lie between them. Further series are not drawn.
#include "chart/column_charts.h"
#include "kinds/bar_geometry.h"
#include "kinds/bar_labels.h"
#include "kinds/min_max_point.h"

void CXMinMaxChart::ComputeBarWidth() { m_bars = chart::ComputeBarGeometry(*this); }

void CXMinMaxChart::DrawSeries() {
  const chart::BarPositions positions(*this, m_bars, 1);
  const COLORREF fill = GetSeriesColor(1);
  const COLORREF outline = Applied().m_style.colours[6];
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory,
                      Axis().xForward != 0, [&](int32_t category) {
                        chart::MinMaxPoint point;
                        if (!chart::ReadMinMaxPoint(*this, category, &point) || !point.IsDrawn()) {
                          return;
                        }
                        const double start = positions.Start(category, 0);
                        DrawBar(positions.FirstPixel(start), chart::ValuePixel(*this, point.minimum),
                                positions.LastPixel(start), chart::ValuePixel(*this, point.maximum),
                                fill, outline);
                      });
}

// The minimum and the maximum of each bar drawn, at its two ends.
void CXMinMaxChart::DrawValueLabels() {
  chart::BarLabelWriter labels(*this);
  const chart::BarPositions positions(*this, m_bars, 1);
  chart::VisitInOrder(Axis().firstVisibleCategory, Axis().lastVisibleCategory, true,
                      [&](int32_t category) {
                        chart::MinMaxPoint point;
                        if (!chart::ReadMinMaxPoint(*this, category, &point) || !point.IsDrawn()) {
                          return;
                        }
                        chart::PlaceMinMaxLabels(labels, point.minimum, point.maximum,
                                                 chart::ValuePixel(*this, point.minimum),
                                                 chart::ValuePixel(*this, point.maximum),
                                                 positions.CentrePixel(category, 0));
                      });
}
