// Laying out and painting one line of text in a DC's font: the text's own
// frame (u along the text, v down from the cell top) is placed by the
// alignment around the reference point and turned by the escapement.
#pragma once

#include <string>

#include "font_face.h"
#include "gdi/gdi_objects.h"

namespace platform {

// UTF-16 units as code points (a lone surrogate stands for itself); units
// holds how many units each code point took.
std::u32string CodePoints(const WCHAR* text, size_t count, std::vector<int>* units = nullptr);

// The sum of the integer advances.
int64_t TextWidth(SizedFont& font, const std::u32string& codes);

struct TextStyle {
  COLORREF colour = 0;
  bool opaque = false;
  COLORREF backColour = 0xFFFFFF;
  UINT align = TA_LEFT | TA_TOP;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  bool underline = false;
  bool strikeOut = false;
};

// Paints the text with its reference point at (x, y); advances (one per
// code point) replace the font's when given.
void PaintText(Canvas& canvas, SizedFont& font, const TextStyle& style, int64_t x, int64_t y,
               const std::u32string& codes, const std::vector<int>* advances);

// The style a DC's settings and font give.
TextStyle StyleOf(const DCObject& dc);

}  // namespace platform
