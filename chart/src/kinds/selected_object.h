// A pen or brush the drawing made, selected into a device context for a
// scope: the end selects the previous object back and deletes this one (the
// platform refuses to delete an object still selected).
#pragma once

#include "platform/gdi.h"

namespace chart {

class CXSelectedObject {
 public:
  // Takes over object (null when its creation failed: nothing selected).
  CXSelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
    if (m_object != nullptr) m_previous = SelectObject(m_dc, m_object);
  }
  ~CXSelectedObject() {
    if (m_previous != nullptr) SelectObject(m_dc, m_previous);
    if (m_object != nullptr) DeleteObject(m_object);
  }
  CXSelectedObject(const CXSelectedObject&) = delete;
  CXSelectedObject& operator=(const CXSelectedObject&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_previous = nullptr;
};

}  // namespace chart
