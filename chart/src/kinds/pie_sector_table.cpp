#include "kinds/pie_sector_table.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "chart/pie_chart.h"
#include "framework/allocation_failures.h"
#include "kinds/pie_geometry.h"
#include "kinds/pie_sectors.h"

namespace {

constexpr int32_t kFrameColour = 6;  // grColorBorder
// Angles of boundary points and of sector edges come from different
// roundings of pi; a direction this close past an edge counts as on it, so
// that edges at whole quarters fall on their own rows and columns. Far
// below the angle of one pixel at any radius the pie can have.
constexpr double kEdgeTolerance = 1e-9;

}  // namespace

CXPieSectorTable::CXPieSectorTable(CXPieChart& chart)
    : m_dc(static_cast<HDC>(chart.GetDC())),
      m_startAngle(chart::PieStartAngle(chart)),
      m_framePen(m_dc, 1, chart.GetColor(kFrameColour)) {
  int64_t count = 0;
  chart::ForEachPieSector(chart, [&](const chart::PieSector&) { ++count; });
  if (count == 0) return;
  m_records.reset(NotedIfNull(new (std::nothrow) Record[count]));
  if (!m_records) return;
  const double total = chart.Geometry().total;
  chart::ForEachPieSector(chart, [&](const chart::PieSector& sector) {
    const int32_t pull_out = chart::PiePullOut(chart, sector.category);
    const double mid = chart::PieMidAngle(chart, sector);
    m_records[m_count++] = Record{sector.before / total * chart::kPieTwoPi,
                                  chart::TruncatePixel(pull_out * std::cos(mid)),
                                  chart::TruncatePixel(pull_out * std::sin(mid)),
                                  chart.GetSeriesColor(sector.category)};
  });
}

const CXPieSectorTable::Record& CXPieSectorTable::SelectSectorAt(double angle) {
  const int32_t index = FindSector(angle);
  if (index != m_current) SelectSectorPen(index);
  return m_records[index];
}

// The last sector starting at or before the direction, counted from the
// start angle; sectors of size 0 start where the next one does and are
// passed over.
int32_t CXPieSectorTable::FindSector(double angle) const {
  const double from_start = chart::NormalizeAngle(angle - m_startAngle + kEdgeTolerance);
  Record* const begin = m_records.get();
  Record* const end = begin + m_count;
  const Record* after = std::upper_bound(
      begin, end, from_start,
      [](double a, const Record& record) { return a < record.startAngle; });
  return after == begin ? 0 : static_cast<int32_t>(after - begin) - 1;
}

// The old sector pen goes (the frame pen is back in) before the new one is
// made.
void CXPieSectorTable::SelectSectorPen(int32_t index) {
  m_sectorPen.reset();
  m_sectorPen.emplace(m_dc, 0, m_records[index].colour);
  m_current = index;
}
