// The printf engine behind _vsnwprintf, _vscwprintf and FormatMessageW's
// typed inserts, in the platform's convention: %s wide and %S 8-bit text
// (code page 1252), l is 32 bits, ll and I64 64 bits, I pointer-width, L with
// e f g is a double, exponents have at least three digits, %n is refused.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Where formatted units go: a fixed buffer (or none, to measure), or a
// growing string. Units past the limit are not kept; the count goes on,
// padding being counted without being produced, and the engine stops once
// the count passes the limit.
class WideSink {
 public:
  WideSink(char16_t* buffer, size_t capacity, uint64_t limit)
      : m_buffer(buffer), m_capacity(buffer ? capacity : 0), m_limit(limit) {}
  WideSink(std::u16string* text, uint64_t limit) : m_text(text), m_limit(limit) {}

  void Put(char16_t unit) { Write(&unit, 1); }
  void Write(const char16_t* units, size_t n);
  void Repeat(char16_t unit, uint64_t n);

  uint64_t count() const { return m_count; }
  bool over_limit() const { return m_count > m_limit; }
  // How many units are in the buffer (at most its capacity).
  size_t kept() const { return static_cast<size_t>(m_count < m_capacity ? m_count : m_capacity); }

 private:
  char16_t* m_buffer = nullptr;
  size_t m_capacity = 0;
  std::u16string* m_text = nullptr;
  uint64_t m_limit;
  uint64_t m_count = 0;
};

// The arguments a format consumes, in order.
class FormatArguments {
 public:
  virtual int Int() = 0;          // int and smaller, 32-bit long, characters
  virtual int64_t Int64() = 0;    // ll, I64
  virtual intptr_t Word() = 0;    // I (pointer-width integers)
  virtual double Double() = 0;
  virtual const void* Pointer() = 0;  // texts, %p, %n

 protected:
  ~FormatArguments() = default;
};

class VaListArguments final : public FormatArguments {
 public:
  explicit VaListArguments(va_list* args) : m_args(args) {}
  int Int() override { return va_arg(*m_args, int); }
  int64_t Int64() override { return va_arg(*m_args, long long); }
  intptr_t Word() override { return va_arg(*m_args, intptr_t); }
  double Double() override { return va_arg(*m_args, double); }
  const void* Pointer() override { return va_arg(*m_args, const void*); }

 private:
  va_list* m_args;
};

enum class FormatStatus { kDone, kOverLimit, kRefused };

// Formats the whole format text. kRefused for %n (its pointer is consumed,
// nothing is written through it); kOverLimit when the sink's limit was passed.
FormatStatus FormatWide(const char16_t* format, FormatArguments& args, WideSink& out);

}  // namespace platform
