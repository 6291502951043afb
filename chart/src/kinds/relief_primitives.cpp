// The relief primitives of the axis charts: edges (an axis, a tick, a wall
// edge) drawn as a line when the chart is flat and as a face going back by
// the depth otherwise, and bars with their top and right faces.
#include <algorithm>
#include <utility>

#include "chart/axis_chart.h"
#include "drawing/gdi_selection.h"
#include "drawing/primitives.h"

namespace {

constexpr int kAxisZoneMargin = 4;
constexpr int kZoneHorizontalAxis = 3;
constexpr int kZoneVerticalAxis = 4;

// An edge from..to along one screen axis, at a fixed coordinate across it.
void DrawEdge(CXAxisChart& chart, bool horizontal, int32_t from, int32_t to, int32_t at,
              COLORREF line, COLORREF face, COLORREF outline) {
  if (from >= to) return;
  const auto point = [&](int32_t along) { return horizontal ? POINT{along, at} : POINT{at, along}; };
  const POINT start = point(from);
  const POINT end = point(to);
  if (chart.Axis().recordAxisZones != 0) {
    chart.HitZones().zones[horizontal ? kZoneHorizontalAxis : kZoneVerticalAxis] =
        ChartRect{start.x - kAxisZoneMargin, start.y - kAxisZoneMargin, end.x + kAxisZoneMargin,
                  end.y + kAxisZoneMargin};
  }
  if (chart::AppliedDepth(chart) == 0) {
    // The third point makes the line cover to as well: cosmetic lines
    // leave out their last point.
    const HDC dc = chart::ChartDC(chart);
    chart::SolidPen pen(dc, 0, line);
    const POINT points[] = {start, end, point(to - 1)};
    Polyline(dc, points, 3);
    return;
  }
  const auto draw_face = [&](int32_t a, int32_t b) {
    const POINT p = point(a);
    const POINT q = point(b);
    chart::DrawDepthFace(chart, p.x, p.y, q.x, q.y, face, outline);
  };
  // An edge that the other axis crosses is drawn in two faces, the one
  // further back first (right of a vertical axis, above a horizontal one),
  // so that the front one overlaps it.
  const int32_t cross = horizontal ? chart.Axis().crossingX : chart.Axis().crossingY;
  if (from < cross && cross < to) {
    if (horizontal) {
      draw_face(cross, to);
      draw_face(from, cross);
    } else {
      draw_face(from, cross);
      draw_face(cross, to);
    }
  } else {
    draw_face(from, to);
  }
}

// from and to come in ascending value order; the edge wants them in
// ascending screen order.
void DrawEdgeInValueOrder(CXAxisChart& chart, bool horizontal, int32_t from, int32_t to,
                          int32_t at, COLORREF line, COLORREF face, COLORREF outline) {
  const ChartStyleBlock& style = chart.Applied().m_style;
  const bool reversed = horizontal ? style.horizontalRightward == 0 : style.verticalUpward != 0;
  if (reversed) std::swap(from, to);
  DrawEdge(chart, horizontal, from, to, at, line, face, outline);
}

}  // namespace

void CXAxisChart::DrawHorizontalEdge(int32_t from_x, int32_t to_x, int32_t y, COLORREF line,
                                     COLORREF face, COLORREF outline) {
  DrawEdge(*this, true, from_x, to_x, y, line, face, outline);
}

void CXAxisChart::DrawVerticalEdge(int32_t from_y, int32_t to_y, int32_t x, COLORREF line,
                                   COLORREF face, COLORREF outline) {
  DrawEdge(*this, false, from_y, to_y, x, line, face, outline);
}

void CXAxisChart::DrawCategoryEdge(int32_t from, int32_t to, int32_t at, COLORREF line,
                                   COLORREF face, COLORREF outline) {
  DrawEdgeInValueOrder(*this, Applied().m_style.xAxisHorizontal != 0, from, to, at, line, face,
                       outline);
}

void CXAxisChart::DrawValueEdge(int32_t from, int32_t to, int32_t at, COLORREF line, COLORREF face,
                                COLORREF outline) {
  DrawEdgeInValueOrder(*this, Applied().m_style.xAxisHorizontal == 0, from, to, at, line, face,
                       outline);
}

void CXAxisChart::DrawBarBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, COLORREF fill,
                             COLORREF outline) {
  const int32_t left = std::min(x1, x2);
  const int32_t right = std::max(x1, x2);
  const int32_t top = std::min(y1, y2);
  const int32_t bottom = std::max(y1, y2);
  const HDC dc = chart::ChartDC(*this);
  if (Applied().m_style.gradient != 0) {
    chart::GradientFillRect(*this, left, top, right, bottom,
                            chart::LightenColor(chart::LightenColor(fill)), fill);
    chart::SolidPen pen(dc, 1, outline);
    chart::GdiSelection hollow(dc, GetStockObject(HOLLOW_BRUSH));
    chart::FillQuad(*this, left, top, right, bottom);
  } else {
    chart::SolidPen pen(dc, 1, outline);
    chart::SolidBrush brush(dc, fill);
    chart::FillQuad(*this, left, top, right, bottom);
  }
  if (chart::AppliedDepth(*this) > 0) {
    DrawHorizontalEdge(left, right, top, fill, chart::LightenColor(fill), outline);
    DrawVerticalEdge(top, bottom, right, fill, chart::DarkenColor(fill), outline);
  }
}

void CXAxisChart::DrawBar(int32_t category1, int32_t value1, int32_t category2, int32_t value2,
                          COLORREF fill, COLORREF outline) {
  if (Applied().m_style.xAxisHorizontal != 0) {
    DrawBarBox(category1, value1, category2, value2, fill, outline);
  } else {
    DrawBarBox(value1, category1, value2, category2, fill, outline);
  }
}
