// The bar family of axis charts: columns (types 1 and 4), stacked columns
// (type 9) and min-max bars (type 8, four values per point). Each replaces
// the axis slots that its bars draw; the bodies come with the drawing.
#pragma once

#include "chart/axis_chart.h"

namespace chart {

// Where the bars sit inside each category slot: the width of one bar and
// the gap between the slot's edges and its outer bars, both in pixels and
// negative along a reversed X axis. Kept from the last drawing for the hit
// test.
struct BarGeometry {
  double width = 0.0;
  int32_t spacing = 0;
};

}  // namespace chart

// The point-style ticks and scales shared by the column chart's base.
class CXColumnBase : public CXAxisChart {
 public:
  void ComputeXTicks() override;   // 21
  void ComputeScales() override;   // 24
  int32_t IsBarLike() override;    // 33: 0

 protected:
  using CXAxisChart::CXAxisChart;
  ~CXColumnBase() = default;
};

class CXColumnChart final : public CXColumnBase {
 public:
  CXColumnChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;        // 4
  void DrawLegendKey(int32_t n, const ChartRect* rect) override;  // 5
  void ComputeXTicks() override;                      // 21: the axis body again
  void ComputeScales() override;                      // 24: the axis body again
  void DrawXGridLines() override;                     // 25
  void DrawXTicks() override;                         // 27
  void ComputeBarWidth() override;                    // 29
  void DrawSeries() override;                         // 30: the columns
  void DrawValueLabels() override;                    // 31
  int32_t GetBarSlotCount() override;                 // 32: the number of series
  int32_t IsBarLike() override;                       // 33: the axis body again

  // The bar width and spacing of the last drawing.
  const chart::BarGeometry& Bars() const { return m_bars; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXColumnChart() = default;

  chart::BarGeometry m_bars;
};

class CXStackedColumnChart final : public CXAxisChart {
 public:
  CXStackedColumnChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;
  void DrawLegendKey(int32_t n, const ChartRect* rect) override;
  void ComputeYRange() override;                      // 16: stacked range
  void DrawXGridLines() override;
  void DrawXTicks() override;
  void ComputeBarWidth() override;
  void DrawSeries() override;                         // 30: stacked columns
  void DrawValueLabels() override;
  int32_t GetBarSlotCount() override;                 // 32: 1

  // The bar width and spacing of the last drawing.
  const chart::BarGeometry& Bars() const { return m_bars; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXStackedColumnChart() = default;

  chart::BarGeometry m_bars;
};

class CXMinMaxChart final : public CXAxisChart {
 public:
  CXMinMaxChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;
  void DrawLegendKey(int32_t n, const ChartRect* rect) override;
  void ComputeYRange() override;
  void ComputeYOrigin() override;                     // 20
  void DrawXGridLines() override;
  void DrawXTicks() override;
  void ComputeBarWidth() override;
  void DrawSeries() override;                         // 30: min-max bars
  void DrawValueLabels() override;
  int32_t GetBarSlotCount() override;                 // 32: 1

  // The bar width and spacing of the last drawing.
  const chart::BarGeometry& Bars() const { return m_bars; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXMinMaxChart() = default;

  chart::BarGeometry m_bars;
};
