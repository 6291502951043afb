// A pen, brush or font selected into a device context for one scope: the
// previous object of its kind goes back in and the object is deleted at
// the end (the hollow stock brush included: the platform answers success
// and keeps it). On DC 0, or when the object could not be made, nothing is
// selected and the drawing calls in between fail harmlessly.
#pragma once

#include "platform/gdi.h"

namespace chart {

class GdiSelection {
 public:
  // Takes over object (null: nothing happens).
  GdiSelection(HDC dc, HGDIOBJ object);
  ~GdiSelection();
  GdiSelection(const GdiSelection&) = delete;
  GdiSelection& operator=(const GdiSelection&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_previous = nullptr;
};

// A solid pen selected for one scope.
class SolidPen : public GdiSelection {
 public:
  SolidPen(HDC dc, int width, COLORREF colour) : GdiSelection(dc, CreatePen(PS_SOLID, width, colour)) {}
};

// A solid brush selected for one scope.
class SolidBrush : public GdiSelection {
 public:
  SolidBrush(HDC dc, COLORREF colour) : GdiSelection(dc, CreateSolidBrush(colour)) {}
};

// A solid pen and a solid brush, both selected for one scope.
class SolidPenBrush {
 public:
  SolidPenBrush(HDC dc, int pen_width, COLORREF pen_colour, COLORREF brush_colour)
      : m_pen(dc, pen_width, pen_colour), m_brush(dc, brush_colour) {}

 private:
  SolidPen m_pen;
  SolidBrush m_brush;
};

}  // namespace chart
