// The walls behind the plot and its grid lines. With a relief every line
// runs along the back wall, d pixels up and right of the plot, and comes
// forward to the front edge along the floor or the left wall; with depth 0
// the lines are straight and the walls a frame around the plot.
#include <iterator>

#include "chart/axis_chart.h"
#include "chart/column_charts.h"
#include "drawing/gdi_selection.h"
#include "kinds/axis_decoration.h"
#include "kinds/decoration_style.h"
#include "kinds/tick_positions.h"

namespace chart {
namespace {

// A line across the plot at a pixel along the screen's horizontal axis.
void DrawVerticalGridLine(CXAxisChart& chart, int32_t x) {
  const ChartRect& plot = chart.PlotRect();
  const int32_t d = AppliedDepth(chart);
  const POINT points[] = {{x + d, plot.top - d}, {x + d, plot.bottom - d}, {x, plot.bottom}};
  Polyline(DrawingDc(chart), points, static_cast<int>(std::size(points)));
}

// A line across the plot at a pixel along the screen's vertical axis.
void DrawHorizontalGridLine(CXAxisChart& chart, int32_t y) {
  const ChartRect& plot = chart.PlotRect();
  const int32_t d = AppliedDepth(chart);
  const POINT points[] = {{plot.left, y}, {plot.left + d, y - d}, {plot.right + d, y - d}};
  Polyline(DrawingDc(chart), points, static_cast<int>(std::size(points)));
}

// A grid line at a pixel along X, and one at a pixel along Y.
void DrawXGridLineAt(CXAxisChart& chart, int32_t position) {
  if (IsXAxisHorizontal(chart)) {
    DrawVerticalGridLine(chart, position);
  } else {
    DrawHorizontalGridLine(chart, position);
  }
}

void DrawYGridLineAt(CXAxisChart& chart, int32_t position) {
  if (IsXAxisHorizontal(chart)) {
    DrawHorizontalGridLine(chart, position);
  } else {
    DrawVerticalGridLine(chart, position);
  }
}

// The pen of the walls' back frame and the grid lines.
class GridPen : public SolidPen {
 public:
  explicit GridPen(const CXChart& chart)
      : SolidPen(DrawingDc(chart), 0, StyleColour(chart, kColourGrid)) {}
};

// The bar charts' X grid lines, at the category boundaries.
void DrawCategoryBoundaryGridLines(CXAxisChart& chart) {
  GridPen pen(chart);
  ForEachCategoryBoundary(chart, [&](int32_t pixel) { DrawXGridLineAt(chart, pixel); });
}

}  // namespace

void DrawWalls(CXAxisChart& chart) {
  const ChartAxisBlock& block = chart.Applied().m_axis;
  if (block.xGridLines == 0 && block.yGridLines == 0) return;
  const ChartRect plot = chart.PlotRect();
  const COLORREF line = StyleColour(chart, kColourGrid);
  const COLORREF face = StyleColour(chart, kColourGridSide);
  chart.DrawVerticalEdge(plot.top, plot.bottom, plot.left, line, face, line);
  chart.DrawHorizontalEdge(plot.left, plot.right, plot.bottom, line, face, line);
  const int32_t d = AppliedDepth(chart);
  GridPen pen(chart);
  const POINT back_frame[] = {{plot.left + d, plot.top - d},
                              {plot.right + d, plot.top - d},
                              {plot.right + d, plot.bottom - d}};
  Polyline(DrawingDc(chart), back_frame, static_cast<int>(std::size(back_frame)));
}

}  // namespace chart

void CXAxisChart::DrawXGridLines() {
  chart::GridPen pen(*this);
  chart::ForEachXTick(*this, [&](int32_t, int32_t pixel) { chart::DrawXGridLineAt(*this, pixel); });
}

void CXAxisChart::DrawYGridLines() {
  chart::GridPen pen(*this);
  chart::ForEachYTick(*this, [&](int32_t, int32_t pixel) { chart::DrawYGridLineAt(*this, pixel); });
}

void CXColumnChart::DrawXGridLines() { chart::DrawCategoryBoundaryGridLines(*this); }
void CXStackedColumnChart::DrawXGridLines() { chart::DrawCategoryBoundaryGridLines(*this); }
void CXMinMaxChart::DrawXGridLines() { chart::DrawCategoryBoundaryGridLines(*this); }
