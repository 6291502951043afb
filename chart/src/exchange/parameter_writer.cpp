// SaveChartParameters: the applied block as a parameter document.
#include <iterator>

#include "chart/chart.h"
#include "exchange/parameter_document.h"
#include "exchange/parameter_elements.h"
#include "exchange/xml_document_holder.h"
#include "framework/allocation_failures.h"
#include "framework/wide_string.h"

namespace chart {

namespace {

// The encoding the text is declared in, and its constant for the dump.
constexpr const char* kDumpEncoding = "ISO-8859-1";
constexpr int kDumpEncodingConstant = 6;

// Appends one element holding text under parent; false when it could not be
// made.
bool AddText(const XMLNodeHandle& parent, const WCHAR* name, const WCHAR* text) {
  return static_cast<bool>(parent.AddTextChild(name, text));
}

bool AddInteger(const XMLNodeHandle& parent, const WCHAR* name, int32_t value) {
  return AddText(parent, name, CXWString(CXWString::kFormat, u"%d", value).GetText());
}

// A font element: an empty text, then the 13 members.
bool AddFont(const XMLNodeHandle& parent, const WCHAR* name, const ChartLogFont& font) {
  const XMLNodeHandle element = parent.AddTextChild(name, u"");
  if (!element) return false;
  const int32_t words[kFontWordMembers] = {font.lfHeight, font.lfWidth, font.lfEscapement,
                                           font.lfWeight};
  const BYTE bytes[kFontFaceMember - kFontWordMembers] = {
      font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
      font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  bool made = true;
  for (int i = 0; i < kFontWordMembers; ++i) made &= AddInteger(element, kFontMembers[i], words[i]);
  for (int i = kFontWordMembers; i < kFontFaceMember; ++i)
    made &= AddInteger(element, kFontMembers[i], bytes[i - kFontWordMembers]);
  // The face name is bounded by its record even when no terminator was kept.
  const CXWString face(font.lfFaceName, static_cast<int>(std::size(font.lfFaceName)));
  made &= AddText(element, kFontMembers[kFontFaceMember], face.GetText());
  return made;
}

bool AddElement(const XMLNodeHandle& root, CXChartParams& block, ParameterField field) {
  const ParameterElement& element = kParameterElements[field];
  switch (element.kind) {
    case ParameterKind::kText:
      return AddText(root, element.name, block.m_texts[kTextTitle].GetText());
    case ParameterKind::kFont:
      return AddFont(root, element.name, block.m_fonts[element.font].font);
    case ParameterKind::kInteger:
    case ParameterKind::kBoolean:
      return AddInteger(root, element.name, *ParameterWord(block, field));
  }
  return false;
}

}  // namespace

bool SaveChartParameters(CXChart& chart, IXHost* host, CXString& text, uint32_t& error) {
  text = CXString(u"");
  XMLDocumentHolder document(host);
  if (!document) {
    error = kErrorInternal;
    return false;
  }
  // With a document object, a step fails only when memory ran out (the
  // names are fixed and valid): noted, so that the call reports it rather
  // than an empty text.
  const auto out_of_memory = [] {
    NoteAllocationFailure();
    return false;
  };
  if (!document.NewDocumentLatin1()) return out_of_memory();
  const XMLNodeHandle created = document.CreateRootElement(kParameterRoot);
  if (!created) return out_of_memory();
  const XMLNodeHandle root = document.GetRootElement();
  if (!root) return out_of_memory();
  for (int field = 0; field < kParameterFieldCount; ++field) {
    // A document missing an element would load as something else: fail.
    if (!AddElement(root, chart.Applied(), static_cast<ParameterField>(field))) return out_of_memory();
  }
  CXString dumped;
  if (!document.DumpToString(&dumped, kDumpEncoding, kDumpEncodingConstant) || dumped.Data() == nullptr)
    return out_of_memory();
  text = dumped;
  return true;
}

}  // namespace chart
