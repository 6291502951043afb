// CXPieChart: the class of the pie types (0, 3 and 10). One sector per
// category of series 1; legend entries are the categories.
#pragma once

#include "chart/chart.h"

namespace chart {
// What the last drawing computed, kept for the hit test until the next one;
// a drawing that stops before the pie leaves it at zero.
struct PieGeometry {
  double total = 0.0;  // sum of the sectors' magnitudes
  int32_t centreX = 0;
  int32_t centreY = 0;
  int32_t radius = 0;
};
}  // namespace chart

class CXPieChart final : public CXChart {
 public:
  CXPieChart();

  void DeletingDestructor(unsigned flags) override;
  // A pie has no X axis: -1.0.
  double PixelToValue(int32_t pixel) override;
  COLORREF GetSeriesColor(int32_t n) override;
  void Draw() override;
  void HitTest(int32_t x, int32_t y) override;
  // The key of entry n in the colour of its category's sector.
  void DrawLegendKey(int32_t n, const ChartRect* rect) override;
  // Number of points: highest minus lowest category index plus 1; 0 while
  // no index is set.
  int32_t GetSeriesCount() override;
  int32_t GetSeriesOffset(int32_t a) override;
  // Entry n (from 1) is the category at the first category index plus
  // n minus 1; its label.
  const WCHAR* GetSeriesLabel(int32_t n) override;
  int32_t NextLegendSeries(int32_t n) override;
  CXChart* GetOverlay() override;
  void SetOverlay(CXChart* overlay) override;
  // slot 13
  virtual void RasterizePie();

  chart::PieGeometry& Geometry() { return m_geometry; }
  const chart::PieGeometry& Geometry() const { return m_geometry; }
  // The category of legend entry n.
  int64_t CategoryOfEntry(int32_t n);

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXPieChart() = default;

  chart::PieGeometry m_geometry;
};
