// CXPieChart: the class of the pie types (0, 3 and 10). One sector per
// category of series 1; legend entries are the categories.
#pragma once

#include "chart/chart.h"

class CXPieChart final : public CXChart {
 public:
  CXPieChart();

  void DeletingDestructor(unsigned flags) override;
  // A pie has no X axis: -1.0.
  double PixelToValue(int32_t pixel) override;
  COLORREF GetSeriesColor(int32_t n) override;
  void Draw() override;
  void HitTest(int32_t x, int32_t y) override;
  // Number of points: highest minus lowest category index plus 1; 0 while
  // no index is set.
  int32_t GetSeriesCount() override;
  int32_t GetSeriesOffset(int32_t a) override;
  // The category label at index n minus the first category index plus 1.
  const WCHAR* GetSeriesLabel(int32_t n) override;
  int32_t NextLegendSeries(int32_t n) override;
  CXChart* GetOverlay() override;
  void SetOverlay(CXChart* overlay) override;
  // slot 13
  virtual void RasterizePie();

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXPieChart() = default;
};
