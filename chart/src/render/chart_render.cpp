#include "render/chart_render.h"

#include "chart/busy_mark.h"
#include "chart/chart.h"
#include "drawing/value_labels.h"
#include "render/bitmap_saving.h"
#include "render/control_drawing.h"

namespace chart {

namespace {

constexpr int32_t kTypePie3D = 3;
constexpr int32_t kTypeColumn3D = 4;

// Draws the applied block into its destination: a control's window (made
// to run the chart's window procedure first), or a bitmap the host's image
// module saves.
bool DrawToDestination(CXChart& chart, int32_t refresh) {
  switch (chart.Applied().m_destinationKind) {
    case kDestinationControl:
      return SubclassWindow(chart) && DrawToControl(chart, refresh);
    case kDestinationBitmap:
      return SaveBitmap(chart, chart.Applied().m_bitmapPath.GetText());
    default:
      return false;
  }
}

}  // namespace

bool RenderChart(CXChart& chart, int32_t refresh) {
  ChartBusyMark busy(&chart);
  CXChartParams& applied = chart.Applied();
  CXChartParams& requested = chart.Requested();
  const int32_t applied_kind = applied.m_destinationKind;
  const int32_t requested_kind = requested.m_destinationKind;
  QueryExchangeRateObject(chart);
  chart.HitZones() = ChartHitZones{};
  // What lies under a point may have moved: the next full query tests again.
  chart.HitInfo().ForgetPoint();
  if (applied_kind != requested_kind ||
      (applied_kind == kDestinationControl && applied.m_window != requested.m_window)) {
    chart.ReleaseWindow();
  }
  chart.ApplyRequested();
  chart.Series().Refresh(&chart);
  const int32_t type = applied.m_style.type;
  if ((type == kTypePie3D || type == kTypeColumn3D) && applied.m_style.depth == 0) {
    applied.m_style.depth = kDefault3DDepth;
  }
  if (DrawToDestination(chart, refresh)) return true;
  CXChart::ClearDestination(requested);
  chart.SetPendingError(kErrorDestination);
  return false;
}

}  // namespace chart
