/*
 * Draws the basic shapes of a chart through GDI and does the colour and rounding arithmetic that
 * goes with them. GradientFillRect chooses between the gradient procedure held by the environment
 * and GradientBands, which paints row by row through FillQuad. FillQuad and DrawLine use the pen
 * and brush already selected, so a caller sets those up first, while DrawDepthFace and the bands
 * set up their own.
 */
#include "drawing/primitives.h"

#include <algorithm>
#include <climits>

#include "chart/chart.h"
#include "component/chart_environment.h"
#include "drawing/gdi_selection.h"

namespace chart {
namespace {

// Adds in 64 bits and then pins the result: INT32_MAX + 10 stays INT32_MAX, where a wrapped sum
// would throw the corner to the opposite side of the drawing.
LONG SaturatedSum(int32_t a, int32_t b) {
  return static_cast<LONG>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// 191 becomes 255; from 192 on the sum would no longer fit a byte (192 + 64 would wrap to 0), so
// the limit is returned directly.
BYTE Lighten(BYTE channel) { return channel < 192 ? static_cast<BYTE>(channel + 64) : 255; }
BYTE Darken(BYTE channel) { return channel <= 64 ? 0 : static_cast<BYTE>(channel - 64); }

// TRIVERTEX channels are 16 bits wide with the colour in the high byte: 0xFF becomes 0xFF00.
COLOR16 Channel16(BYTE channel) { return static_cast<COLOR16>(channel << 8); }

// Weights of the band fallback: 2^24 shared between the two colours.
constexpr int64_t kWeightOne = 0x1000000;

// The two weights add up to 2^24, so the shift divides by their sum and rounds down: at equal
// weights 0 and 255 give 127.
BYTE BandChannel(int64_t top_weight, int64_t bottom_weight, BYTE top, BYTE bottom) {
  return static_cast<BYTE>((bottom_weight * bottom + top_weight * top) >> 24);
}

// One band per row, each a quad of rows y and y + 1 in the row's colour (the
// next band paints over y + 1). Only rows that can reach the bitmap are
// drawn: the weights of row y follow from y directly.
void GradientBands(CXChart& chart, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   COLORREF top_colour, COLORREF bottom_colour) {
  // The height must be positive, which GradientFillRect checks before calling. For three rows the
  // step is 5592405, so the last row has a bottom weight of 11184810, about two thirds, and the
  // full bottom colour is not reached.
  const int64_t step = kWeightOne / (int64_t{bottom} - top);
  // Row -1 is kept because its quad also covers row 0; quads of rows further up end above the
  // bitmap.
  const int64_t first = std::max<int64_t>(top, -1);
  HDC dc = ChartDC(chart);
  // However tall the rectangle is, at most VERTRES + 1 bands are drawn.
  const int64_t end = std::min<int64_t>(bottom, GetDeviceCaps(dc, VERTRES));
  for (int64_t y = first; y < end; ++y) {
    const int64_t bottom_weight = (y - top) * step;
    const int64_t top_weight = kWeightOne - bottom_weight;
    const COLORREF colour =
        RGB(BandChannel(top_weight, bottom_weight, GetRValue(top_colour), GetRValue(bottom_colour)),
            BandChannel(top_weight, bottom_weight, GetGValue(top_colour), GetGValue(bottom_colour)),
            BandChannel(top_weight, bottom_weight, GetBValue(top_colour), GetBValue(bottom_colour)));
    // Polygon outlines with the pen and fills with the brush, so both take the row's colour.
    SolidPenBrush band(dc, 1, colour, colour);
    FillQuad(chart, left, static_cast<int32_t>(y), right, static_cast<int32_t>(y + 1));
  }
}

}  // namespace

HDC ChartDC(const CXChart& chart) { return static_cast<HDC>(chart.GetDC()); }

int32_t AppliedDepth(const CXChart& chart) {
  return std::clamp(chart.Applied().m_style.depth, int32_t{0}, kMaxDepth);
}

void FillQuad(CXChart& chart, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const POINT points[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  Polygon(ChartDC(chart), points, 4);
}

void DrawDepthFace(CXChart& chart, int32_t x1, int32_t y1, int32_t x2, int32_t y2, COLORREF fill,
                   COLORREF line) {
  HDC dc = ChartDC(chart);
  const int32_t d = AppliedDepth(chart);
  SolidPenBrush colours(dc, 0, line, fill);
  // The depth moves the second edge right and up: with d = 8, (10, 50) goes to (18, 42). Since d
  // lies between 0 and kMaxDepth, negating it cannot overflow.
  const POINT points[4] = {{x1, y1},
                           {SaturatedSum(x1, d), SaturatedSum(y1, -d)},
                           {SaturatedSum(x2, d), SaturatedSum(y2, -d)},
                           {x2, y2}};
  Polygon(dc, points, 4);
}

COLORREF LightenColor(COLORREF colour) {
  return RGB(Lighten(GetRValue(colour)), Lighten(GetGValue(colour)), Lighten(GetBValue(colour)));
}

COLORREF DarkenColor(COLORREF colour) {
  return RGB(Darken(GetRValue(colour)), Darken(GetGValue(colour)), Darken(GetBValue(colour)));
}

int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t{a} * b;
  // Widened before the sign change, because -INT32_MIN does not fit in 32 bits.
  const int64_t divisor = c < 0 ? -int64_t{c} : int64_t{c};
  // The half of the divisor goes away from zero, with the sign of the
  // product; the quotient then truncates toward zero.
  const int64_t magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  // With 7, 3 and 2 the magnitude is (21 + 1) / 2 = 11, and with -7 the result is -11.
  const int64_t result = (product < 0) != (c < 0) ? -magnitude : magnitude;
  // -1 can also be a true quotient, as for -2 * 1 / 2, so a caller cannot tell failure from the
  // result alone.
  if (result < INT32_MIN || result > INT32_MAX) return -1;
  return static_cast<int32_t>(result);
}

void DrawLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const POINT points[2] = {{x1, y1}, {x2, y2}};
  Polyline(dc, points, 2);
}

void GradientFillRect(CXChart& chart, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      COLORREF top_colour, COLORREF bottom_colour) {
  // An empty or inverted rectangle draws nothing; this also keeps a zero height away from the
  // division in GradientBands.
  if (left >= right || top >= bottom) return;
  HDC dc = ChartDC(chart);
  const CXChartEnvironment* environment = chart.GetEnvironment();
  const GradientFillProc fill = environment != nullptr ? environment->GetGradientFill() : nullptr;
  if (fill == nullptr) {
    GradientBands(chart, left, top, right, bottom, top_colour, bottom_colour);
    return;
  }
  TRIVERTEX vertices[2] = {
      {left, top, Channel16(GetRValue(top_colour)), Channel16(GetGValue(top_colour)),
       Channel16(GetBValue(top_colour)), 0},
      {right, bottom, Channel16(GetRValue(bottom_colour)), Channel16(GetGValue(bottom_colour)),
       Channel16(GetBValue(bottom_colour)), 0},
  };
  // Vertex 0 is the upper left corner and vertex 1 the lower right.
  GRADIENT_RECT mesh{0, 1};
  fill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace chart
