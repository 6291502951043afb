// CXPieSectorTable: the sectors of one rasterisation of a pie and the pen
// of the sector being filled. Sectors are found by angle: the walk round
// the circle asks for the sector of each boundary point's direction, and
// the pen changes only when that is another sector.
//
// The table selects a frame pen when it is made, so that the sector pens
// can be swapped without ever deleting the selected pen; at its end the pen
// selected before is back and every pen it made is deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "drawing/gdi_selection.h"
#include "platform/gdi.h"

class CXPieChart;

class CXPieSectorTable {
 public:
  struct Record {
    // Where the sector starts, clockwise from the start angle.
    double startAngle;
    // The sector's displacement along its mid angle: screen (+right, -up).
    int32_t upOffset;
    int32_t rightOffset;
    COLORREF colour;
  };

  // The pie's geometry (total) must be that of the current drawing.
  explicit CXPieSectorTable(CXPieChart& chart);
  CXPieSectorTable(const CXPieSectorTable&) = delete;
  CXPieSectorTable& operator=(const CXPieSectorTable&) = delete;

  // No sector, or no room for them.
  bool IsEmpty() const { return m_count == 0; }
  int32_t GetCount() const { return m_count; }
  // The sector that the direction angle (clockwise from 12 o'clock) falls
  // in, with its pen selected. A direction on a sector's starting edge
  // belongs to that sector.
  const Record& SelectSectorAt(double angle);

 private:
  int32_t FindSector(double angle) const;
  void SelectSectorPen(int32_t index);

  HDC m_dc;
  std::unique_ptr<Record[]> m_records;
  int32_t m_count = 0;
  int32_t m_current = -1;
  double m_startAngle;
  // Declared in this order so that the sector pen goes first, giving the
  // frame pen back, and the frame pen then gives back the pen before it.
  chart::SolidPen m_framePen;
  std::optional<chart::SolidPen> m_sectorPen;
};
