// A bar-family chart with the known mapping of bar_chart_fixture.h drawing
// into a 200 x 150 canvas, in colours a test recognises: series n in
// kColours[n - 1], outlines in kOutline, labels in kLabelColour.
#pragma once

#include <cstdint>

#include "support/bar_chart_fixture.h"
#include "support/drawing_canvas.h"

namespace chart_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOutline = RGB(10, 10, 10);
constexpr COLORREF kLabelColour = RGB(0, 0, 200);
constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255),
                                 RGB(200, 200, 0), RGB(0, 200, 200)};

class BarCanvas {
 public:
  explicit BarCanvas(int32_t type, BarLayout layout = BarLayout::kVertical)
      : m_owner(MakeBarChart(type, layout)), m_canvas(200, 150) {
    m_canvas.Attach(Chart());
    Chart().Applied().m_style.colours[6] = kOutline;
    Chart().Applied().m_fonts[3].colour = kLabelColour;
  }
  ~BarCanvas() { Chart().SetDC(nullptr); }

  CXAxisChart& Chart() const { return Axes(m_owner); }
  DrawingCanvas& Canvas() { return m_canvas; }
  void Set(int32_t series, int32_t category, double value) {
    Chart().Series().SetValue(series, category, value);
    Chart().Series().SetColor(series, kColours[(series - 1) % 5]);
  }
  void DrawSeries() {
    Chart().ComputeBarWidth();
    Chart().DrawSeries();
  }

 private:
  ChartOwner m_owner;
  DrawingCanvas m_canvas;
};

}  // namespace chart_test
