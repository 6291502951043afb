// A pen, brush or font selected into a device context for one scope: the
// previous object of its kind goes back in and the object is deleted at
// the end (stock objects survive the deletion). On DC 0, or when the object
// could not be made, nothing is selected and the drawing calls in between
// fail harmlessly.
#pragma once

#include "platform/gdi.h"

namespace chart {

class GdiSelection {
 public:
  GdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
    if (m_object != nullptr) m_previous = SelectObject(m_dc, m_object);
  }
  ~GdiSelection() {
    if (m_previous != nullptr) SelectObject(m_dc, m_previous);
    if (m_object != nullptr) DeleteObject(m_object);
  }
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

}  // namespace chart
