// A white memory bitmap that a chart draws into, so tests can read its
// pixels: the chart's drawing context and plot rectangle are set to the
// canvas, as the rendering does before it calls the chart's drawing slot.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "platform/gdi.h"

namespace chart_test {

class DrawingCanvas {
 public:
  DrawingCanvas(int width, int height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(m_dc, width, height);
    m_previousBitmap = SelectObject(m_dc, m_bitmap);
    Clear();
  }
  ~DrawingCanvas() {
    SelectObject(m_dc, m_previousBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  DrawingCanvas(const DrawingCanvas&) = delete;
  DrawingCanvas& operator=(const DrawingCanvas&) = delete;

  HDC Dc() const { return m_dc; }
  HBITMAP Bitmap() const { return m_bitmap; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void Clear() { PatBlt(m_dc, 0, 0, m_width, m_height, WHITENESS); }

  // The chart draws into the canvas; its plot rectangle is the whole canvas
  // and its extent rectangle empty.
  void Attach(CXChart& chart) const {
    chart.SetDC(m_dc);
    chart.PlotRect() = ChartRect{0, 0, m_width, m_height};
    chart.ExtentRect() = ChartRect{0, 0, 0, 0};
  }

  COLORREF Pixel(int x, int y) const { return GetPixel(m_dc, x, y); }
  // Pixels of the colour inside [left, right) x [top, bottom).
  int Count(COLORREF colour, int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += Pixel(x, y) == colour ? 1 : 0;
    }
    return count;
  }
  int Count(COLORREF colour) const { return Count(colour, 0, 0, m_width, m_height); }
  // Every pixel, top-down.
  std::vector<COLORREF> Rows() const {
    std::vector<COLORREF> pixels(static_cast<size_t>(m_width) * m_height);
    PlatformGetBitmapRows(m_bitmap, 0, m_height, pixels.data(), pixels.size());
    return pixels;
  }

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
};

}  // namespace chart_test
