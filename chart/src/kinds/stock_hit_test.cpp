// The stock charts' hit test, for a point in axis order: the first group's
// item at the category under the point, anywhere across the category,
// within half a Y step of its low-high range. The order of the four values
// is not checked.
#include <algorithm>
#include <cmath>

#include "chart/stock_charts.h"
#include "kinds/plot_values.h"

namespace {

void HitTestStockItem(CXAxisChart& chart, int32_t x, int32_t y) {
  const chart::AxisState& axis = chart.Axis();
  const double category = std::floor((x - axis.xOffset) / axis.xScale + 0.5);
  if (!(category >= chart.Series().GetLowIndex() && category <= chart.Series().GetHighIndex())) {
    return;
  }
  const int32_t c = static_cast<int32_t>(category);
  double values[4];
  if (!chart::ReadStockValues(chart.Series(), chart.Applied().m_style.logarithmic != 0, 1, c,
                              values)) {
    return;
  }
  const double vy = (y - axis.yOffset) / axis.yScale;
  const double half_step = std::fabs(axis.yStep / 2);
  if (!(std::min(values[0], values[1]) - half_step <= vy &&
        vy <= std::max(values[0], values[1]) + half_step)) {
    return;
  }
  CXChartInfo& info = chart.HitInfo();
  info.SetSeries(1);
  info.SetCategory(c);
  for (int32_t k = 0; k < 4; ++k) info.SetValue(kInfoValue + k, values[k]);
}

}  // namespace

void CXCandleStickChart::HitTest(int32_t x, int32_t y) { HitTestStockItem(*this, x, y); }

void CXBarChartsChart::HitTest(int32_t x, int32_t y) { HitTestStockItem(*this, x, y); }
