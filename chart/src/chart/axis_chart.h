// CXAxisChart: the abstract base of the charts drawn on two axes (columns,
// curves, scatter, stock, min-max). It adds slots 13-33 of the axis
// pipeline and the overlay chart: a curve chart drawn over this one, whose
// series continue this chart's legend. Overlay chains are walked once,
// stopping at a chart already in the chain.
#pragma once

#include "chart/axis_state.h"
#include "platform/gdi.h"
#include "chart/chart.h"
#include "core/linked_chain.h"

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

  // Y value of tick j; the end ticks sit at the Y minimum and maximum.
  double GetYTickValue(int32_t j) const;
  // At least one category and one whole group of series.
  bool HasPointGroups();
  // Categories from the list's first to its last index, 0 when empty;
  // counted in 64 bits and never above the slots one series can hold.
  int64_t CountCategories();
  // Slot 32 summed over the overlay chain, this chart first: the number of
  // bars that share each category slot.
  int32_t CountOverlaySeries();

  // The graduation and pixel mapping of the last drawing.
  chart::AxisState& Axis() { return m_axis; }
  const chart::AxisState& Axis() const { return m_axis; }
  void SetXAxisScale(double scale, double origin_offset) {
    m_axis.xScale = scale;
    m_axis.xOffset = origin_offset;
  }

  // ---- pixel mapping and relief primitives ----
  // (floor(x * X scale + X offset + 0.5), floor(y * Y scale + Y offset +
  // 0.5)), saturated; exchanged for a horizontal chart.
  POINT ValueToPixel(double x, double y) const;
  void DrawHorizontalEdge(int32_t from_x, int32_t to_x, int32_t y, COLORREF line, COLORREF face,
                          COLORREF outline);
  void DrawVerticalEdge(int32_t from_y, int32_t to_y, int32_t x, COLORREF line, COLORREF face,
                        COLORREF outline);
  // An edge parallel to the X axis (from, to X-axis pixels, at a Y-axis
  // pixel) and one parallel to the Y axis.
  void DrawCategoryEdge(int32_t from, int32_t to, int32_t at, COLORREF line, COLORREF face,
                        COLORREF outline);
  void DrawValueEdge(int32_t from, int32_t to, int32_t at, COLORREF line, COLORREF face,
                     COLORREF outline);
  // A bar in screen coordinates, and one in axis coordinates.
  void DrawBarBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, COLORREF fill, COLORREF outline);
  void DrawBar(int32_t category1, int32_t value1, int32_t category2, int32_t value2, COLORREF fill,
               COLORREF outline);

 protected:
  CXAxisChart(chart::ChartClass chart_class, int32_t values_per_point);
  ~CXAxisChart() = default;

 private:
  // This chart, then each overlay in turn; a chart of another family
  // answers for the rest of the chain itself, so the chain ends there.
  chart::LinkedChain<CXChart> OverlayChain();

  CXChart* m_overlay = nullptr;
  chart::AxisState m_axis;
};
