#include <algorithm>

#include "chart/chart.h"
#include "drawing/chart_text.h"
#include "drawing/primitives.h"
#include "drawing/title_legend.h"

namespace chart {
namespace {

enum : int32_t { kTitleNone = 0, kTitleTop = 3, kTitleBottom = 4 };
// Room left above and below the title's text in its band.
constexpr int32_t kTitleMargin = 4;

}  // namespace

void DrawTitle(CXChart& chart) {
  const int32_t position = chart.Applied().m_style.titlePosition;
  if (position != kTitleTop && position != kTitleBottom) return;
  ChartRect& plot = chart.PlotRect();
  CXFontSelector font(chart, ChartDC(chart), kFontTitle, true);
  const WCHAR* title = chart.Applied().m_texts[kTextTitle].GetText();
  const int64_t band_height = int64_t{MeasureText(chart, title).cy} + kTitleMargin;
  // The band takes its room off the plot, at most all of it.
  ChartRect band = plot;
  int32_t flags = kTextCentre | kTextTop;
  if (position == kTitleTop) {
    plot.top = static_cast<LONG>(std::min<int64_t>(plot.top + band_height, plot.bottom));
    band.bottom = plot.top;
  } else {
    plot.bottom = static_cast<LONG>(std::max<int64_t>(plot.bottom - band_height, plot.top));
    band.top = plot.bottom;
    flags = kTextCentre | kTextBottom;
  }
  DrawChartText(chart, title, band, false, flags, true, true, nullptr);
  chart.HitZones().zones[kHitZoneTitle] = band;
}

}  // namespace chart
