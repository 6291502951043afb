// Handlers of XMLExtractString, XMLToText and TextToXML.
#include "functions/text_functions.h"

#include <string>

#include "framework/proxy.h"
#include "platform/text.h"
#include "text/entities.h"
#include "core/xml_errors.h"

namespace {

constexpr int32_t kIgnoreCase = 16;

std::u16string TextOf(const WCHAR* text) {
  return text != nullptr ? std::u16string(text) : std::u16string();
}

void Upper(std::u16string& text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

}  // namespace

namespace xml {

// The text between the n-th "<tag>" and the first "</tag>" after it. The
// patterns are plain text: attributes inside the start tag do not match and
// nested elements of the same name are not paired.
CXString ExtractString(CXProxy& proxy, const WCHAR* text, const WCHAR* tag, int32_t occurrence,
                       int32_t options) {
  CXString result;
  if (occurrence < 1) {
    proxy.RaiseError(xml::kErrorBadOccurrence);
    return result;
  }
  const std::u16string original = TextOf(text);
  std::u16string searched = original;
  std::u16string start = u"<" + TextOf(tag) + u">";
  std::u16string end = u"</" + TextOf(tag) + u">";
  if (options & kIgnoreCase) {
    // The system's upper-casing keeps every length, so positions found in
    // the copies are positions in the text itself.
    Upper(searched);
    Upper(start);
    Upper(end);
  }
  size_t found = std::u16string::npos;
  size_t from = 0;
  for (int32_t k = 0; k < occurrence; ++k) {
    found = searched.find(start, from);
    if (found == std::u16string::npos) return result;
    from = found + 1;
  }
  size_t first = found + start.size();
  size_t last = searched.find(end, found + 1);
  // An end pattern that overlaps the start pattern encloses nothing.
  if (last == std::u16string::npos || last < first) return result;
  if (last > first) result.Assign(original.data() + first, static_cast<int32_t>(last - first));
  return result;
}

CXString ToText(const WCHAR* text) {
  CXString result;
  DecodeEntities(text, &result);
  return result;
}

CXString TextToXML(const WCHAR* text) {
  CXString result;
  EncodeEntities(text, &result);
  return result;
}

}  // namespace xml
