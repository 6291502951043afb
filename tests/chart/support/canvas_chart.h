// A chart of one type attached to a white canvas, for tests of the drawing
// services: the chart draws into the canvas and is deleted with it.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "chart/chart_types.h"
#include "support/drawing_canvas.h"

namespace chart_test {

class CanvasChart {
 public:
  CanvasChart(int width, int height, int32_t type = 1)
      : m_canvas(width, height), m_chart(CreateChartObject(type)) {
    m_canvas.Attach(*m_chart);
  }
  ~CanvasChart() {
    m_chart->SetDC(nullptr);
    m_chart->DeletingDestructor(1);
  }
  CanvasChart(const CanvasChart&) = delete;
  CanvasChart& operator=(const CanvasChart&) = delete;

  CXChart& Chart() { return *m_chart; }
  DrawingCanvas& Canvas() { return m_canvas; }
  HDC Dc() const { return m_canvas.Dc(); }
  COLORREF Pixel(int x, int y) const { return m_canvas.Pixel(x, y); }
  CXChartParams& Applied() { return m_chart->Applied(); }

 private:
  DrawingCanvas m_canvas;
  CXChart* m_chart;
};

}  // namespace chart_test
