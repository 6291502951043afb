/*
 * Renders a host value as one line of readable text, with a distinct form for most kinds: texts
 * are quoted, controls start with @, and bytes show only their count.
 */
#include "host/host_value.h"

#include <charconv>

#include "host/host.h"

namespace host {

std::string FormatHostValue(const HostValue& value) {
  switch (value.kind) {
    case HostValue::Kind::kNone:
      return "";
    case HostValue::Kind::kNull:
      return "Null";
    case HostValue::Kind::kBoolean:
      return value.boolean ? "True" : "False";
    case HostValue::Kind::kInteger:
      return std::to_string(value.integer);
    case HostValue::Kind::kReal: {
      char buffer[64];
      auto r = std::to_chars(buffer, buffer + sizeof buffer, value.real);
      std::string s(buffer, r.ptr);
      // Keep a real recognisable as one.
      if (s.find_first_of(".eEni") == std::string::npos) s += ".0";
      return s;
    }
    case HostValue::Kind::kText: {
      std::string s = "\"";
      for (char c : UTF16ToUTF8(std::u16string(value.TextView()))) {
        // Quotes inside are doubled, so a"b prints as "a""b". Working on UTF-8 bytes is fine, as
        // no multibyte sequence contains a quote byte.
        if (c == '"') s += '"';
        s += c;
      }
      return s + "\"";
    }
    case HostValue::Kind::kBytes:
      return "<" + std::to_string(value.bytes.size()) + " bytes>";
    case HostValue::Kind::kControl:
      return "@" + UTF16ToUTF8(value.text);
    case HostValue::Kind::kObject:
      return "<object>";
  }
  return "";
}

}  // namespace host
