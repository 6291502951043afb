// The legend drawn: its box, then each entry's key and text in the
// arrangement of its layout, as far as the box holds them.
#include "chart/chart.h"
#include "drawing/chart_text.h"
#include "drawing/gdi_selection.h"
#include "drawing/primitives.h"
#include "drawing/title_legend.h"

namespace chart {
namespace {

// The entry's key and text boxes, left to right: 4 pixels, the 4-pixel key,
// 4 pixels, the text.
struct EntryBoxes {
  ChartRect key;
  ChartRect text;
};

// The index must stay below the entry count: an empty top or bottom legend has 0 columns, and the
// division here would fail.
EntryBoxes PlaceEntry(const LegendLayout& layout, size_t i, LONG previous_text_right) {
  const int64_t row = static_cast<int64_t>(i) / layout.columns;
  const int64_t column = static_cast<int64_t>(i) % layout.columns;
  const bool own_widths = layout.columnWidth == -1;
  // A column width of -1 marks a single row, where each entry starts at the text end of the one
  // before, so entries must be placed in order.
  const int64_t x = own_widths ? (i == 0 ? layout.box.left : previous_text_right)
                               : layout.box.left + column * (int64_t{layout.columnWidth} + 12);
  // With box top 10 and row height 16, row 2 starts at 10 + 2 * 20 + 4 = 54.
  const int64_t y = layout.box.top + row * (int64_t{layout.rowHeight} + 4) + 4;
  const int64_t width = own_widths ? layout.entries[i].cx : layout.columnWidth;
  auto at = [](int64_t v) { return static_cast<LONG>(v); };
  return EntryBoxes{ChartRect{at(x + 4), at(y), at(x + 8), at(y + layout.rowHeight)},
                    ChartRect{at(x + 12), at(y), at(x + 12 + width), at(y + layout.rowHeight)}};
}

}  // namespace

void DrawLegend(CXChart& chart, ChartRect& plot) {
  const int32_t position = chart.Applied().m_style.legendPosition;
  if (position < kLegendRight || position > kLegendBottom) return;
  LegendLayout layout;
  // This also takes the legend's band off the caller's plot, so whatever is laid out in the plot
  // must come afterwards.
  ComputeLegendRect(chart, layout, plot, true);

  HDC dc = ChartDC(chart);
  const COLORREF* colours = chart.Applied().m_style.colours;
  const COLORREF background = colours[kLegendBackgroundColour];
  SolidPen pen(dc, 1, colours[kLegendColour]);
  GdiSelection brush(dc, background == kNoLegendBackground ? GetStockObject(HOLLOW_BRUSH)
                                                           : CreateSolidBrush(background));
  CXFontSelector font(chart, dc, kFontLegend, true);
  const ChartRect& box = layout.box;
  FillQuad(chart, box.left, box.top, box.right, box.bottom);

  const bool side = position == kLegendRight || position == kLegendLeft;
  LONG previous_text_right = box.left;
  size_t i = 0;
  // Series are walked in the order they were measured, which keeps i matched to n. Measuring can
  // stop early when memory runs out, hence the second bound.
  for (int32_t n = chart.NextLegendSeries(0); n != -1 && i < layout.entries.size();
       n = chart.NextLegendSeries(n), ++i) {
    const EntryBoxes boxes = PlaceEntry(layout, i, previous_text_right);
    // Side legends stop at the first row that passes the bottom, the others at the first key past
    // the right edge.
    if (side ? boxes.text.bottom > box.bottom : boxes.key.right > box.right) break;
    chart.DrawLegendKey(n, &boxes.key);
    DrawChartText(chart, chart.GetSeriesLabel(n), boxes.text, false, kTextLeft | kTextMiddle, true,
                  true, nullptr);
    previous_text_right = boxes.text.right;
  }
  chart.HitZones().zones[kHitZoneLegend] = box;
}

}  // namespace chart
