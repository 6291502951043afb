/*
 * Scans the XML declaration by hand: after an optional byte-order mark it requires "<?xml" and a
 * space, then walks the name and value pairs until it meets the encoding. Malformed syntax met on
 * the way gives an empty string, and indexes are checked against size, so the text needs no
 * terminator.
 */
#include "dom/xml_declaration.h"

namespace xml {

namespace {

bool IsSpace(unsigned char c) { return c == 0x20 || c == 0x09 || c == 0x0D || c == 0x0A; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(unsigned char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string DeclaredEncoding(const unsigned char* text, size_t size) {
  size_t i = 0;
  if (size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) i = 3;
  // The space after "xml" keeps out other instructions, such as "<?xml-stylesheet".
  if (size - i < 6 || text[i] != '<' || text[i + 1] != '?' || text[i + 2] != 'x' ||
      text[i + 3] != 'm' || text[i + 4] != 'l' || !IsSpace(text[i + 5]))
    return {};
  i += 6;
  // Pseudo-attributes up to "?>": name, '=', quoted value.
  while (i < size) {
    while (i < size && IsSpace(text[i])) ++i;
    if (i >= size || text[i] == '?') return {};
    size_t name = i;
    while (i < size && IsNameChar(text[i])) ++i;
    std::string key(reinterpret_cast<const char*>(text + name), i - name);
    if (key.empty()) return {};
    while (i < size && IsSpace(text[i])) ++i;
    if (i >= size || text[i] != '=') return {};
    ++i;
    while (i < size && IsSpace(text[i])) ++i;
    if (i >= size || (text[i] != '"' && text[i] != '\'')) return {};
    unsigned char quote = text[i++];
    size_t value = i;
    while (i < size && text[i] != quote && text[i] != '?' && text[i] != '<') ++i;
    // A value cut short by '?' or '<' ends the scan, so an unclosed quote cannot run on into the
    // document.
    if (i >= size || text[i] != quote) return {};
    if (key == "encoding") {
      // "UTF-8" passes; "8859-1" starts with a digit and gives "".
      if (i == value || !IsLetter(text[value])) return {};
      for (size_t k = value; k < i; ++k)
        if (!IsNameChar(text[k])) return {};
      return std::string(reinterpret_cast<const char*>(text + value), i - value);
    }
    ++i;
  }
  return {};
}

}  // namespace xml
