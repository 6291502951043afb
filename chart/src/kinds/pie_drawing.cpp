// The pie's drawing slot: title and legend, then the circle of series 1
// fitted into what is left of the plot rectangle, then its labels.
#include <algorithm>
#include <climits>

#include "chart/pie_chart.h"
#include "drawing/title_legend.h"
#include "kinds/pie_geometry.h"
#include "kinds/pie_labels.h"
#include "kinds/pie_sectors.h"

namespace {

bool IsEmptyRect(const ChartRect& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The depth takes room at the top and right of the plot: the circle moves
// down and to the left. The centre and the largest radius that fits.
void ComputePieGeometry(CXPieChart& chart) {
  ChartRect& plot = chart.PlotRect();
  const int32_t depth = chart::PieDepth(chart);
  plot.top = ClampToInt32(int64_t{plot.top} + depth);
  plot.right = ClampToInt32(int64_t{plot.right} - depth);
  chart::PieGeometry& pie = chart.Geometry();
  pie.centreX = ClampToInt32((int64_t{plot.left} + plot.right) / 2);
  pie.centreY = ClampToInt32((int64_t{plot.top} + plot.bottom) / 2);
  pie.radius = ClampToInt32(std::min((int64_t{plot.right} - plot.left) / 2,
                                     (int64_t{plot.bottom} - plot.top) / 2));
}

bool ShowsLabels(const CXChartParams& applied) {
  return applied.m_showFlags[kShowValue] != 0 || applied.m_showFlags[kShowPercent] != 0 ||
         applied.m_showFlags[kShowLabel] != 0;
}

}  // namespace

void CXPieChart::Draw() {
  m_geometry = chart::PieGeometry{};
  ChartRect& plot = PlotRect();
  if (IsEmptyRect(plot)) return;
  chart::DrawTitle(*this);
  if (IsEmptyRect(plot)) return;
  chart::DrawLegend(*this, plot);
  if (IsEmptyRect(plot)) return;
  const double total = chart::ComputePieTotal(*this);
  if (total == 0) return;
  m_geometry.total = total;
  ComputePieGeometry(*this);
  chart::FitPieRadius(*this);
  if (m_geometry.radius < 1) return;
  RasterizePie();
  if (ShowsLabels(Applied())) chart::DrawPieLabels(*this);
}
