// The curve chart's series: one line per series through its values at the
// visible categories, broken at each missing value, each stretch smoothed
// on its own when the style asks for it.
#include "chart/point_charts.h"
#include "drawing/gdi_selection.h"
#include "kinds/plot_values.h"
#include "kinds/polyline_buffer.h"
#include "kinds/polyline_drawing.h"

void CXCurveChart::DrawSeries() {
  HDC dc = static_cast<HDC>(GetDC());
  CXPolylineBuffer buffer(static_cast<int32_t>(CountCategories()));
  if (buffer.GetCapacity() == 0) return;
  const ChartStyleBlock& style = Applied().m_style;
  const bool logarithmic = style.logarithmic != 0;
  const bool smoothing = style.smoothing != 0;
  const int32_t count = Series().GetCount();
  for (int32_t s = 1; s <= count; ++s) {
    chart::SolidPen pen(dc, chart::PenWidth(Series().GetThickness(s)), GetSeriesColor(s));
    for (int64_t c = Axis().firstVisibleCategory; c <= Axis().lastVisibleCategory; ++c) {
      const int32_t category = static_cast<int32_t>(c);
      double value = 0.0;
      if (chart::ReadPlotValue(Series(), logarithmic, s, category, &value)) {
        const POINT p = ValueToPixel(category, value);
        buffer.Add(p.x, p.y);
      } else {
        chart::DrawPolyline(buffer, dc, smoothing);
        buffer.Empty();
      }
    }
    chart::DrawPolyline(buffer, dc, smoothing);
    buffer.Empty();
  }
}
