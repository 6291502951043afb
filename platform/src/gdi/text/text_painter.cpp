// Painting a line of text. Quarter turns map the frame's pixels exactly
// onto the screen's; other angles render each glyph turned by FreeType.
#include "text_painter.h"

#include <cmath>

#include "gdi/raster/raster.h"

namespace platform {
namespace {

// Screen pixel of the frame pixel (u, v) for a quarter turn q (0-3) about
// the reference point (x, y).
struct QuarterTurn {
  // PaintText passes angle / 900 here, so 1 is a quarter turn counter-clockwise.
  int q;
  int64_t x, y;
  // The extra -1 on a negated axis is there because a pixel covers a whole unit: frame column [0,
  // 1) turned once lies on screen rows [y - 1, y), which is row y - 1. Fill's boxes agree with
  // this.
  void Plot(Canvas& canvas, int64_t u, int64_t v, COLORREF colour) const {
    switch (q) {
      case 0: canvas.Plot(x + u, y + v, colour); break;
      case 1: canvas.Plot(x + v, y - 1 - u, colour); break;
      case 2: canvas.Plot(x - 1 - u, y - 1 - v, colour); break;
      default: canvas.Plot(x - 1 - v, y + u, colour); break;
    }
  }
  // Frame box [u0, u1) x [v0, v1).
  void Fill(Canvas& canvas, int64_t u0, int64_t v0, int64_t u1, int64_t v1, COLORREF colour) const {
    // Where an axis is negated, the far frame edge becomes the near screen edge, so u1 or v1 gives
    // the top or left. This keeps the box ordered for Restrict.
    int64_t left, top, right, bottom;  // screen box, exclusive
    switch (q) {
      case 0: left = x + u0; right = x + u1; top = y + v0; bottom = y + v1; break;
      case 1: left = x + v0; right = x + v1; top = y - u1; bottom = y - u0; break;
      case 2: left = x - u1; right = x - u0; top = y - v1; bottom = y - v0; break;
      default: left = x - v1; right = x - v0; top = y + u0; bottom = y + u1; break;
    }
    // Restricting a copy leaves the caller's clip as it was for the glyphs and lines still to be
    // drawn.
    Canvas part = canvas;
    part.Restrict({left, top, right, bottom});
    const ClipBox& box = part.Clip();
    for (int64_t row = box.top; row < box.bottom; ++row) part.Span(row, box.left, box.right - 1, colour);
  }
};

// Used for angles that are not quarter turns; c and s are the cosine and sine of the angle, and
// (x, y) is the reference point.
struct Turn {
  double c, s;
  double x, y;
  // Screen point of the frame point (u, v).
  void Map(double u, double v, double& sx, double& sy) const {
    // Screen y grows downwards, so a counter-clockwise turn subtracts u * s. At 30 degrees (c
    // about 0.866, s 0.5), frame point (10, 0) lands about 8.66 right of the reference point and 5
    // above it.
    sx = x + u * c + v * s;
    sy = y - u * s + v * c;
  }
  void Fill(Canvas& canvas, double u0, double v0, double u1, double v1, COLORREF colour) const {
    POINT corners[4];
    // The corners go round the box in order, so the polygon's edges do not cross.
    const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
      double sx, sy;
      Map(us[i], vs[i], sx, sy);
      // Clamping comes before rounding so that the value fits the 32-bit LONG.
      corners[i] = {static_cast<LONG>(std::lround(std::clamp(sx, -1e9, 1e9))),
                    static_cast<LONG>(std::lround(std::clamp(sy, -1e9, 1e9)))};
    }
    FillPolygon(canvas, corners, 4, colour);
  }
};

}  // namespace

// A surrogate pair such as D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and a unit
// count of 2. The counts add up to count, which lets callers walk per-unit arrays such as dx
// alongside the code points.
std::u32string CodePoints(const WCHAR* text, size_t count, std::vector<int>* units) {
  std::u32string codes;
  codes.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t unit = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the end of the text
    // is kept as it is.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      if (units) units->push_back(2);
      ++i;
    } else {
      codes.push_back(unit);
      if (units) units->push_back(1);
    }
  }
  return codes;
}

int64_t TextWidth(SizedFont& font, const std::u32string& codes) {
  int64_t width = 0;
  // Advance goes through the glyph cache, so measuring also fills the cache for later painting.
  for (char32_t code : codes) width += font.Advance(code);
  return width;
}

TextStyle StyleOf(const DCObject& dc) {
  TextStyle style;
  style.colour = dc.textColour;
  style.opaque = dc.backMode == OPAQUE;
  style.backColour = dc.backColour;
  style.align = dc.textAlign;
  // Without a font the style keeps its defaults: no turn and no lines.
  if (dc.font) {
    style.escapement = dc.font->logfont.lfEscapement;
    style.underline = dc.font->logfont.lfUnderline != 0;
    style.strikeOut = dc.font->logfont.lfStrikeOut != 0;
  }
  return style;
}

void PaintText(Canvas& canvas, SizedFont& font, const TextStyle& style, int64_t x, int64_t y,
               const std::u32string& codes, const std::vector<int>* advances) {
  // pen[i] is where character i starts and the last entry is the full width: advances 7 and 8 give
  // 0, 7, 15. The extra entry makes the width of empty text 0.
  std::vector<int64_t> pen(codes.size() + 1, 0);
  for (size_t i = 0; i < codes.size(); ++i)
    pen[i + 1] = pen[i] + (advances ? (*advances)[i] : font.Advance(codes[i]));
  int64_t width = pen.back(), height = font.CellHeight();
  // The cell in the frame: u from u0, v from v0.
  UINT horizontal = style.align & TA_CENTER;
  // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared whole instead of
  // testing single bits. A width of 15 centred starts at -7.
  int64_t u0 = horizontal == TA_CENTER ? -(width / 2) : horizontal == TA_RIGHT ? -width : 0;
  UINT vertical = style.align & TA_BASELINE;
  // TA_BASELINE likewise contains the bit of TA_BOTTOM. With ascent 12 and descent 4, v0 is -12,
  // -16 or 0 and the baseline falls at 0, -4 or 12.
  int64_t v0 = vertical == TA_BASELINE ? -font.Ascent() : vertical == TA_BOTTOM ? -height : 0;
  int64_t baseline = v0 + font.Ascent();

  // The remainder of a negative number is negative in C++, so a full turn is added before reducing
  // again: -900 becomes 2700.
  int angle = ((style.escapement % 3600) + 3600) % 3600;
  if (angle % 900 == 0) {
    QuarterTurn turn{angle / 900, x, y};
    // The background goes first, or it would cover the glyphs.
    if (style.opaque) turn.Fill(canvas, u0, v0, u0 + width, v0 + height, style.backColour);
    for (size_t i = 0; i < codes.size(); ++i) {
      const GlyphImage& glyph = font.Glyph(codes[i]);
      int64_t gu = u0 + pen[i] + glyph.left, gv = baseline - glyph.top;
      for (int row = 0; row < glyph.rows; ++row)
        for (int col = 0; col < glyph.width; ++col)
          if (glyph.bits[static_cast<size_t>(row) * glyph.width + col]) turn.Plot(canvas, gu + col, gv + row, style.colour);
    }
    int64_t thickness = font.LineThickness();
    if (style.underline)
      turn.Fill(canvas, u0, baseline + font.UnderlineOffset(), u0 + width, baseline + font.UnderlineOffset() + thickness, style.colour);
    if (style.strikeOut)
      turn.Fill(canvas, u0, baseline - font.StrikeOutOffset(), u0 + width, baseline - font.StrikeOutOffset() + thickness, style.colour);
    return;
  }
  double radians = angle * M_PI / 1800.0;
  Turn turn{std::cos(radians), std::sin(radians), static_cast<double>(x), static_cast<double>(y)};
  if (style.opaque) turn.Fill(canvas, u0, v0, u0 + width, v0 + height, style.backColour);
  for (size_t i = 0; i < codes.size(); ++i) {
    double ox, oy;
    turn.Map(static_cast<double>(u0 + pen[i]), static_cast<double>(baseline), ox, oy);
    // Glyphs this far out are skipped, which keeps the integer conversions below in range.
    if (std::fabs(ox) > 1e9 || std::fabs(oy) > 1e9) continue;
    // Floor, unlike truncation, leaves a fraction in [0, 1) for negative positions too, as
    // TurnedGlyph requires: -2.25 splits into -3 and 0.75.
    double ix = std::floor(ox), iy = std::floor(oy);
    GlyphImage glyph = font.TurnedGlyph(codes[i], radians, ox - ix, oy - iy);
    int64_t gx = static_cast<int64_t>(ix) + glyph.left, gy = static_cast<int64_t>(iy) - glyph.top;
    for (int row = 0; row < glyph.rows; ++row)
      for (int col = 0; col < glyph.width; ++col)
        if (glyph.bits[static_cast<size_t>(row) * glyph.width + col]) canvas.Plot(gx + col, gy + row, style.colour);
  }
  double thickness = font.LineThickness();
  if (style.underline)
    turn.Fill(canvas, u0, baseline + font.UnderlineOffset(), u0 + width, baseline + font.UnderlineOffset() + thickness, style.colour);
  if (style.strikeOut)
    turn.Fill(canvas, u0, baseline - font.StrikeOutOffset(), u0 + width, baseline - font.StrikeOutOffset() + thickness, style.colour);
}

}  // namespace platform
