#include "host/host_conversion.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "host_strings.h"
#include "platform/core.h"

namespace host {
namespace {

enum : int32_t { kInteger = 8, kReal = 12, kWideText = 18, kStringHandle = 19 };
constexpr int32_t kDone = 0;
constexpr int32_t kImpossible = 105;

bool Known(int32_t code) {
  return code == kInteger || code == kReal || code == kWideText || code == kStringHandle;
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string FormatReal(double d) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
  return Ascii(std::string(buffer, r.ptr));
}

// The text trimmed of spaces as ASCII; false when it holds anything else.
bool AsciiNumberText(const std::u16string& text, std::string& out) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  if (b == e) return false;
  out.clear();
  for (size_t i = b; i < e; ++i) {
    if (text[i] > 0x7F) return false;
    out.push_back(static_cast<char>(text[i]));
  }
  if (out[0] == '+') out.erase(0, 1);
  return !out.empty();
}

bool ParseInteger(const std::u16string& text, int32_t& value) {
  std::string s;
  if (!AsciiNumberText(text, s)) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseReal(const std::u16string& text, double& value) {
  std::string s;
  if (!AsciiNumberText(text, s)) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

WCHAR* AllocWide(const std::u16string& text) {
  auto* copy = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(WCHAR)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size() * sizeof(WCHAR));
  copy[text.size()] = 0;
  return copy;
}

std::u16string WideOf(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

void StorePointer(void* buffer, void* p) { std::memcpy(buffer, &p, sizeof p); }
void* LoadPointer(const void* buffer) {
  void* p;
  std::memcpy(&p, buffer, sizeof p);
  return p;
}

}  // namespace

int32_t HostConvert(void* payload, int32_t from_code, void* buffer, int32_t to_code) {
  if (payload == nullptr || buffer == nullptr || !Known(from_code) || !Known(to_code))
    return kImpossible;
  std::memset(buffer, 0, 20);
  // Read the source as a number or a text.
  bool is_text = false;
  int32_t integer = 0;
  double real = 0;
  std::u16string text;
  switch (from_code) {
    case kInteger: std::memcpy(&integer, payload, sizeof integer); real = integer; break;
    case kReal: std::memcpy(&real, payload, sizeof real); break;
    case kWideText: text = WideOf(static_cast<const WCHAR*>(LoadPointer(payload))); is_text = true; break;
    case kStringHandle: text = ReadStringHandle(LoadPointer(payload)); is_text = true; break;
  }
  switch (to_code) {
    case kInteger: {
      int32_t out = 0;
      if (is_text) {
        if (!ParseInteger(text, out)) return kImpossible;
      } else if (from_code == kReal) {
        if (!std::isfinite(real) || real <= -2147483649.0 || real >= 2147483648.0) return kImpossible;
        out = static_cast<int32_t>(real);
      } else {
        out = integer;
      }
      std::memcpy(buffer, &out, sizeof out);
      return kDone;
    }
    case kReal: {
      double out = real;
      if (is_text && !ParseReal(text, out)) return kImpossible;
      std::memcpy(buffer, &out, sizeof out);
      return kDone;
    }
    case kWideText:
    case kStringHandle: {
      if (!is_text) text = from_code == kInteger ? Ascii(std::to_string(integer)) : FormatReal(real);
      if (to_code == kWideText) {
        WCHAR* copy = AllocWide(text);
        if (copy == nullptr) return 100;
        StorePointer(buffer, copy);
      } else {
        void* handle = MakeStringHandle(text);
        if (handle == nullptr && !text.empty()) return 100;
        StorePointer(buffer, handle);
      }
      return kDone;
    }
  }
  return kImpossible;
}

int32_t HostConvertEx(void* payload, int32_t from_code, void* buffer, int32_t to_code,
                      int32_t mode) {
  return HostConvert(payload, from_code, buffer, to_code);
}

int32_t HostEndConversion(void* buffer, int32_t code) {
  if (buffer == nullptr) return 0;
  if (code == kWideText) {
    void* p = LoadPointer(buffer);
    if (p != nullptr) LocalFree(p);
  } else if (code == kStringHandle) {
    ReleaseStringHandle(LoadPointer(buffer));
  }
  std::memset(buffer, 0, 20);
  return 0;
}

}  // namespace host
