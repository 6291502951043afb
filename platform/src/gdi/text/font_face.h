// Faces at a pixel size: FreeType faces found through the platform's own
// font configuration, rendering monochrome hinted glyphs with integer
// advances. Used under the graphics lock only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"

namespace platform {

// A monochrome glyph: pixel (col, row) lies at (origin.x + left + col,
// origin.y - top + row); bits holds one byte (0 or 1) a pixel.
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bits;
  int advance = 0;  // whole pixels along the text
};

class SizedFont {
 public:
  ~SizedFont();
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  int Ascent() const { return m_ascent; }
  int Descent() const { return m_descent; }
  int CellHeight() const { return m_ascent + m_descent; }
  // Distances below the baseline (underline) and above it (strike-out), and
  // the thickness of both lines.
  int UnderlineOffset() const { return m_underlineOffset; }
  int StrikeOutOffset() const { return m_strikeOffset; }
  int LineThickness() const { return m_lineThickness; }

  // The upright glyph of a code point (cached).
  const GlyphImage& Glyph(char32_t code);
  int Advance(char32_t code) { return Glyph(code).advance; }
  // The glyph turned counter-clockwise by angle (radians) with its origin
  // at the fraction (fx, fy) of a pixel (each in [0, 1)).
  GlyphImage TurnedGlyph(char32_t code, double angle, double fx, double fy);

 private:
  friend std::shared_ptr<SizedFont> MakeSizedFont(const char* file, int index, int em, int cell);
  SizedFont() = default;

  void* m_face = nullptr;  // FT_Face
  int m_ascent = 0;
  int m_descent = 0;
  int m_underlineOffset = 1;
  int m_strikeOffset = 1;
  int m_lineThickness = 1;
  std::unordered_map<char32_t, GlyphImage> m_glyphs;
};

// The face the font record asks for, at its size (height rules in gdi.h);
// null when no face can be loaded.
std::shared_ptr<SizedFont> SizedFontFor(const LOGFONTW& font);

}  // namespace platform
