// CXAxisChart: the abstract base of the charts drawn on two axes (columns,
// curves, scatter, stock, min-max). It adds slots 13-33 of the axis
// pipeline and the overlay chart: a curve chart drawn over this one, whose
// series continue this chart's legend. Overlay chains are walked once,
// stopping at a chart already in the chain.
#pragma once

#include <vector>

#include "chart/chart.h"

class CXAxisChart : public CXChart {
 public:
  // (pixel - X origin offset) / X scale; -1.0 while the X scale is 0 or not
  // finite (before any drawing).
  double PixelToValue(int32_t pixel) override;
  // Series numbers above this chart's series count continue in the
  // overlay chain.
  COLORREF GetSeriesColor(int32_t n) override;
  void Draw() override;
  void HitTest(int32_t x, int32_t y) override;
  int32_t GetSeriesCount() override;
  int32_t GetSeriesOffset(int32_t a) override;
  const WCHAR* GetSeriesLabel(int32_t n) override;
  int32_t NextLegendSeries(int32_t n) override;
  CXChart* GetOverlay() override;
  void SetOverlay(CXChart* overlay) override;

  // ---- slots 13-33 ----
  virtual double GetXTickValue(int32_t i);                                    // 13
  // The category label at slot 13's value (truncated); the mask is not used.
  virtual void GetXTickLabel(int32_t i, CXWString* out, void* display_mask);  // 14
  virtual void ComputeXRange();                                               // 15
  virtual void ComputeYRange();                                               // 16
  virtual void ApplyUserBounds();                                             // 17
  virtual void ComputeSteps();                                                // 18
  virtual void ComputeXOrigin();                                              // 19
  virtual void ComputeYOrigin();                                              // 20
  virtual void ComputeXTicks();                                               // 21
  virtual void ComputeYTicks();                                               // 22
  virtual void ComputeVisibleCategories();                                    // 23
  virtual void ComputeScales();                                               // 24
  virtual void DrawXGridLines();                                              // 25
  virtual void DrawYGridLines();                                              // 26
  virtual void DrawXTicks();                                                  // 27
  virtual void DrawYTicks();                                                  // 28
  virtual void ComputeBarWidth();                                             // 29
  virtual void DrawSeries() = 0;                                              // 30
  virtual void DrawValueLabels();                                             // 31
  virtual int32_t GetBarSlotCount();                                          // 32
  virtual int32_t IsBarLike();                                                // 33

  // The X scale and origin offset that the axis pipeline computes.
  void SetXAxisScale(double scale, double origin_offset) {
    m_xScale = scale;
    m_xOriginOffset = origin_offset;
  }

 protected:
  CXAxisChart(chart::ChartClass chart_class, int32_t values_per_point);
  ~CXAxisChart() = default;

 private:
  // This chart, then each overlay in turn, stopping at a chart already
  // listed.
  std::vector<CXChart*> OverlayChain();

  CXChart* m_overlay = nullptr;
  double m_xScale = 0.0;
  double m_xOriginOffset = 0.0;
};
