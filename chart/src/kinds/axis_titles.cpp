// The axis titles: the band each titled axis takes beside the plot and the
// title drawn in it, under or over the horizontal axis and, turned to read
// upward, beside the vertical one. Both use the axis title font.
#include "chart/axis_chart.h"
#include "drawing/chart_text.h"
#include "kinds/axis_decoration.h"
#include "kinds/decoration_style.h"

namespace chart {
namespace {

// The gap between a title's band and the plot.
constexpr int32_t kTitleGap = 3;

enum : int { kZoneHorizontalAxisTitle = 1, kZoneVerticalAxisTitle = 2 };

// Text 1 titles the X axis and text 2 the Y axis; a horizontal chart
// exchanges the screen axes they title.
const CXWString& HorizontalAxisTitle(const CXChart& chart) {
  return chart.Applied().m_texts[IsXAxisHorizontal(chart) ? kTextAxisTitle1 : kTextAxisTitle2];
}

const CXWString& VerticalAxisTitle(const CXChart& chart) {
  return chart.Applied().m_texts[IsXAxisHorizontal(chart) ? kTextAxisTitle2 : kTextAxisTitle1];
}

// Draws title in the part of band next to its axis, on the band's far
// side (top or right) or near side (bottom or left), clipped to that box,
// which becomes the title's hit zone. The vertical axis's title is turned:
// on the screen it is as wide as its line is high.
void DrawAxisTitle(CXAxisChart& chart, const CXWString& title, ChartRect band, bool horizontal,
                   bool far_side, int zone) {
  const int32_t height = MeasureText(chart, title.GetText()).cy;
  int32_t flags = 0;
  if (horizontal) {
    flags = kTextCentre | (far_side ? kTextTop : kTextBottom);
    if (far_side) {
      band.bottom = band.top + height;
    } else {
      band.top = band.bottom - height;
    }
  } else {
    flags = kTextMiddle | (far_side ? kTextRight : kTextLeft);
    if (far_side) {
      band.left = band.right - height;
    } else {
      band.right = band.left + height;
    }
  }
  DrawChartText(chart, title.GetText(), band, false, flags, horizontal, true, nullptr);
  chart.HitZones().zones[zone] = band;
}

}  // namespace

void ReserveAxisTitles(CXAxisChart& chart) {
  const CXWString& horizontal_title = HorizontalAxisTitle(chart);
  const CXWString& vertical_title = VerticalAxisTitle(chart);
  if (horizontal_title.IsEmpty() && vertical_title.IsEmpty()) return;
  CXFontSelector font(chart, DrawingDc(chart), kFontAxisTitle, false);
  ChartRect& plot = chart.PlotRect();
  const AxisState& axis = chart.Axis();
  if (!horizontal_title.IsEmpty()) {
    const int32_t band = MeasureText(chart, horizontal_title.GetText()).cy + kTitleGap;
    if (axis.horizontalAxisAtTop != 0) {
      plot.top += band;
    } else {
      plot.bottom -= band;
    }
  }
  if (!vertical_title.IsEmpty()) {
    const int32_t band = MeasureText(chart, vertical_title.GetText()).cy + kTitleGap;
    if (axis.verticalAxisAtRight != 0) {
      plot.right -= band;
    } else {
      plot.left += band;
    }
  }
}

void DrawAxisTitles(CXAxisChart& chart, const ChartRect& outer) {
  const CXWString& horizontal_title = HorizontalAxisTitle(chart);
  const CXWString& vertical_title = VerticalAxisTitle(chart);
  if (horizontal_title.IsEmpty() && vertical_title.IsEmpty()) return;
  CXFontSelector font(chart, DrawingDc(chart), kFontAxisTitle, true);
  const ChartRect& plot = chart.PlotRect();
  const AxisState& axis = chart.Axis();
  if (!horizontal_title.IsEmpty()) {
    DrawAxisTitle(chart, horizontal_title,
                  ChartRect{plot.left, outer.top, plot.right, outer.bottom}, true,
                  axis.horizontalAxisAtTop != 0, kZoneHorizontalAxisTitle);
  }
  if (!vertical_title.IsEmpty()) {
    DrawAxisTitle(chart, vertical_title, ChartRect{outer.left, plot.top, outer.right, plot.bottom},
                  false, axis.verticalAxisAtRight != 0, kZoneVerticalAxisTitle);
  }
}

}  // namespace chart
