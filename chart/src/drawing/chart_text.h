// The chart's fonts and texts: selecting one of the four font records,
// measuring texts and drawing them against an anchor, horizontal or turned
// to read upward. Every text box drawn joins the chart's extent rectangle.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "platform/gdi.h"

class CXChart;

namespace chart {

// The font records of a parameter block.
enum ChartFontIndex : int32_t { kFontTitle = 0, kFontAxisTitle = 1, kFontLegend = 2, kFontLabel = 3 };

// Alignment flags of a text against its anchor (the format bits of
// DrawTextW): horizontal 0 left, 1 centred, 2 right; vertical 0 top, 4
// centred, 8 bottom.
enum : int32_t {
  kTextLeft = 0,
  kTextCentre = 1,
  kTextRight = 2,
  kTextTop = 0,
  kTextMiddle = 4,
  kTextBottom = 8,
};

// Creates the font of record index and selects it into dc; with the colour
// flag also sets the record's text colour. The end puts both back and
// deletes the font.
class CXFontSelector {
 public:
  CXFontSelector(CXChart& chart, HDC dc, int32_t font_index, bool colour);
  ~CXFontSelector();
  CXFontSelector(const CXFontSelector&) = delete;
  CXFontSelector& operator=(const CXFontSelector&) = delete;

 private:
  HDC m_dc;
  HFONT m_font = nullptr;
  HGDIOBJ m_previousFont = nullptr;
  COLORREF m_previousColour = CLR_INVALID;
  bool m_colourSet = false;
};

// The text's width and height in the chart's context (a text holding CR LF
// through DrawTextW's calculation), falling back to a screen context.
SIZE MeasureText(CXChart& chart, const WCHAR* text);
// Draws text against the anchor with the flags; horizontal 0 turns it to
// read upward (fit limits its width to half the plot height); clip clips
// it to the anchor. size answers the text's measure. Answers the text
// height.
int32_t DrawChartText(CXChart& chart, const WCHAR* text, const ChartRect& anchor, bool fit,
                      int32_t flags, bool horizontal, bool clip, SIZE* size);
// DrawChartText against the point (x, y).
void DrawChartTextAt(CXChart& chart, const WCHAR* text, int32_t x, int32_t y, bool fit,
                     int32_t flags, bool horizontal, bool clip);

}  // namespace chart
