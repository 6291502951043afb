// The chart's fixed binary records: the parameter sub-blocks and font records
// that leave the component through the chart handle, and the rectangles they
// hold. None of them holds an address, so their sizes and offsets are the
// same on every build; little-endian, fields in the order of the exchange.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"

// A rectangle in device pixels, y growing downward.
struct ChartRect {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
static_assert(sizeof(ChartRect) == 16);

// The platform's logical font description, as the font record carries it.
using ChartLogFont = LOGFONTW;
static_assert(sizeof(ChartLogFont) == 92);
static_assert(offsetof(ChartLogFont, lfWidth) == 4);
static_assert(offsetof(ChartLogFont, lfEscapement) == 8);
static_assert(offsetof(ChartLogFont, lfOrientation) == 12);
static_assert(offsetof(ChartLogFont, lfWeight) == 16);
static_assert(offsetof(ChartLogFont, lfItalic) == 20);
static_assert(offsetof(ChartLogFont, lfUnderline) == 21);
static_assert(offsetof(ChartLogFont, lfStrikeOut) == 22);
static_assert(offsetof(ChartLogFont, lfCharSet) == 23);
static_assert(offsetof(ChartLogFont, lfPitchAndFamily) == 27);
static_assert(offsetof(ChartLogFont, lfFaceName) == 28);

// One of the chart's four fonts (title, axis title, legend, labels).
struct ChartFontRecord {
  uint32_t size;       // 100
  ChartLogFont font;
  COLORREF colour;     // text colour
};
static_assert(sizeof(ChartFontRecord) == 100);
static_assert(offsetof(ChartFontRecord, font) == 4);
static_assert(offsetof(ChartFontRecord, colour) == 96);

// Graduation and bounds of the two axes. X is the category (or scatter X)
// axis, Y the value axis. The padding words keep the doubles on 8-byte
// boundaries.
struct ChartAxisBlock {
  uint32_t size;            // 96
  int32_t xStepAutomatic;
  double xStep;
  int32_t yStepAutomatic;
  int32_t padding20;
  double yStep;
  int32_t xMinimumGiven;
  int32_t padding36;
  double xMinimum;
  int32_t xMaximumGiven;
  int32_t padding52;
  double xMaximum;
  int32_t yBoundsGiven;
  int32_t padding68;
  double yMinimum;
  double yMaximum;
  int32_t xGridLines;
  int32_t yGridLines;
};
static_assert(sizeof(ChartAxisBlock) == 96);
static_assert(offsetof(ChartAxisBlock, xStepAutomatic) == 4);
static_assert(offsetof(ChartAxisBlock, xStep) == 8);
static_assert(offsetof(ChartAxisBlock, yStepAutomatic) == 16);
static_assert(offsetof(ChartAxisBlock, yStep) == 24);
static_assert(offsetof(ChartAxisBlock, xMinimumGiven) == 32);
static_assert(offsetof(ChartAxisBlock, xMinimum) == 40);
static_assert(offsetof(ChartAxisBlock, xMaximumGiven) == 48);
static_assert(offsetof(ChartAxisBlock, xMaximum) == 56);
static_assert(offsetof(ChartAxisBlock, yBoundsGiven) == 64);
static_assert(offsetof(ChartAxisBlock, yMinimum) == 72);
static_assert(offsetof(ChartAxisBlock, yMaximum) == 80);
static_assert(offsetof(ChartAxisBlock, xGridLines) == 88);
static_assert(offsetof(ChartAxisBlock, yGridLines) == 92);

// Number of colours of the style block, indexed from the axis colour (0) to
// the bullish candlestick colour (7).
constexpr int kChartColourCount = 8;

// Type, positions, orientation, style words and colours of a chart.
struct ChartStyleBlock {
  uint32_t size;               // 112
  int32_t type;                // chart type 0 .. 22
  int32_t titlePosition;       // 0 none, 3 top, 4 bottom
  int32_t legendPosition;      // 0 none, 1 right, 2 left, 3 top, 4 bottom
  int32_t depth;               // relief in pixels
  int32_t gradient;
  int32_t xAxisHorizontal;
  int32_t horizontalRightward;
  int32_t verticalUpward;
  int32_t word36;              // kept and exchanged, not read
  int32_t word40;              // kept and exchanged, not read
  int32_t logarithmic;
  int32_t columnSpacing;
  int32_t scatterPointSize;
  int32_t scatterLinkPoints;
  int32_t smoothing;
  double pieStartAngle;        // radians
  COLORREF colours[kChartColourCount];
  int32_t word104;             // kept and exchanged, not read
  int32_t persistence;         // read persisted parameters before drawing
};
static_assert(sizeof(ChartStyleBlock) == 112);
static_assert(offsetof(ChartStyleBlock, type) == 4);
static_assert(offsetof(ChartStyleBlock, titlePosition) == 8);
static_assert(offsetof(ChartStyleBlock, legendPosition) == 12);
static_assert(offsetof(ChartStyleBlock, depth) == 16);
static_assert(offsetof(ChartStyleBlock, gradient) == 20);
static_assert(offsetof(ChartStyleBlock, xAxisHorizontal) == 24);
static_assert(offsetof(ChartStyleBlock, horizontalRightward) == 28);
static_assert(offsetof(ChartStyleBlock, verticalUpward) == 32);
static_assert(offsetof(ChartStyleBlock, word36) == 36);
static_assert(offsetof(ChartStyleBlock, word40) == 40);
static_assert(offsetof(ChartStyleBlock, logarithmic) == 44);
static_assert(offsetof(ChartStyleBlock, columnSpacing) == 48);
static_assert(offsetof(ChartStyleBlock, scatterPointSize) == 52);
static_assert(offsetof(ChartStyleBlock, scatterLinkPoints) == 56);
static_assert(offsetof(ChartStyleBlock, smoothing) == 60);
static_assert(offsetof(ChartStyleBlock, pieStartAngle) == 64);
static_assert(offsetof(ChartStyleBlock, colours) == 72);
static_assert(offsetof(ChartStyleBlock, word104) == 104);
static_assert(offsetof(ChartStyleBlock, persistence) == 108);

// The 3D settings: stored, copied and exchanged; no drawing reads them.
struct Chart3DBlock {
  uint32_t size;               // 72
  int32_t word4;
  int32_t word8;
  int32_t word12;
  double double16;
  double double24;
  int32_t word32;
  BYTE byte36;
  BYTE bytes37[3];
  float float40;
  float float44;
  int32_t word48;
  int32_t word52;
  COLORREF colours[3];         // offsets 56, 60, 64
  int32_t word68;
};
static_assert(sizeof(Chart3DBlock) == 72);
static_assert(offsetof(Chart3DBlock, word4) == 4);
static_assert(offsetof(Chart3DBlock, word8) == 8);
static_assert(offsetof(Chart3DBlock, word12) == 12);
static_assert(offsetof(Chart3DBlock, double16) == 16);
static_assert(offsetof(Chart3DBlock, double24) == 24);
static_assert(offsetof(Chart3DBlock, word32) == 32);
static_assert(offsetof(Chart3DBlock, byte36) == 36);
static_assert(offsetof(Chart3DBlock, float40) == 40);
static_assert(offsetof(Chart3DBlock, float44) == 44);
static_assert(offsetof(Chart3DBlock, colours) == 56);
static_assert(offsetof(Chart3DBlock, word68) == 68);

// The six hit zones of a drawn chart: 0 title, 1 horizontal-axis title,
// 2 vertical-axis title, 3 horizontal axis, 4 vertical axis, 5 legend.
constexpr int kChartHitZoneCount = 6;
struct ChartHitZones {
  ChartRect zones[kChartHitZoneCount];
};
static_assert(sizeof(ChartHitZones) == 96);
