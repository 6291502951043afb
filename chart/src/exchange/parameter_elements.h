// The elements of the parameter document, in the order they are written.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace chart {

enum class ParameterKind : int32_t { kInteger, kBoolean, kText, kFont };

enum ParameterField : int32_t {
  kFieldType,
  kFieldTitle,
  kFieldTitlePosition,
  kFieldLegendPosition,
  kFieldSpacing,
  kFieldDepth,
  kFieldGradient,
  kFieldRightward,
  kFieldUpward,
  kFieldXAxisHorizontal,
  kFieldXGrid,
  kFieldYGrid,
  kFieldLabelFont,
  kFieldAxisFont,
  kFieldLegendFont,
  kFieldTitleFont,
  kFieldLabelColour,
  kFieldAxisColour,
  kFieldLegendColour,
  kFieldTitleColour,
  kFieldSmoothing,
  kParameterFieldCount,
};

struct ParameterElement {
  const WCHAR* name;
  ParameterKind kind;
  int32_t font;  // the font record of a font or colour element, else -1
};

// Indexed by ParameterField.
extern const ParameterElement kParameterElements[kParameterFieldCount];

// The order in which a loaded document is applied: the legend position after
// the axis flags.
extern const ParameterField kParameterApplyOrder[kParameterFieldCount];

// Root element name.
inline constexpr const WCHAR* kParameterRoot = u"Kalder_Graphe";

// The members of a font element in their order; the first four are the
// 32-bit members, the next eight bytes, the last the face name.
inline constexpr int kFontMemberCount = 13;
inline constexpr int kFontWordMembers = 4;
inline constexpr int kFontFaceMember = 12;
extern const WCHAR* const kFontMembers[kFontMemberCount];

}  // namespace chart

class CXChartParams;

namespace chart {

// The block's word that an integer or boolean element carries (a colour as
// its 32 bits); null for the title and the font elements.
int32_t* ParameterWord(CXChartParams& block, ParameterField field);

}  // namespace chart
