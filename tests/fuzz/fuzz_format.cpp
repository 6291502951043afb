// The wide printf family and FormatMessageW with fuzzed patterns. Every
// argument is one the pattern may read as any type: texts are read through
// pointers to a terminated text, numbers get the pointers' bits (reals
// first get the eight passed in registers, so that two calls read the same
// ones). The pattern
// never reads more arguments than are passed: a '*' becomes '9' (a width
// read from an argument would be an address here), printf patterns stop
// before their 40th '%', and messages get an argument for each of their 99
// inserts.
// Input: mode byte, size word, flags byte, then the pattern (see
// TextFromBytes).
#include <cstdarg>
#include <memory>

#include "fuzz_support.h"
#include "platform/core.h"
#include "platform/text.h"

using namespace fuzz;

namespace {

const WCHAR kText[] = u"t\u00e9xt";
constexpr int kArguments = 100;

int Print(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return n;
}

int Count(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}

DWORD FormatFromList(DWORD flags, const WCHAR* pattern, WCHAR* buffer, DWORD size, ...) {
  va_list args;
  va_start(args, size);
  DWORD n = FormatMessageW(flags, pattern, 0, 0, buffer, size, &args);
  va_end(args);
  return n;
}

#define TEN_TEXTS kText, kText, kText, kText, kText, kText, kText, kText, kText, kText
#define ARGUMENTS \
  TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, TEN_TEXTS, \
      TEN_TEXTS, TEN_TEXTS, 1.5, 2.5, -0.0, 1e300, 3.25, 1e-300, 42.0, 0.1
constexpr int kPrintPercents = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  uint8_t mode = input.Byte();
  DWORD buffer_size = input.Word() % 600;
  uint8_t flag_bits = input.Byte();
  std::u16string pattern = TextFromBytes(input.Rest());
  for (char16_t& c : pattern)
    if (c == u'*') c = u'9';
  if (mode % 4 == 0) {
    int percents = 0;
    for (size_t i = 0; i < pattern.size(); ++i)
      if (pattern[i] == u'%' && ++percents == kPrintPercents) pattern.resize(i);
  }
  std::unique_ptr<WCHAR[]> buffer(new WCHAR[buffer_size + 1]);
  switch (mode % 4) {
    case 0: {
      int n = Print(buffer.get(), buffer_size, pattern.c_str(), ARGUMENTS);
      if (n > static_cast<int>(buffer_size)) __builtin_trap();
      int counted = Count(pattern.c_str(), ARGUMENTS);
      if (n >= 0 && counted != n) __builtin_trap();
      break;
    }
    case 1:
    case 2: {
      DWORD flags = FORMAT_MESSAGE_FROM_STRING | (flag_bits & 0xFF & FORMAT_MESSAGE_MAX_WIDTH_MASK);
      if (mode & 0x10) flags |= FORMAT_MESSAGE_IGNORE_INSERTS;
      if (mode % 4 == 2) {
        // Every element a text's address.
        DWORD_PTR array[kArguments];
        for (DWORD_PTR& element : array) element = reinterpret_cast<DWORD_PTR>(kText);
        flags |= FORMAT_MESSAGE_ARGUMENT_ARRAY;
        DWORD n = FormatMessageW(flags, pattern.c_str(), 0, 0, buffer.get(), buffer_size,
                                 reinterpret_cast<va_list*>(array));
        if (n >= buffer_size && n != 0) __builtin_trap();
      } else {
        DWORD n = FormatFromList(flags, pattern.c_str(), buffer.get(), buffer_size, ARGUMENTS);
        if (n >= buffer_size && n != 0) __builtin_trap();
      }
      break;
    }
    case 3: {
      DWORD flags = FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                    (flag_bits & FORMAT_MESSAGE_MAX_WIDTH_MASK);
      WCHAR* allocated = nullptr;
      FormatFromList(flags, pattern.c_str(), reinterpret_cast<WCHAR*>(&allocated), buffer_size,
                     ARGUMENTS);
      if (allocated != nullptr) LocalFree(allocated);
      break;
    }
  }
  return 0;
}
