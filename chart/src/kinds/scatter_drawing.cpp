// The scatter chart's series: each pair of series (X, then Y) gives one
// group of points, drawn in category order as discs 2s + 1 pixels across
// and, when linking is on, joined by a line broken where a value is
// missing.
#include "chart/point_charts.h"
#include "drawing/gdi_selection.h"
#include "kinds/plot_values.h"
#include "kinds/polyline_buffer.h"
#include "kinds/polyline_drawing.h"

void CXScatterChart::DrawSeries() {
  HDC dc = static_cast<HDC>(GetDC());
  CXPolylineBuffer buffer(static_cast<int32_t>(CountCategories()));
  const ChartStyleBlock& style = Applied().m_style;
  const bool logarithmic = style.logarithmic != 0;
  const bool smoothing = style.smoothing != 0;
  const bool link = style.scatterLinkPoints != 0;
  const int32_t size = chart::MarkerSize(*this);
  const int32_t count = Series().GetCount();
  for (int32_t d = 1; d <= count; d += GetValuesPerPoint()) {
    const COLORREF colour = GetSeriesColor(d);
    chart::SolidPen pen(dc, chart::PenWidth(Series().GetThickness(d)), colour);
    chart::SolidBrush brush(dc, colour);
    for (int64_t c = Axis().firstVisibleCategory; c <= Axis().lastVisibleCategory; ++c) {
      const int32_t category = static_cast<int32_t>(c);
      double x = 0.0;
      double y = 0.0;
      if (chart::ReadPlotValue(Series(), logarithmic, d, category, &x) &&
          chart::ReadPlotValue(Series(), logarithmic, d + 1, category, &y)) {
        const POINT p = ValueToPixel(x, y);
        if (link) buffer.Add(p.x, p.y);
        if (size >= 1) Ellipse(dc, p.x - size, p.y - size, p.x + size + 1, p.y + size + 1);
      } else {
        chart::DrawPolyline(buffer, dc, smoothing);
        buffer.Empty();
      }
    }
    chart::DrawPolyline(buffer, dc, smoothing);
    buffer.Empty();
  }
}
