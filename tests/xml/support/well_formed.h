// A second XML parser's verdict on a text the component wrote.
#pragma once

#include <string>

// True when the text is a well-formed XML document for expat (UTF-16 text,
// or UTF-8 bytes); message, when given, receives expat's reason otherwise.
bool IsWellFormedXML(const std::u16string& text, std::string* message = nullptr);
bool IsWellFormedXML(const std::string& utf8, std::string* message = nullptr);
// The same for the bytes of a file, read in the encoding they declare.
bool IsWellFormedXMLBytes(const std::string& bytes, std::string* message = nullptr);
