// The tick labels: whether they lie flat or turned, a coarser X step when
// turned labels are too tall for the gap between X ticks, and the labels
// themselves, 2 pixels outside their axis (behind it by the depth on an
// axis at the top or the right). X labels are the slot 14 texts, Y labels
// the tick values as value texts through the axis mask; both in the label
// font.
#include <algorithm>
#include <cmath>

#include "chart/axis_chart.h"
#include "drawing/chart_text.h"
#include "drawing/value_labels.h"
#include "kinds/axis_decoration.h"
#include "kinds/decoration_style.h"
#include "kinds/graduation_step.h"
#include "kinds/overlay_chain.h"
#include "kinds/tick_positions.h"

namespace chart {
namespace {

constexpr int32_t kLabelGap = 2;
// Room added around each label when an automatic step is requested, so
// that labels of an automatic graduation never touch.
constexpr int32_t kAutomaticLabelWidthMargin = 5;
constexpr int32_t kAutomaticLabelHeightMargin = 2;

void MakeYTickLabel(CXAxisChart& chart, int32_t tick, CXNumericMask* mask, CXWString& text) {
  FormatValueLabel(chart, chart.GetYTickValue(tick), text, mask, -1);
}

// The largest label of each axis, margins included.
struct LabelExtent {
  int32_t width = 0;
  int32_t height = 0;

  void Add(SIZE size, bool automatic) {
    if (automatic) {
      size.cx += kAutomaticLabelWidthMargin;
      size.cy += kAutomaticLabelHeightMargin;
    }
    width = std::max<int32_t>(width, size.cx);
    height = std::max<int32_t>(height, size.cy);
  }
};

}  // namespace

void FitTickLabels(CXAxisChart& chart) {
  const ChartAxisBlock& block = chart.Applied().m_axis;
  const bool x_automatic = block.xStepAutomatic != 0;
  const bool y_automatic = block.yStepAutomatic != 0;
  LabelExtent x_labels;
  LabelExtent y_labels;
  {
    CXFontSelector font(chart, DrawingDc(chart), kFontLabel, false);
    ValueMask mask = MakeValueMask(chart, kTextAxisMask);
    CXWString text;
    ForEachXTick(chart, [&](int32_t tick, int32_t) {
      chart.GetXTickLabel(tick, &text, mask.get());
      x_labels.Add(MeasureText(chart, text.GetText()), x_automatic);
    });
    ForEachYTick(chart, [&](int32_t tick, int32_t) {
      MakeYTickLabel(chart, tick, mask.get(), text);
      y_labels.Add(MeasureText(chart, text.GetText()), y_automatic);
    });
  }

  AxisState& axis = chart.Axis();
  const bool x_horizontal = IsXAxisHorizontal(chart);
  // Labels side by side along the horizontal axis are turned when one is
  // as wide as the gap between two ticks.
  const double x_gap = std::fabs(axis.xScale) * axis.xStep;
  const double y_gap = std::fabs(axis.yScale) * axis.yStep;
  axis.xLabelsHorizontal = x_horizontal && x_gap <= x_labels.width ? 0 : 1;
  axis.yLabelsHorizontal = !x_horizontal && y_gap <= y_labels.width ? 0 : 1;

  // X labels stacked along X (turned, or on a vertical X axis) need their
  // height between two ticks; an automatic step grows until they get it.
  const bool x_labels_stacked = (axis.xLabelsHorizontal != 0) != x_horizontal;
  if (!x_automatic || !x_labels_stacked || !(x_gap < x_labels.height)) return;
  axis.xStep = UsableStep(axis.xStep * RoundStep(x_gap, x_labels.height, false, true, nullptr));
  MergeXTicks(chart);
  ApplyOverChain(chart, &CXAxisChart::ComputeXOrigin);
}

void DrawTickLabel(CXAxisChart& chart, bool on_horizontal_axis, int32_t position,
                   const CXWString& text, bool horizontal) {
  const AxisState& axis = chart.Axis();
  const int32_t d = AppliedDepth(chart);
  if (on_horizontal_axis) {
    // Turned labels are placed as if at most half the plot high.
    if (axis.horizontalAxisAtTop != 0) {
      DrawChartTextAt(chart, text.GetText(), position + d, axis.crossingY - d - kLabelGap, true,
                      kTextCentre | kTextBottom, horizontal, false);
    } else {
      DrawChartTextAt(chart, text.GetText(), position, axis.crossingY + kLabelGap, true,
                      kTextCentre | kTextTop, horizontal, false);
    }
  } else if (axis.verticalAxisAtRight != 0) {
    DrawChartTextAt(chart, text.GetText(), axis.crossingX + d + kLabelGap, position - d, false,
                    kTextLeft | kTextMiddle, horizontal, false);
  } else {
    DrawChartTextAt(chart, text.GetText(), axis.crossingX - kLabelGap, position, false,
                    kTextRight | kTextMiddle, horizontal, false);
  }
}

void DrawXTickLabels(CXAxisChart& chart) {
  CXFontSelector font(chart, DrawingDc(chart), kFontLabel, true);
  ValueMask mask = MakeValueMask(chart, kTextAxisMask);
  const bool on_horizontal_axis = IsXAxisHorizontal(chart);
  const bool horizontal = chart.Axis().xLabelsHorizontal != 0;
  CXWString text;
  ForEachXTick(chart, [&](int32_t tick, int32_t pixel) {
    chart.GetXTickLabel(tick, &text, mask.get());
    DrawTickLabel(chart, on_horizontal_axis, pixel, text, horizontal);
  });
}

void DrawYTickLabels(CXAxisChart& chart) {
  CXFontSelector font(chart, DrawingDc(chart), kFontLabel, true);
  ValueMask mask = MakeValueMask(chart, kTextAxisMask);
  const bool on_horizontal_axis = !IsXAxisHorizontal(chart);
  const bool horizontal = chart.Axis().yLabelsHorizontal != 0;
  CXWString text;
  ForEachYTick(chart, [&](int32_t tick, int32_t pixel) {
    MakeYTickLabel(chart, tick, mask.get(), text);
    DrawTickLabel(chart, on_horizontal_axis, pixel, text, horizontal);
  });
}

}  // namespace chart
