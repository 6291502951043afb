/*
 * Ties the elements of the parameter document to the fields of a parameter block. The element
 * table is indexed by ParameterField, so its rows must stay in the order of that enumeration;
 * ParameterWord relies on this when it looks up a field's font. The order of applying is a
 * separate table and can differ from the order of the rows.
 */
#include "exchange/parameter_elements.h"

#include "chart/chart_params.h"

namespace chart {

// The last column is the font slot for fonts and font colours, -1 elsewhere. The names are part of
// the document format, down to spellings such as "AxeXOrizontal": a changed name no longer matches
// the element in existing texts.
const ParameterElement kParameterElements[kParameterFieldCount] = {
    {u"Type", ParameterKind::kInteger, -1},
    {u"Titre", ParameterKind::kText, -1},
    {u"PositionTitre", ParameterKind::kInteger, -1},
    {u"PosLegende", ParameterKind::kInteger, -1},
    {u"Espacement", ParameterKind::kInteger, -1},
    {u"Profondeur", ParameterKind::kInteger, -1},
    {u"Degrade", ParameterKind::kBoolean, -1},
    {u"AxeHDroite", ParameterKind::kBoolean, -1},
    {u"AxeVHaut", ParameterKind::kBoolean, -1},
    {u"AxeXOrizontal", ParameterKind::kBoolean, -1},
    {u"QuadrillageX", ParameterKind::kBoolean, -1},
    {u"QuadrillageY", ParameterKind::kBoolean, -1},
    {u"PoliceLabel", ParameterKind::kFont, kFontLabels},
    {u"PoliceAxe", ParameterKind::kFont, kFontAxisTitle},
    {u"PoliceLegende", ParameterKind::kFont, kFontLegend},
    {u"PoliceTitre", ParameterKind::kFont, kFontTitle},
    {u"CouleurLabel", ParameterKind::kInteger, kFontLabels},
    {u"CouleureAxe", ParameterKind::kInteger, kFontAxisTitle},
    {u"CouleurLegende", ParameterKind::kInteger, kFontLegend},
    {u"CouleurTitre", ParameterKind::kInteger, kFontTitle},
    {u"Lissage", ParameterKind::kBoolean, -1},
};

// Each field must appear once. An entry left out would not stop the build: the tail of the array
// would be zero and repeat field 0. The legend position comes after the axis directions here,
// unlike in the element table.
const ParameterField kParameterApplyOrder[kParameterFieldCount] = {
    kFieldType,         kFieldTitle,         kFieldTitlePosition, kFieldSpacing,
    kFieldDepth,        kFieldGradient,      kFieldRightward,     kFieldUpward,
    kFieldXAxisHorizontal, kFieldLegendPosition, kFieldXGrid,     kFieldYGrid,
    kFieldLabelFont,    kFieldAxisFont,      kFieldLegendFont,    kFieldTitleFont,
    kFieldLabelColour,  kFieldAxisColour,    kFieldLegendColour,  kFieldTitleColour,
    kFieldSmoothing,
};

// These are LOGFONT member names; lfOrientation is not among them.
const WCHAR* const kFontMembers[kFontMemberCount] = {
    u"lfHeight",       u"lfWidth",         u"lfEscapement", u"lfWeight",
    u"lfItalic",       u"lfUnderline",     u"lfStrikeOut",  u"lfCharSet",
    u"lfOutPrecision", u"lfClipPrecision", u"lfQuality",    u"lfPitchAndFamily",
    u"lfFaceName",
};

}  // namespace chart

namespace chart {

// Returns a pointer into the block, so it lives no longer than the block, and a write through it
// bypasses the chart's setters. The title and the four fonts are not single words and give null,
// which a caller has to check.
int32_t* ParameterWord(CXChartParams& block, ParameterField field) {
  ChartStyleBlock& style = block.m_style;
  // Read before the switch, so field must be a valid index even for the default case. The value is
  // -1 for most fields and is used only by the colour cases, whose rows carry a slot.
  const int32_t font = kParameterElements[field].font;
  switch (field) {
    case kFieldType: return &style.type;
    case kFieldTitlePosition: return &style.titlePosition;
    case kFieldLegendPosition: return &style.legendPosition;
    case kFieldSpacing: return &style.columnSpacing;
    case kFieldDepth: return &style.depth;
    case kFieldGradient: return &style.gradient;
    case kFieldRightward: return &style.horizontalRightward;
    case kFieldUpward: return &style.verticalUpward;
    case kFieldXAxisHorizontal: return &style.xAxisHorizontal;
    case kFieldXGrid: return &block.m_axis.xGridLines;
    case kFieldYGrid: return &block.m_axis.yGridLines;
    case kFieldLabelColour:
    case kFieldAxisColour:
    case kFieldLegendColour:
    case kFieldTitleColour:
      // The colour's 32 bits are seen as a signed word: 0xFFFFFFFF reads as -1.
      return reinterpret_cast<int32_t*>(&block.m_fonts[font].colour);
    case kFieldSmoothing: return &style.smoothing;
    default: return nullptr;
  }
}

}  // namespace chart
