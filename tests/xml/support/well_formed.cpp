/*
 * Feeds a whole text to expat as one final chunk and reports whether it parsed. The entry points
 * differ in the encoding name they pass, which overrides any the document declares unless null.
 */
#include "well_formed.h"

#include <expat.h>

#include <string>
#include <vector>

namespace {

bool Parse(const char* encoding, const char* bytes, size_t size, std::string* message) {
  XML_Parser parser = XML_ParserCreate(encoding);
  if (parser == nullptr) return false;
  const bool ok = XML_Parse(parser, bytes, static_cast<int>(size), 1) == XML_STATUS_OK;
  // The error code and line are read from the parser, so this must come before it is freed.
  if (!ok && message != nullptr) {
    *message = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
               std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return ok;
}

}  // namespace

bool IsWellFormedXML(const std::u16string& text, std::string* message) {
  std::vector<char> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Low byte first, matching UTF-16LE on any machine: U+20AC becomes AC 20.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return Parse("UTF-16LE", bytes.data(), bytes.size(), message);
}

bool IsWellFormedXML(const std::string& utf8, std::string* message) {
  return Parse("UTF-8", utf8.data(), utf8.size(), message);
}

bool IsWellFormedXMLBytes(const std::string& bytes, std::string* message) {
  return Parse(nullptr, bytes.data(), bytes.size(), message);
}
