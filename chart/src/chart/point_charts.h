// The point family of axis charts: curves (type 2, and every type outside
// 0-22) and scatter charts (type 5, X and Y in two consecutive series). The
// drawing bodies come with the drawing.
#pragma once

#include "chart/axis_chart.h"

class CXCurveChart final : public CXAxisChart {
 public:
  CXCurveChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;       // 4
  void ComputeXTicks() override;                     // 21: point form
  void ComputeVisibleCategories() override;          // 23
  void ComputeScales() override;                     // 24: point form
  void DrawSeries() override;                        // 30: curves
  int32_t IsBarLike() override;                      // 33: 0

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXCurveChart() = default;
};

class CXScatterChart final : public CXAxisChart {
 public:
  CXScatterChart();
  void DeletingDestructor(unsigned flags) override;
  void HitTest(int32_t x, int32_t y) override;       // 4
  double GetXTickValue(int32_t i) override;          // 13
  // slot 14: slot 13's X value as a value text with the display mask.
  void GetXTickLabel(int32_t i, CXWString* out, void* display_mask) override;
  void ComputeXRange() override;                     // 15
  void ComputeYRange() override;                     // 16
  void ComputeSteps() override;                      // 18
  void ComputeXTicks() override;                     // 21
  void ComputeVisibleCategories() override;          // 23
  void ComputeScales() override;                     // 24: point form
  void DrawSeries() override;                        // 30: DrawScatter
  int32_t IsBarLike() override;                      // 33: 0

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXScatterChart() = default;
};
