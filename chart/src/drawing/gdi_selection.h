// A pen, brush or font that a drawing creates and selects into its device
// context for a while: the end selects the previous object back and deletes
// the created one (the hollow stock brush included: the platform answers
// success and keeps it). A failed creation selects nothing.
#pragma once

#include "platform/gdi.h"

namespace chart {

class ScopedGdiSelection {
 public:
  // Takes over object (null: nothing happens).
  ScopedGdiSelection(HDC dc, HGDIOBJ object);
  ~ScopedGdiSelection();
  ScopedGdiSelection(const ScopedGdiSelection&) = delete;
  ScopedGdiSelection& operator=(const ScopedGdiSelection&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_previous = nullptr;
};

// A solid pen and a solid brush, both created and selected for a while.
class ScopedPenBrush {
 public:
  ScopedPenBrush(HDC dc, int pen_width, COLORREF pen_colour, COLORREF brush_colour)
      : m_pen(dc, CreatePen(PS_SOLID, pen_width, pen_colour)),
        m_brush(dc, CreateSolidBrush(brush_colour)) {}

 private:
  ScopedGdiSelection m_pen;
  ScopedGdiSelection m_brush;
};

}  // namespace chart
