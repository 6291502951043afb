// The surface the rasteriser paints: a true-colour pixel array with the
// clipping box every primitive is limited to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace platform {

// Pixels of a bitmap, top-down, one COLORREF each.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
};

// A half-open box of pixels [left, right) x [top, bottom).
struct ClipBox {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  ClipBox Intersect(const ClipBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
};

class Canvas {
 public:
  Canvas() = default;
  explicit Canvas(Surface* surface)
      : m_surface(surface), m_clip{0, 0, surface ? surface->width : 0, surface ? surface->height : 0} {}

  const ClipBox& Clip() const { return m_clip; }
  // Narrows the clipping box (never widens it past the surface).
  void Restrict(const ClipBox& box) { m_clip = m_clip.Intersect(box); }

  void Plot(int64_t x, int64_t y, COLORREF colour) {
    if (x < m_clip.left || x >= m_clip.right || y < m_clip.top || y >= m_clip.bottom) return;
    m_surface->pixels[static_cast<size_t>(y) * m_surface->width + static_cast<size_t>(x)] = colour;
  }
  // Pixels [x0, x1] of row y, both inclusive, clipped.
  void Span(int64_t y, int64_t x0, int64_t x1, COLORREF colour) {
    if (y < m_clip.top || y >= m_clip.bottom) return;
    x0 = std::max(x0, m_clip.left);
    x1 = std::min(x1, m_clip.right - 1);
    if (x1 < x0) return;
    COLORREF* row = &m_surface->pixels[static_cast<size_t>(y) * m_surface->width];
    std::fill(row + x0, row + x1 + 1, colour);
  }

 private:
  Surface* m_surface = nullptr;
  ClipBox m_clip;
};

}  // namespace platform
