#include "text/xml_name.h"

int IsXMLNameChar(WCHAR c, int first) {
  if (c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return 1;
  if (c > 0xBF) return (c != 0xD7 && c != 0xF7) ? 1 : 0;
  if (!first && (c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))) return 1;
  return 0;
}

const WCHAR* SanitizeXMLName(const WCHAR* name, CXWString& output) {
  if (name != nullptr) {
    for (int i = 0; name[i] != 0; ++i) {
      output.AppendChar(IsXMLNameChar(name[i], i == 0) ? name[i] : u'_');
    }
  }
  const WCHAR* text = output.GetText();
  return text != nullptr ? text : u"";
}
