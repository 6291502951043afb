// A white bitmap selected in a memory DC for one test, and its pixels as a
// picture of characters.
#pragma once

#include <algorithm>
#include <string>

#include "platform/gdi.h"

class DrawingSurface {
 public:
  DrawingSurface(int width, int height) : m_width(width), m_height(height) {
    m_screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(m_screen);
    m_bitmap = CreateCompatibleBitmap(m_screen, width, height);
    m_old = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, width, height, WHITENESS);
  }
  ~DrawingSurface() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    ReleaseDC(nullptr, m_screen);
  }
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  HDC Dc() const { return m_dc; }
  HBITMAP Bitmap() const { return m_bitmap; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // One character a pixel, rows joined by '\n': '.' white, '#' black,
  // 'r', 'g', 'b' pure red, green, blue, '?' anything else.
  std::string Picture() const {
    std::string text;
    for (int y = 0; y < m_height; ++y) {
      if (y) text += '\n';
      for (int x = 0; x < m_width; ++x) text += Letter(GetPixel(m_dc, x, y));
    }
    return text;
  }
  // Pixels differing from white, and their bounding box [left, right) x [top, bottom).
  int Painted(RECT* box = nullptr) const {
    int count = 0;
    RECT b{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (GetPixel(m_dc, x, y) != 0xFFFFFF) {
          ++count;
          b.left = std::min<LONG>(b.left, x);
          b.top = std::min<LONG>(b.top, y);
          b.right = std::max<LONG>(b.right, x + 1);
          b.bottom = std::max<LONG>(b.bottom, y + 1);
        }
    if (box) *box = b;
    return count;
  }

  static char Letter(COLORREF c) {
    switch (c) {
      case 0xFFFFFF: return '.';
      case 0x000000: return '#';
      case 0x0000FF: return 'r';
      case 0x00FF00: return 'g';
      case 0xFF0000: return 'b';
      default: return '?';
    }
  }

 private:
  int m_width, m_height;
  HDC m_screen = nullptr, m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

// Selects a new pen and brush for one drawing and deletes them afterwards.
class PenAndBrush {
 public:
  PenAndBrush(HDC dc, int pen_width, COLORREF pen_colour, COLORREF brush_colour, bool hollow = false)
      : m_dc(dc) {
    m_pen = CreatePen(PS_SOLID, pen_width, pen_colour);
    m_brush = hollow ? nullptr : CreateSolidBrush(brush_colour);
    m_oldPen = SelectObject(dc, m_pen);
    m_oldBrush = SelectObject(dc, hollow ? GetStockObject(HOLLOW_BRUSH) : m_brush);
  }
  ~PenAndBrush() {
    SelectObject(m_dc, m_oldPen);
    SelectObject(m_dc, m_oldBrush);
    DeleteObject(m_pen);
    if (m_brush) DeleteObject(m_brush);
  }

 private:
  HDC m_dc;
  HPEN m_pen;
  HBRUSH m_brush;
  HGDIOBJ m_oldPen, m_oldBrush;
};
