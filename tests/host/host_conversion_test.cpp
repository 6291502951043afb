// The host's number-conversion entry points for codes 8, 12, 18 and 19.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/string.h"
#include "host/host.h"
#include "host/host_conversion.h"

namespace {

struct Source {
  int32_t code;
  int32_t integer = 0;
  double real = 0;
  std::u16string text;
};

// Converts and answers the status and the result written as a script would.
std::pair<int32_t, std::string> Convert(const Source& s, int32_t to) {
  alignas(8) unsigned char buffer[20];
  std::u16string text = s.text;
  const WCHAR* wide = text.c_str();
  CXString handle(text.c_str());
  const void* handle_data = handle.Data();
  const void* payload = nullptr;
  switch (s.code) {
    case 8: payload = &s.integer; break;
    case 12: payload = &s.real; break;
    case 18: payload = &wide; break;
    case 19: payload = &handle_data; break;
  }
  int32_t status = host::HostConvert(const_cast<void*>(payload), s.code, buffer, to);
  std::string out;
  if (status == 0) {
    host::HostValue v;
    void* p;
    std::memcpy(&p, buffer, sizeof p);
    switch (to) {
      case 8: { int32_t i; std::memcpy(&i, buffer, 4); v = host::HostValue::Integer(i); break; }
      case 12: { double d; std::memcpy(&d, buffer, 8); v = host::HostValue::Real(d); break; }
      case 18: v = host::HostValue::Text(static_cast<const WCHAR*>(p)); break;
      case 19: {
        CXString copy;
        copy.Share(static_cast<const WCHAR*>(p), -1);
        v = host::HostValue::Text(copy.Data() ? std::u16string(copy.Data()) : u"");
        break;
      }
    }
    out = host::FormatHostValue(v);
    host::HostEndConversion(buffer, to);
  }
  return {status, out};
}

TEST(HostConversion, BetweenIntegersRealsAndTexts) {
  host::Host h;  // the host's string heap for code 19
  struct Case {
    Source from;
    int32_t to;
    int32_t status;
    const char* result;
  } cases[] = {
      {{8, 42, 0, u""}, 12, 0, "42.0"},
      {{8, -7, 0, u""}, 18, 0, "\"-7\""},
      {{8, 5, 0, u""}, 19, 0, "\"5\""},
      {{12, 0, 2.75, u""}, 8, 0, "2"},
      {{12, 0, -2.75, u""}, 8, 0, "-2"},
      {{12, 0, 3e10, u""}, 8, 105, ""},
      {{12, 0, 0.1, u""}, 18, 0, "\"0.1\""},
      {{18, 0, 0, u" 12 "}, 8, 0, "12"},
      {{18, 0, 0, u"1,5"}, 12, 105, ""},  // C locale only
      {{18, 0, 0, u"1.5"}, 12, 0, "1.5"},
      {{19, 0, 0, u"abc"}, 8, 105, ""},
      {{19, 0, 0, u"-3"}, 8, 0, "-3"},
      {{19, 0, 0, u"Léa"}, 18, 0, "\"Léa\""},
      {{18, 0, 0, u"Léa"}, 19, 0, "\"Léa\""},
      {{8, 1, 0, u""}, 1, 105, ""},
      {{1, 1, 0, u""}, 8, 105, ""},
  };
  for (const Case& k : cases) {
    auto [status, result] = Convert(k.from, k.to);
    EXPECT_EQ(status, k.status) << k.from.code << " -> " << k.to;
    EXPECT_EQ(result, k.result) << k.from.code << " -> " << k.to;
  }
}

}  // namespace
