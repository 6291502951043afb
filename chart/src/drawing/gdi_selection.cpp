#include "drawing/gdi_selection.h"

namespace chart {

GdiSelection::GdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
  if (m_object != nullptr) m_previous = SelectObject(m_dc, m_object);
}

GdiSelection::~GdiSelection() {
  if (m_object == nullptr) return;
  // The created object must leave the DC before it can be deleted.
  if (m_previous != nullptr) SelectObject(m_dc, m_previous);
  DeleteObject(m_object);
}

}  // namespace chart
