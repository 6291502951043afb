#include "text/xml_name.h"

#include <string>
#include <string_view>

#include "text/xml_chars.h"

bool IsXMLNameChar(WCHAR c, bool first) {
  if (c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c > 0xBF) return (c != 0xD7 && c != 0xF7);
  if (!first && (c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))) return true;
  return false;
}

// The output is sized to the name's length in one allocation: appending
// unit by unit would go on after a failed step and lose the start of the
// name.
const WCHAR* SanitizeXMLName(const WCHAR* name, CXWString& output) {
  const int length = name != nullptr ? static_cast<int>(std::char_traits<char16_t>::length(name)) : 0;
  WCHAR* buffer = output.AllocBuffer(length);
  if (buffer == nullptr) return nullptr;
  for (int i = 0; i < length; ++i) buffer[i] = IsXMLNameChar(name[i], i == 0) ? name[i] : u'_';
  buffer[length] = 0;
  return buffer;
}

const WCHAR* SanitizeTemplateName(const WCHAR* name, CXWString& output) {
  if (name != nullptr) {
    for (int i = 0; name[i] != 0;) {
      int units = XMLCharUnits(name, i);
      if (units == 2) {
        output.AppendChar(name[i]);
        output.AppendChar(name[i + 1]);
        i += 2;
        continue;
      }
      bool kept = units == 1 && (name[i] == u'/' || IsXMLNameChar(name[i], i == 0));
      output.AppendChar(kept ? name[i] : u'_');
      ++i;
    }
  }
  const WCHAR* text = output.GetText();
  return text != nullptr ? text : u"";
}

// The name passes when it is not empty, holds none of the characters below,
// and equals its sanitised form once each colon is read as '_': every
// character is a colon or may stand at its place in a name.
bool CheckXMLName(const WCHAR* name) {
  if (name == nullptr || name[0] == 0) return false;
  static const char16_t kRefused[] = u" \t\r\n<>&'\\\"";
  std::u16string colons(name);
  for (char16_t& c : colons) {
    if (std::u16string_view(kRefused).find(c) != std::u16string_view::npos) return false;
    if (c == u':') c = u'_';
  }
  CXWString sanitised;
  const WCHAR* checked = SanitizeXMLName(name, sanitised);
  return checked != nullptr && colons == checked;
}
