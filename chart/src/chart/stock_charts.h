// The stock charts: candlesticks (type 6) and bar charts (type 7), four
// values per point in four consecutive series. Each adds slot 34, which
// draws one item; the drawing bodies come with the drawing.
#pragma once

#include "chart/axis_chart.h"

class CXCandleStickChart final : public CXAxisChart {
 public:
  CXCandleStickChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;       // 4
  void ComputeYRange() override;                     // 16
  void ComputeYOrigin() override;                    // 20
  void DrawSeries() override;                        // 30
  // slot 34: the candlestick of the group whose first series is
  // first_series, at the category.
  virtual void DrawStockItem(int32_t first_series, int32_t category, COLORREF colour,
                             COLORREF border);

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXCandleStickChart() = default;
};

class CXBarChartsChart final : public CXAxisChart {
 public:
  CXBarChartsChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;       // 4
  void ComputeYRange() override;                     // 16
  void ComputeYOrigin() override;                    // 20
  void DrawSeries() override;                        // 30
  // slot 34: the open-high-low-close bar of the group whose first series
  // is first_series, at the category.
  virtual void DrawStockItem(int32_t first_series, int32_t category, COLORREF colour,
                             COLORREF border);

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXBarChartsChart() = default;
};
