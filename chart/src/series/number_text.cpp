#include "series/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace chart {
namespace {

bool IsSpace(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool ParseNumberText(const WCHAR* text, double* value) {
  if (text == nullptr) return false;
  const WCHAR* p = text;
  while (IsSpace(*p)) ++p;
  // The accepted syntax is checked here and copied as ASCII for the
  // conversion, which then reads in the C locale whatever the process says.
  std::string ascii;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = (*p++ == u'-');
  int digits = 0;
  while (IsDigit(*p)) { ascii.push_back(static_cast<char>(*p++)); ++digits; }
  if (*p == u'.') {
    ascii.push_back('.');
    ++p;
    while (IsDigit(*p)) { ascii.push_back(static_cast<char>(*p++)); ++digits; }
  }
  if (digits == 0) return false;
  if (*p == u'e' || *p == u'E') {
    ascii.push_back('e');
    ++p;
    if (*p == u'+' || *p == u'-') ascii.push_back(static_cast<char>(*p++));
    if (!IsDigit(*p)) return false;
    while (IsDigit(*p)) ascii.push_back(static_cast<char>(*p++));
  }
  if (*p != 0) return false;
  double result = 0;
  const auto [end, status] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
  if (status != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(result)) {
    return false;
  }
  *value = negative ? -result : result;
  return true;
}

}  // namespace chart
