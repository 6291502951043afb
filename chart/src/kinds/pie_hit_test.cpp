// What lies under a point of a drawn pie: the sector whose directions hold
// the point's, when the point is within the radius plus that sector's
// pull-out.
#include "chart/pie_chart.h"
#include "kinds/pie_geometry.h"
#include "kinds/pie_sectors.h"

namespace {

struct FoundSector {
  int32_t category;
  bool hasValue;
  double value;
};

// The sector holding the direction angle, from the start angle round; the
// lowest category without a value when none does (the series changed since
// the drawing).
FoundSector FindPieSector(CXPieChart& chart, double angle) {
  FoundSector found{chart.Series().GetLowIndex(), false, 0.0};
  const double total = chart.Geometry().total;
  double start = chart::PieStartAngle(chart);
  chart::ForEachPieSector(chart, [&](const chart::PieSector& sector) {
    if (found.hasValue) return;
    const double end = start + sector.magnitude / total * chart::kPieTwoPi;
    if (chart::AngleCrossesSector(angle, start, end)) {
      found = FoundSector{sector.category, true, sector.value};
    }
    start = end;
  });
  return found;
}

}  // namespace

void CXPieChart::HitTest(int32_t x, int32_t y) {
  CXChartInfo& info = HitInfo();
  info.Reset();
  // A drawing that stopped before the circle leaves nothing to hit.
  if (!(m_geometry.total > 0) || m_geometry.radius < 1) return;
  const chart::PiePolar polar =
      chart::PiePolarCoordinates(m_geometry.centreX, m_geometry.centreY, x, y);
  const FoundSector found = FindPieSector(*this, polar.angle);
  if (static_cast<double>(m_geometry.radius) + chart::PiePullOut(*this, found.category) <
      polar.distance) {
    return;
  }
  info.SetSeries(1);
  info.SetCategory(found.category);
  if (found.hasValue) info.SetValue(kInfoValue, found.value);
}
