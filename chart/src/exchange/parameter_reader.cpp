// LoadChartParameters: a parameter document into the requested block.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "chart/chart.h"
#include "exchange/parameter_document.h"
#include "exchange/parameter_elements.h"
#include "exchange/xml_document_holder.h"
#include "framework/allocation_failures.h"
#include "framework/wide_string.h"
#include "framework/wide_text.h"
#include "masks/number_text.h"

namespace chart {

namespace {

// The element named name among first and its later siblings, as host text:
// "" for an element without children, false when there is no such element
// or its first child holds no text.
bool ReadText(const XMLDocumentHolder& document, const XMLNodeHandle& first, const WCHAR* name,
              CXWString& text) {
  XMLNodeHandle child;
  {
    const XMLNodeHandle node = first.FindSibling(name);
    if (!node) return false;
    child = node.GetFirstChild();
  }
  if (!child) {
    text.Empty();
    return true;
  }
  return document.ContentOf(child, text);
}

// The integer an element holds, saturated to 32 bits.
bool ReadInteger(const XMLDocumentHolder& document, const XMLNodeHandle& first, const WCHAR* name, int32_t& value) {
  CXWString text;
  if (!ReadText(document, first, name, text)) return false;
  value = ParseIntegerText(text.GetText());
  return true;
}

// A font element: false (the record unchanged) when the element, its
// members or its face name are missing. Missing numeric members stay 0.
bool ReadFont(const XMLDocumentHolder& document, const XMLNodeHandle& first, const WCHAR* name,
              ChartLogFont& font) {
  std::memset(&font, 0, sizeof(font));
  XMLNodeHandle member;
  {
    const XMLNodeHandle node = first.FindSibling(name);
    if (!node) return false;
    member = node.GetFirstChild();
  }
  if (!member) return false;
  int32_t values[kFontFaceMember] = {};
  for (int i = 0; i < kFontFaceMember; ++i) ReadInteger(document, member, kFontMembers[i], values[i]);
  CXWString face;
  if (!ReadText(document, member, kFontMembers[kFontFaceMember], face)) return false;
  font.lfHeight = values[0];
  font.lfWidth = values[1];
  font.lfEscapement = values[2];
  font.lfWeight = values[3];
  BYTE* bytes[kFontFaceMember - kFontWordMembers] = {
      &font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
      &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (int i = kFontWordMembers; i < kFontFaceMember; ++i)
    *bytes[i - kFontWordMembers] = static_cast<BYTE>(values[i]);
  const int kept = std::min<int>(face.GetLength(), static_cast<int>(std::size(font.lfFaceName)) - 1);
  std::memcpy(font.lfFaceName, face.GetText(), kept * sizeof(WCHAR));
  font.lfFaceName[kept] = 0;
  return true;
}

// What the document holds, read before anything is applied.
struct ReadParameters {
  bool read[kParameterFieldCount] = {};
  int32_t values[kParameterFieldCount] = {};
  CXWString title;
  ChartLogFont fonts[kParameterFieldCount];
};

void ReadAll(const XMLDocumentHolder& document, const XMLNodeHandle& first, ReadParameters& parameters) {
  for (int field = 0; field < kParameterFieldCount; ++field) {
    const ParameterElement& element = kParameterElements[field];
    bool& read = parameters.read[field];
    switch (element.kind) {
      case ParameterKind::kText:
        read = ReadText(document, first, element.name, parameters.title);
        break;
      case ParameterKind::kFont:
        read = ReadFont(document, first, element.name, parameters.fonts[field]);
        break;
      case ParameterKind::kInteger:
        read = ReadInteger(document, first, element.name, parameters.values[field]);
        break;
      case ParameterKind::kBoolean:
        read = ReadInteger(document, first, element.name, parameters.values[field]);
        parameters.values[field] = parameters.values[field] != 0 ? 1 : 0;
        break;
    }
  }
}

void Apply(CXChart& chart, ParameterField field, const ReadParameters& parameters) {
  const int32_t value = parameters.values[field];
  CXChartParams& requested = chart.Requested();
  switch (field) {
    case kFieldType: chart.SetType(value); return;
    case kFieldTitle: chart.SetTitle(parameters.title.GetText()); return;
    case kFieldTitlePosition: chart.SetTitlePosition(value); return;
    case kFieldLegendPosition: chart.SetLegendPosition(value); return;
    // The depth is a size: its magnitude, the most negative value saturated.
    case kFieldDepth: requested.m_style.depth = value == INT_MIN ? INT_MAX : (value < 0 ? -value : value); return;
    case kFieldLabelFont:
    case kFieldAxisFont:
    case kFieldLegendFont:
    case kFieldTitleFont:
      requested.m_fonts[kParameterElements[field].font].font = parameters.fonts[field];
      return;
    default: *ParameterWord(requested, field) = value; return;
  }
}

}  // namespace

bool LoadChartParameters(CXChart& chart, IXHost* host, const WCHAR* text, uint32_t& error) {
  XMLDocumentHolder document(host);
  if (!document) {
    error = kErrorInternal;
    return false;
  }
  if (text == nullptr) text = u"";
  if (!document.LoadText(text, static_cast<int>(WideLength(text)))) return false;
  ReadParameters parameters;
  {
    // A loaded document has a root: without its node object memory ran out,
    // noted so that the call reports it rather than a text that did not load.
    const XMLNodeHandle root = document.GetRootElement();
    if (!root) {
      NoteAllocationFailure();
      return false;
    }
    const XMLNodeHandle first = root.GetFirstChild();
    if (!first) return true;
    ReadAll(document, first, parameters);
  }
  for (ParameterField field : kParameterApplyOrder)
    if (parameters.read[field]) Apply(chart, field, parameters);
  return true;
}

}  // namespace chart
