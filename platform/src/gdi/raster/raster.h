// The integer rasteriser: cosmetic lines, polygon fills, wide strokes and
// ellipses, each clipped to the canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas.h"

namespace platform {

// A point of a stroke's path, in pixel-centre coordinates.
struct PathPoint {
  double x;
  double y;
};

// Pixels from (x0, y0), drawn, towards (x1, y1), not drawn. The major
// coordinate steps by one; the minor one is the ideal line's value rounded
// to the nearest integer, halves rounded away from the start. Only the
// steps inside the clipping box are visited.
void DrawCosmeticSegment(Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                         COLORREF colour);

// Fills the pixels whose centres lie inside the polygon (alternate rule).
void FillPolygon(Canvas& canvas, const POINT* points, int count, COLORREF colour);

// Every pixel whose centre lies within width/2 of the path (round caps and
// joins). The path's integer points are pixel centres; for even widths the
// path is moved half a pixel up and left. closed joins the last point back
// to the first.
void StrokePath(Canvas& canvas, const std::vector<PathPoint>& path, bool closed, int64_t width,
                COLORREF colour);

// The integer points of a path moved for the pen width (see StrokePath).
std::vector<PathPoint> PathOf(const POINT* points, int count, int64_t width);

// The ellipse of box [left, right) x [top, bottom): fill colour inside, the
// boundary pixels (a 4-neighbour outside) in outline colour; either optional.
void DrawEllipseRegion(Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
                       std::optional<COLORREF> fill, std::optional<COLORREF> outline);

// The ideal ellipse through the centres of the box's outermost pixels, as a
// closed path for a wide pen of the given width.
std::vector<PathPoint> EllipsePath(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                   int64_t width);

}  // namespace platform
