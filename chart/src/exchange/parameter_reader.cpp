// LoadChartParameters: a parameter document into the requested block.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#include "chart/chart.h"
#include "exchange/parameter_document.h"
#include "exchange/parameter_elements.h"
#include "exchange/xml_document_holder.h"
#include "framework/allocation_failures.h"
#include "framework/wide_string.h"
#include "framework/wide_text.h"
#include "masks/number_text.h"
#include "platform/core.h"

namespace chart {

namespace {

// A failed allocation leaves one of these as the thread's last error.
bool IsOutOfMemory(DWORD error) { return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY; }

// Reads through the document object and remembers whether a read ran out of
// memory. A node slot that cannot make its object answers null, as for an
// element that is not there, and a name it cannot compare is passed over;
// the XML component then leaves the thread's last error at out of memory.
// So each read starts with the last error cleared and looks at it after.
class ParameterReader {
 public:
  explicit ParameterReader(const XMLDocumentHolder& document) : m_document(document) {}

  bool HasFailed() const { return m_failed; }

  XMLNodeHandle FirstChild(const XMLNodeHandle& node) {
    return Checked([&] { return node.GetFirstChild(); });
  }

  // The element named name among first and its later siblings, as host
  // text: "" for an element without children, false when there is no such
  // element or its first child holds no text.
  bool ReadText(const XMLNodeHandle& first, const WCHAR* name, CXWString& text) {
    XMLNodeHandle child;
    {
      const XMLNodeHandle node = Checked([&] { return first.FindSibling(name); });
      if (!node) return false;
      child = FirstChild(node);
    }
    if (!child) {
      text.Empty();
      return true;
    }
    return Checked([&] { return m_document.ContentOf(child, text); });
  }

  // The integer an element holds, saturated to 32 bits.
  bool ReadInteger(const XMLNodeHandle& first, const WCHAR* name, int32_t& value) {
    CXWString text;
    if (!ReadText(first, name, text)) return false;
    value = ParseIntegerText(text.GetText());
    return true;
  }

  // A font element: false (the record unchanged) when the element, its
  // members or its face name are missing. Missing numeric members stay 0.
  bool ReadFont(const XMLNodeHandle& first, const WCHAR* name, ChartLogFont& font) {
    std::memset(&font, 0, sizeof(font));
    XMLNodeHandle member;
    {
      const XMLNodeHandle node = Checked([&] { return first.FindSibling(name); });
      if (!node) return false;
      member = FirstChild(node);
    }
    if (!member) return false;
    int32_t values[kFontFaceMember] = {};
    for (int i = 0; i < kFontFaceMember; ++i) ReadInteger(member, kFontMembers[i], values[i]);
    CXWString face;
    if (!ReadText(member, kFontMembers[kFontFaceMember], face)) return false;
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

 private:
  template <class Read>
  std::invoke_result_t<Read&> Checked(Read read) {
    SetLastError(ERROR_SUCCESS);
    auto answer = read();
    if (IsOutOfMemory(GetLastError())) m_failed = true;
    return answer;
  }

  const XMLDocumentHolder& m_document;
  bool m_failed = false;
};

// What the document holds, read before anything is applied.
struct ReadParameters {
  bool read[kParameterFieldCount] = {};
  int32_t values[kParameterFieldCount] = {};
  CXWString title;
  ChartLogFont fonts[kParameterFieldCount];
};

void ReadAll(ParameterReader& reader, const XMLNodeHandle& first, ReadParameters& parameters) {
  for (int field = 0; field < kParameterFieldCount; ++field) {
    const ParameterElement& element = kParameterElements[field];
    bool& read = parameters.read[field];
    switch (element.kind) {
      case ParameterKind::kText:
        read = reader.ReadText(first, element.name, parameters.title);
        break;
      case ParameterKind::kFont:
        read = reader.ReadFont(first, element.name, parameters.fonts[field]);
        break;
      case ParameterKind::kInteger:
        read = reader.ReadInteger(first, element.name, parameters.values[field]);
        break;
      case ParameterKind::kBoolean:
        read = reader.ReadInteger(first, element.name, parameters.values[field]);
        parameters.values[field] = parameters.values[field] != 0 ? 1 : 0;
        break;
    }
  }
}

// Stores one field read; nothing here allocates, so a text applies whole.
void Apply(CXChart& chart, ParameterField field, ReadParameters& parameters) {
  const int32_t value = parameters.values[field];
  CXChartParams& requested = chart.Requested();
  switch (field) {
    case kFieldType: chart.SetType(value); return;
    case kFieldTitle: chart.TakeTitle(std::move(parameters.title)); return;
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
  // Everything is read before anything is applied, and applied only when
  // nothing ran out of memory on the way: a read that did would look like an
  // element that is not there, and the call reports any failure it saw.
  AllocationFailureScope allocations;
  ReadParameters parameters;
  {
    XMLDocumentHolder document(host);
    if (!document) {
      error = kErrorInternal;
      return false;
    }
    if (text == nullptr) text = u"";
    SetLastError(ERROR_SUCCESS);
    if (!document.LoadText(text, static_cast<int>(WideLength(text)))) {
      // A text the parser ran short of memory on is no text that did not
      // parse: noted, so that the call reports it.
      if (IsOutOfMemory(GetLastError())) NoteAllocationFailure();
      return false;
    }
    ParameterReader reader(document);
    // A loaded document has a root: without its node object memory ran out.
    const XMLNodeHandle root = document.GetRootElement();
    if (!root) {
      NoteAllocationFailure();
      return false;
    }
    const XMLNodeHandle first = reader.FirstChild(root);
    if (first) ReadAll(reader, first, parameters);
    if (reader.HasFailed()) NoteAllocationFailure();
    if (allocations.HasFailed()) return false;
    if (!first) return true;
  }
  for (ParameterField field : kParameterApplyOrder)
    if (parameters.read[field]) Apply(chart, field, parameters);
  return true;
}

}  // namespace chart
