#include "masks/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "framework/allocation_failures.h"

namespace chart {
namespace {

bool IsSpace(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// A decimal text that from_chars finds out of range: too large, or so small
// that it reads as 0, which is a finite number. The C runtime tells the two
// apart (0 against an infinity), read in the C locale.
double ReadOutOfRange(const char* ascii) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return HUGE_VAL;
  return strtod_l(ascii, nullptr, c_locale);
}

// The ASCII copy of a number's text, zero-terminated: on the stack for any
// usual length (series sources give thousands of numbers at a time), on the
// heap past it. A copy that ran out of memory is not whole (noted).
class AsciiCopy {
 public:
  AsciiCopy() { m_onStack[0] = 0; }
  AsciiCopy(const AsciiCopy&) = delete;
  AsciiCopy& operator=(const AsciiCopy&) = delete;

  void Add(char c) {
    if (m_size + 1 == m_capacity && !Grow()) {
      m_whole = false;
      return;
    }
    m_data[m_size++] = c;
    m_data[m_size] = 0;
  }
  const char* Data() const { return m_data; }
  size_t Size() const { return m_size; }
  bool IsWhole() const { return m_whole; }

 private:
  static constexpr size_t kOnStack = 64;

  bool Grow() {
    const size_t capacity = m_capacity * 2;
    char* grown = NotedIfNull(new (std::nothrow) char[capacity]);
    if (grown == nullptr) return false;
    std::memcpy(grown, m_data, m_size + 1);
    m_onHeap.reset(grown);
    m_data = grown;
    m_capacity = capacity;
    return true;
  }

  char m_onStack[kOnStack];
  std::unique_ptr<char[]> m_onHeap;
  char* m_data = m_onStack;
  size_t m_capacity = kOnStack;
  size_t m_size = 0;
  bool m_whole = true;
};

}  // namespace

bool ParseNumberText(const WCHAR* text, double* value) {
  if (text == nullptr) return false;
  const WCHAR* p = text;
  while (IsSpace(*p)) ++p;
  // The accepted syntax is checked here and copied as ASCII for the
  // conversion, which then reads in the C locale whatever the process says.
  AsciiCopy ascii;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = (*p++ == u'-');
  int digits = 0;
  while (IsDigit(*p)) { ascii.Add(static_cast<char>(*p++)); ++digits; }
  if (*p == u'.') {
    ascii.Add('.');
    ++p;
    while (IsDigit(*p)) { ascii.Add(static_cast<char>(*p++)); ++digits; }
  }
  if (digits == 0) return false;
  if (*p == u'e' || *p == u'E') {
    ascii.Add('e');
    ++p;
    if (*p == u'+' || *p == u'-') ascii.Add(static_cast<char>(*p++));
    if (!IsDigit(*p)) return false;
    while (IsDigit(*p)) ascii.Add(static_cast<char>(*p++));
  }
  if (*p != 0 || !ascii.IsWhole()) return false;
  double result = 0;
  const auto [end, status] = std::from_chars(ascii.Data(), ascii.Data() + ascii.Size(), result);
  if (status == std::errc::result_out_of_range) {
    result = ReadOutOfRange(ascii.Data());
  } else if (status != std::errc() || end != ascii.Data() + ascii.Size()) {
    return false;
  }
  if (!std::isfinite(result)) return false;
  *value = negative ? -result : result;
  return true;
}

int32_t ParseIntegerText(const WCHAR* text) {
  if (text == nullptr) return 0;
  const WCHAR* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = (*p++ == u'-');
  int64_t value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - u'0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace chart
