// The stock charts' items: per category of the first group, a candlestick
// (shadows and body) or an open-high-low-close bar, over 0.3 category on
// each side of the category centre. Items whose four values are missing or
// out of order are not drawn.
#include <algorithm>

#include "chart/stock_charts.h"
#include "drawing/primitives.h"
#include "kinds/pixel_conversion.h"
#include "kinds/plot_values.h"

namespace {

enum : int32_t { kBorderColour = 6, kRisingColour = 7 };

// The values of one item and its pixels along the category axis: the
// centre and the two ends.
struct StockItem {
  double minimum;
  double maximum;
  double start;
  double end;
  int32_t x;
  int32_t left;
  int32_t right;
};

bool ReadStockItem(CXAxisChart& chart, int32_t first_series, int32_t category, StockItem* item) {
  double values[4];
  if (!chart::ReadStockValues(chart.Series(), chart.Applied().m_style.logarithmic != 0, first_series,
                              category, values)) {
    return false;
  }
  *item = StockItem{values[0], values[1], values[2], values[3], 0, 0, 0};
  if (!(item->minimum <= item->maximum) || !(item->minimum <= item->start) ||
      !(item->start <= item->maximum) || !(item->minimum <= item->end) ||
      !(item->end <= item->maximum)) {
    return false;
  }
  const chart::AxisState& axis = chart.Axis();
  item->x = chart::MapToPixel(category, axis.xScale, axis.xOffset);
  item->left = chart::MapToPixel(category - 0.3, axis.xScale, axis.xOffset);
  item->right = chart::MapToPixel(category + 0.3, axis.xScale, axis.xOffset);
  return true;
}

// Every visible category in the direction of the X axis, the first group.
template <class StockChart>
void DrawStockItems(StockChart& chart) {
  const COLORREF colour = chart.GetSeriesColor(1);
  const COLORREF border = chart.Applied().m_style.colours[kBorderColour];
  const chart::AxisState& axis = chart.Axis();
  if (axis.xForward != 0) {
    for (int64_t c = axis.firstVisibleCategory; c <= axis.lastVisibleCategory; ++c) {
      chart.DrawStockItem(1, static_cast<int32_t>(c), colour, border);
    }
  } else {
    for (int64_t c = axis.lastVisibleCategory; c >= axis.firstVisibleCategory; --c) {
      chart.DrawStockItem(1, static_cast<int32_t>(c), colour, border);
    }
  }
}

}  // namespace

void CXCandleStickChart::DrawSeries() { DrawStockItems(*this); }

void CXCandleStickChart::DrawStockItem(int32_t first_series, int32_t category, COLORREF colour,
                                       COLORREF border) {
  StockItem item;
  if (!ReadStockItem(*this, first_series, category, &item)) return;
  const chart::AxisState& axis = Axis();
  const int32_t low = chart::MapToPixel(item.minimum, axis.yScale, axis.yOffset);
  const int32_t high = chart::MapToPixel(item.maximum, axis.yScale, axis.yOffset);
  const int32_t body_low = chart::MapToPixel(std::min(item.start, item.end), axis.yScale, axis.yOffset);
  const int32_t body_high = chart::MapToPixel(std::max(item.start, item.end), axis.yScale, axis.yOffset);
  // A point that closes at or above its start is rising.
  const COLORREF body = item.end >= item.start ? Applied().m_style.colours[kRisingColour] : colour;
  const COLORREF shadow_face = chart::DarkenColor(body);
  const bool upward = axis.yForward != 0;
  if (upward) {
    DrawValueEdge(low, body_low, item.x, border, shadow_face, border);
  } else {
    DrawValueEdge(body_high, high, item.x, border, shadow_face, border);
  }
  DrawBar(item.left, body_low, item.right, body_high, body, border);
  if (upward) {
    DrawValueEdge(body_high, high, item.x, border, shadow_face, border);
  } else {
    DrawValueEdge(low, body_low, item.x, border, shadow_face, border);
  }
}

void CXBarChartsChart::DrawSeries() { DrawStockItems(*this); }

void CXBarChartsChart::DrawStockItem(int32_t first_series, int32_t category, COLORREF colour,
                                     COLORREF border) {
  StockItem item;
  if (!ReadStockItem(*this, first_series, category, &item)) return;
  const chart::AxisState& axis = Axis();
  const COLORREF tick_face = chart::LightenColor(colour);
  // The open tick lies towards the smaller categories and the close tick
  // towards the larger ones, whichever way the axis runs.
  const auto open_tick = [&] {
    DrawCategoryEdge(item.left, item.x, chart::MapToPixel(item.start, axis.yScale, axis.yOffset),
                     colour, tick_face, border);
  };
  const auto close_tick = [&] {
    DrawCategoryEdge(item.x, item.right, chart::MapToPixel(item.end, axis.yScale, axis.yOffset),
                     colour, tick_face, border);
  };
  const bool forward = axis.xForward != 0;
  if (forward) open_tick(); else close_tick();
  DrawValueEdge(chart::MapToPixel(item.minimum, axis.yScale, axis.yOffset),
                chart::MapToPixel(item.maximum, axis.yScale, axis.yOffset), item.x, colour,
                chart::DarkenColor(colour), border);
  if (forward) close_tick(); else open_tick();
}
