// Polygon, Polyline and Ellipse: the brush fills, then the pen outlines.
#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "gdi/raster/raster.h"

namespace platform {
namespace {

bool HasOutline(const PenObject* pen) { return pen && pen->style != PS_NULL; }
bool HasFill(const BrushObject* brush) { return brush && !brush->hollow; }

// Cosmetic segments of a path: each from its first point, drawn, to its
// last, not drawn.
void DrawCosmeticPath(Canvas& canvas, const POINT* points, int count, bool closed, COLORREF colour) {
  for (int i = 0; i + 1 < count; ++i) {
    const int64_t dx = int64_t{points[i + 1].x} - points[i].x;
    const int64_t dy = int64_t{points[i + 1].y} - points[i].y;
    // A smoothed curve is mostly steps of one pixel or none: a zero-length
    // segment draws nothing, and a step to a neighbouring pixel only its
    // first pixel.
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
      if (dx != 0 || dy != 0) canvas.Plot(points[i].x, points[i].y, colour);
      continue;
    }
    DrawCosmeticSegment(canvas, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour);
  }
  if (closed && count > 1)
    DrawCosmeticSegment(canvas, points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, colour);
}

void DrawPath(Canvas& canvas, const PenObject* pen, const POINT* points, int count, bool closed) {
  if (!HasOutline(pen)) return;
  if (pen->IsCosmetic()) DrawCosmeticPath(canvas, points, count, closed, pen->colour);
  else StrokePath(canvas, PathOf(points, count, pen->width), closed, pen->width, pen->colour);
}

// The DC and its canvas for a shape call; null when the call must fail.
DCObject* DrawingDC(HDC handle, Canvas& canvas) {
  DCObject* dc = FindDC(handle);
  if (!dc || !CanvasOf(dc, canvas)) return nullptr;
  return dc;
}

}  // namespace
}  // namespace platform

using namespace platform;

PLATFORM_API BOOL Polygon(HDC dc_handle, const POINT* points, int count) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  Canvas canvas;
  DCObject* dc = DrawingDC(dc_handle, canvas);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (HasFill(dc->brush)) FillPolygon(canvas, points, count, dc->brush->colour);
  DrawPath(canvas, dc->pen, points, count, true);
  return TRUE;
}

PLATFORM_API BOOL Polyline(HDC dc_handle, const POINT* points, int count) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  Canvas canvas;
  DCObject* dc = DrawingDC(dc_handle, canvas);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DrawPath(canvas, dc->pen, points, count, false);
  return TRUE;
}

PLATFORM_API BOOL Ellipse(HDC dc_handle, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  Canvas canvas;
  DCObject* dc = DrawingDC(dc_handle, canvas);
  if (!dc) return FALSE;
  int64_t l = std::min(left, right), r = std::max(left, right);
  int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  std::optional<COLORREF> fill, outline;
  if (HasFill(dc->brush)) fill = dc->brush->colour;
  bool wide = HasOutline(dc->pen) && !dc->pen->IsCosmetic();
  if (HasOutline(dc->pen) && !wide) outline = dc->pen->colour;
  DrawEllipseRegion(canvas, l, t, r, b, fill, outline);
  if (wide && r > l && b > t)
    StrokePath(canvas, EllipsePath(l, t, r, b, dc->pen->width), true, dc->pen->width, dc->pen->colour);
  return TRUE;
}
