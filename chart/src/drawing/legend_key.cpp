// The legend key of a series: a box in the series colour, or with the
// style's gradient from a much lighter tint down to the colour, outlined
// in the legend colour.
#include "chart/chart.h"
#include "drawing/gdi_selection.h"
#include "drawing/primitives.h"
#include "drawing/title_legend.h"

void CXChart::DrawLegendKeyBox(int32_t n, const ChartRect* rect) {
  if (rect == nullptr) return;
  HDC dc = chart::ChartDC(*this);
  const COLORREF colour = GetSeriesColor(n);
  const bool gradient = Applied().m_style.gradient != 0;
  chart::SolidPen pen(dc, 1, Applied().m_style.colours[chart::kLegendColour]);
  if (gradient) {
    chart::GradientFillRect(*this, rect->left, rect->top, rect->right, rect->bottom,
                            chart::LightenColor(chart::LightenColor(colour)), colour);
  }
  chart::GdiSelection brush(dc, gradient ? GetStockObject(HOLLOW_BRUSH) : CreateSolidBrush(colour));
  chart::FillQuad(*this, rect->left, rect->top, rect->right, rect->bottom);
}
