/*
 * Classifies UTF-16 units by range, stepping over a surrogate pair as one character.
 */
#include "text/xml_chars.h"

int XMLCharUnits(const WCHAR* text, int i) {
  WCHAR c = text[i];
  if (c < 0x20) return (c == u'\t' || c == u'\n' || c == u'\r') ? 1 : 0;
  if (c >= 0xD800 && c <= 0xDBFF) {
    // In a terminated text this read stays in bounds: after a final high half it finds the zero,
    // which is no low half.
    WCHAR next = text[i + 1];
    return (next >= 0xDC00 && next <= 0xDFFF) ? 2 : 0;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return 0;  // a low half with no high half before it
  return (c == 0xFFFE || c == 0xFFFF) ? 0 : 1;
}

bool IsXMLText(const WCHAR* text) {
  if (text == nullptr) return true;
  for (int i = 0; text[i] != 0;) {
    int units = XMLCharUnits(text, i);
    if (units == 0) return false;
    i += units;
  }
  return true;
}
