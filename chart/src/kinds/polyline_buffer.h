// CXPolylineBuffer: the pixel points of one unbroken stretch of a curve or
// of a scatter link line, with room for the spline's second derivatives of
// each point. The capacity is fixed when the buffer is made (one point per
// category), so adding a point never allocates; a point beyond the capacity
// is refused.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi.h"

class CXPolylineBuffer {
 public:
  // Room for capacity points; a negative capacity, or memory that runs out,
  // leaves a buffer of capacity 0 that holds nothing.
  explicit CXPolylineBuffer(int32_t capacity);
  CXPolylineBuffer(const CXPolylineBuffer&) = delete;
  CXPolylineBuffer& operator=(const CXPolylineBuffer&) = delete;

  int32_t GetCapacity() const { return m_capacity; }
  int32_t GetCount() const { return m_count; }
  // Stores the point after the others; false (nothing stored) when full.
  bool Add(int32_t x, int32_t y);
  // Forgets the points; the capacity stays.
  void Empty() { m_count = 0; }
  // The points held, in the order they were added.
  const POINT* GetPoints() const { return m_points.get(); }

  // Second derivatives of X and Y at each point, filled by
  // SplineSecondDerivatives.
  double* SecondDerivativesX() { return m_secondX.get(); }
  double* SecondDerivativesY() { return m_secondY.get(); }
  // The smoothed point on segment j (below count - 1) at t.
  POINT SplinePoint(int64_t j, double t) const;

 private:
  int32_t m_capacity = 0;
  int32_t m_count = 0;
  std::unique_ptr<POINT[]> m_points;
  std::unique_ptr<double[]> m_secondX;
  std::unique_ptr<double[]> m_secondY;
};
