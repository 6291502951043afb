// The pie's fill: radial lines between each sector's (displaced) centre
// and every boundary point of the circle, walked clockwise from 12
// o'clock, each in the colour of the sector its direction falls in.
#include <cmath>

#include "chart/pie_chart.h"
#include "kinds/pie_geometry.h"
#include "kinds/pie_sector_table.h"

namespace {

// The boundary column of row u: trunc(sqrt(R^2 - u^2)), exact in 64 bits.
int64_t BoundaryColumn(int64_t radius, int64_t u) {
  const int64_t square = radius * radius - u * u;
  if (square <= 0) return 0;
  auto column = static_cast<int64_t>(std::sqrt(static_cast<double>(square)));
  while (column * column > square) --column;
  while ((column + 1) * (column + 1) <= square) ++column;
  return column;
}

// Calls visit(column, row) for the boundary points of the upper right
// quarter (row and column from 0 to R, row counting upward), clockwise from
// the top, or counter-clockwise from the right when reversed. Between two
// rows every column on the way is visited on the lower row, so that the
// points form an unbroken 4-connected chain.
template <class Visit>
void WalkQuarter(int64_t radius, bool reversed, Visit&& visit) {
  for (int64_t step = 0; step <= radius; ++step) {
    const int64_t row = reversed ? step : radius - step;
    const int64_t from = row == radius ? 0 : BoundaryColumn(radius, row + 1);
    const int64_t to = BoundaryColumn(radius, row);
    if (reversed) {
      for (int64_t column = to; column >= from; --column) visit(column, row);
    } else {
      for (int64_t column = from; column <= to; ++column) visit(column, row);
    }
  }
}

}  // namespace

void CXPieChart::RasterizePie() {
  const auto dc = static_cast<HDC>(GetDC());
  CXPieSectorTable table(*this);
  if (table.IsEmpty()) return;
  const int64_t radius = m_geometry.radius;
  // Each boundary point (right, up from the centre) gets a line from it
  // to the centre and on to its neighbour a row nearer the horizontal
  // diameter: the two together leave no pixel of the disc between
  // neighbouring lines. A line paints its first pixel and not its last, so
  // the boundary point is painted and the neighbour is left to its own
  // line.
  const auto fill_towards = [&](int64_t right, int64_t up) {
    double angle = std::atan2(static_cast<double>(right), static_cast<double>(up));
    if (angle < 0) angle += chart::kPieTwoPi;
    const CXPieSectorTable::Record& sector = table.SelectSectorAt(angle);
    const int64_t x = int64_t{m_geometry.centreX} + sector.rightOffset;
    const int64_t y = int64_t{m_geometry.centreY} - sector.upOffset;
    const int64_t inner_up = up > 0 ? up - 1 : up + 1;
    const POINT line[3] = {{static_cast<LONG>(x + right), static_cast<LONG>(y - up)},
                           {static_cast<LONG>(x), static_cast<LONG>(y)},
                           {static_cast<LONG>(x + right), static_cast<LONG>(y - inner_up)}};
    Polyline(dc, line, up == 0 ? 2 : 3);
  };
  // Clockwise: the right half downward, then the left half upward.
  WalkQuarter(radius, false, [&](int64_t c, int64_t u) { fill_towards(c, u); });
  WalkQuarter(radius, true, [&](int64_t c, int64_t u) { fill_towards(c, -u); });
  WalkQuarter(radius, false, [&](int64_t c, int64_t u) { fill_towards(-c, -u); });
  WalkQuarter(radius, true, [&](int64_t c, int64_t u) { fill_towards(-c, u); });
}
