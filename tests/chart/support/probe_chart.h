// A chart class for tests of the rendering: its drawing slot records each
// call and paints a black 10 x 10 square at the top left of the chart
// rectangle, so tests can see where and when it drew. A test may give it
// more to do while it draws.
#pragma once

#include <functional>

#include "chart/chart.h"
#include "framework/destroy_instance.h"
#include "platform/gdi.h"

namespace chart_test {

class ProbeChart final : public CXChart {
 public:
  ProbeChart() : CXChart(chart::ChartClass::kColumn, 1) {}

  void DeletingDestructor(unsigned flags) override { ::DestroyInstance(this, flags); }
  double PixelToValue(int32_t) override { return 0.0; }
  COLORREF GetSeriesColor(int32_t) override { return 0; }
  void Draw() override {
    ++draws;
    drawnDC = GetDC();
    drawnRect = PlotRect();
    wasBusy = IsBusy();
    PatBlt(static_cast<HDC>(GetDC()), drawnRect.left, drawnRect.top, 10, 10, BLACKNESS);
    if (onDraw) onDraw(*this);
  }
  void HitTest(int32_t, int32_t) override {}
  int32_t GetSeriesCount() override { return 0; }
  int32_t GetSeriesOffset(int32_t) override { return 0; }
  const WCHAR* GetSeriesLabel(int32_t) override { return u""; }
  int32_t NextLegendSeries(int32_t) override { return -1; }
  CXChart* GetOverlay() override { return nullptr; }
  void SetOverlay(CXChart*) override {}

  int draws = 0;
  void* drawnDC = nullptr;
  ChartRect drawnRect{};
  bool wasBusy = false;
  std::function<void(ProbeChart&)> onDraw;

 private:
  template <class T>
  friend void ::DestroyInstance(T* object, unsigned flags);
  ~ProbeChart() = default;
};

}  // namespace chart_test
