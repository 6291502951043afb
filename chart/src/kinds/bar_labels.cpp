/*
 * Turns a value and its bar's pixel position into a text anchor and alignment flags, then formats
 * and draws the text. In the placement functions p lies along the category axis and q along the
 * value axis, so a chart whose X axis is vertical passes them to Draw swapped. They share one
 * writer, whose font and mask are set up once in its constructor.
 */
#include "kinds/bar_labels.h"

#include "chart/axis_chart.h"
#include "drawing/primitives.h"

namespace chart {
namespace {

bool IsXHorizontal(const CXAxisChart& chart) {
  return chart.Applied().m_style.xAxisHorizontal != 0;
}

constexpr int32_t kBelow = kTextCentre | kTextTop;
constexpr int32_t kAbove = kTextCentre | kTextBottom;
constexpr int32_t kLeftOf = kTextRight | kTextMiddle;
constexpr int32_t kRightOf = kTextLeft | kTextMiddle;

}  // namespace

BarLabelWriter::BarLabelWriter(CXAxisChart& chart)
    : m_chart(chart),
      m_font(chart, static_cast<HDC>(chart.GetDC()), kFontLabel, true),
      m_mask(MakeValueMask(chart, kTextValueMask)) {}

void BarLabelWriter::Draw(double value, int32_t x, int32_t y, int32_t flags) {
  FormatValueLabel(m_chart, value, m_text, m_mask.get(), -1);
  DrawChartTextAt(m_chart, m_text.GetText(), x, y, false, flags, true, false);
}

void PlaceValueLabel(BarLabelWriter& labels, double value, int32_t p, int32_t q) {
  const CXAxisChart& chart = labels.Chart();
  const ChartStyleBlock& style = chart.Applied().m_style;
  const int32_t depth = AppliedDepth(chart);
  if (IsXHorizontal(chart)) {
    const int32_t crossing = chart.Axis().crossingY;
    // A bar of no length has q on the crossing, so the scale's direction picks the side: below
    // when values do not grow upward.
    if (q > crossing || (q == crossing && style.verticalUpward == 0)) {
      labels.Draw(value, p, q + 2, kBelow);
    } else {
      // The relief rises depth pixels above the bar's end, so for q 120 and depth 10 the text's
      // bottom sits at 108.
      labels.Draw(value, p, q - depth - 2, kAbove);
    }
  } else {
    const int32_t crossing = chart.Axis().crossingX;
    if (q < crossing || (q == crossing && style.horizontalRightward == 0)) {
      labels.Draw(value, q - 2, p, kLeftOf);
    } else {
      // The relief also extends to the right, so only this side adds depth.
      labels.Draw(value, q + depth + 2, p, kRightOf);
    }
  }
}

void PlaceStackLabel(BarLabelWriter& labels, double value, int32_t p, int32_t q) {
  constexpr int32_t kCentred = kTextCentre | kTextMiddle;
  if (IsXHorizontal(labels.Chart())) {
    labels.Draw(value, p, q, kCentred);
  } else {
    labels.Draw(value, q, p, kCentred);
  }
}

void PlaceMinMaxLabels(BarLabelWriter& labels, double minimum, double maximum, int32_t q_minimum,
                       int32_t q_maximum, int32_t p) {
  const CXAxisChart& chart = labels.Chart();
  const ChartStyleBlock& style = chart.Applied().m_style;
  const int32_t depth = AppliedDepth(chart);
  if (IsXHorizontal(chart)) {
    // Values growing upward put the minimum at the lower screen end; otherwise the two trade
    // places, and the depth goes with whichever is upper.
    if (style.verticalUpward != 0) {
      labels.Draw(minimum, p, q_minimum + 2, kBelow);
      labels.Draw(maximum, p, q_maximum - depth - 2, kAbove);
    } else {
      labels.Draw(maximum, p, q_maximum + 2, kBelow);
      labels.Draw(minimum, p, q_minimum - depth - 2, kAbove);
    }
  } else if (style.horizontalRightward != 0) {
    labels.Draw(minimum, q_minimum - 2, p, kLeftOf);
    labels.Draw(maximum, q_maximum + depth + 2, p, kRightOf);
  } else {
    labels.Draw(maximum, q_maximum - 2, p, kLeftOf);
    labels.Draw(minimum, q_minimum + depth + 2, p, kRightOf);
  }
}

}  // namespace chart
