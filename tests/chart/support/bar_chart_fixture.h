// Bar-family charts with a known pixel mapping, set by hand as the
// graduation would leave it, for drawing and hit-testing their slots
// directly.
//
// Vertical columns: category c's slot spans X pixels [40c, 40c + 40)
// (X scale 40, X offset 20) and Y value v lies at pixel 90 - 10v (Y scale
// -10, Y offset 90), with the axes crossing at (0, 90); categories 0-2
// visible, Y step 1. Horizontal bars put the same X mapping on the screen's
// y and Y value v at x = 50 + 10v.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "chart/axis_chart.h"
#include "chart/chart_types.h"
#include "exchange/chart_info.h"
#include "framework/value.h"
#include "support/chart_fakes.h"

namespace chart_test {

enum class BarLayout { kVertical, kHorizontal };

// A chart of type (1 columns, 8 min-max, 9 stacked) with the known mapping
// and spacing 10, no relief, no gradient.
inline ChartOwner MakeBarChart(int32_t type, BarLayout layout = BarLayout::kVertical) {
  ChartOwner owner(CreateChartObject(type));
  auto& chart = static_cast<CXAxisChart&>(*owner.chart);
  ChartStyleBlock& style = chart.Applied().m_style;
  style.xAxisHorizontal = layout == BarLayout::kVertical ? 1 : 0;
  style.horizontalRightward = 1;
  style.verticalUpward = 1;
  style.columnSpacing = 10;
  style.depth = 0;
  style.gradient = 0;
  chart::AxisState& axis = chart.Axis();
  axis.xScale = 40.0;
  axis.xOffset = 20.0;
  axis.yStep = 1.0;
  axis.yMinimum = -5.0;
  axis.yMaximum = 9.0;
  axis.firstVisibleCategory = 0;
  axis.lastVisibleCategory = 2;
  axis.xForward = 1;
  axis.yForward = 1;
  if (layout == BarLayout::kVertical) {
    axis.yScale = -10.0;
    axis.yOffset = 90.0;
    axis.crossingX = 0;
    axis.crossingY = 90;
  } else {
    axis.yScale = 10.0;
    axis.yOffset = 50.0;
    axis.crossingX = 50;
    axis.crossingY = 0;
  }
  return owner;
}

inline CXAxisChart& Axes(const ChartOwner& owner) { return static_cast<CXAxisChart&>(*owner.chart); }

// What grInfoXY answers at a screen point.
struct HitAnswer {
  int32_t series = -1;
  int32_t category = -1;
  std::optional<double> values[kInfoValueCount];
};

inline HitAnswer AskHit(CXChart& chart, int32_t x, int32_t y) {
  HitAnswer answer;
  uint32_t error = 0;
  chart.HitInfo().ForgetPoint();
  for (int32_t kind = kInfoSeries; kind <= kInfoEndValue; ++kind) {
    CXValue result;
    result.SetInt32(0);
    if (!chart.HitInfo().Query(x, y, kind, result, error)) continue;
    if (kind == kInfoSeries || kind == kInfoCategory) {
      int32_t n = -99;
      result.GetInt32(&n);
      (kind == kInfoSeries ? answer.series : answer.category) = n;
    } else if (result.TypeWord() == 12) {
      double d = 0.0;
      std::memcpy(&d, result.Storage()->Payload(), sizeof d);
      answer.values[kind - kInfoValue] = d;
    }
  }
  return answer;
}

}  // namespace chart_test
