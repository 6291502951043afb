/*
 * Allocates the point and derivative arrays once, all or none; Add then fills only the points.
 */
#include "kinds/polyline_buffer.h"

#include <new>

#include "framework/allocation_failures.h"

CXPolylineBuffer::CXPolylineBuffer(int32_t capacity) {
  if (capacity <= 0) return;
  const size_t size = static_cast<size_t>(capacity);
  m_points.reset(NotedIfNull(new (std::nothrow) POINT[size]));
  m_secondX.reset(NotedIfNull(new (std::nothrow) double[size]));
  m_secondY.reset(NotedIfNull(new (std::nothrow) double[size]));
  // One failed allocation gives up all three; m_capacity stays 0, so Add refuses before indexing a
  // null array.
  if (m_points == nullptr || m_secondX == nullptr || m_secondY == nullptr) {
    m_points.reset();
    m_secondX.reset();
    m_secondY.reset();
    return;
  }
  m_capacity = capacity;
}

bool CXPolylineBuffer::Add(int32_t x, int32_t y) {
  if (m_count >= m_capacity) return false;
  m_points[m_count] = POINT{x, y};
  ++m_count;
  return true;
}
