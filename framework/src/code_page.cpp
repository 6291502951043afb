/*
 * Maps charset numbers to code pages and converts texts between 8-bit and UTF-16 through the
 * platform. Each conversion runs twice, first to measure and then to fill a buffer obtained from
 * malloc, which the caller must release with free. On failure the answer is 0, the output pointer
 * is null and the count is 0. The host variants take the code page from the host's current charset
 * and drop the count.
 */
#include "framework/code_page.h"

#include <cstdint>
#include <cstdlib>

#include "framework/host_locale.h"
#include "platform/text.h"

UINT CharsetToCodePage(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 1252;
    // Not a charset but the UTF-8 code page number itself, passed through unchanged.
    case 65001: return 65001;
    // To the platform's conversion calls, code page 0 is the system's ANSI code page, so an
    // unknown charset still converts.
    default: return 0;
  }
}

namespace {

// Bytes for count + 1 elements of the given size, or 0 when that does not fit.
size_t BufferBytes(int count, size_t element) {
  if (count < 0) return 0;
  // Widened before adding the terminator's place, so the largest int cannot wrap. 5 wide units
  // need 12 bytes.
  uint64_t n = static_cast<uint64_t>(count) + 1;
  if (n > SIZE_MAX / element) return 0;
  return static_cast<size_t>(n * element);
}

template <typename T>
int Fail(T** out, int* count) {
  if (out != nullptr) *out = nullptr;
  if (count != nullptr) *count = 0;
  return 0;
}

}  // namespace

int ConvertAnsiToWide(const char* text, int length, UINT code_page, WCHAR** out, int* count,
                      DWORD flags) {
  if (out == nullptr) return Fail(out, count);
  if (text == nullptr || length < -1) return Fail(out, count);
  // Length -1 means a terminated text, and the count then includes the terminator: "abc" gives 4,
  // but 3 with length 3. Length 0 makes the platform answer 0, which is reported as failure.
  int needed = MultiByteToWideChar(code_page, flags, text, length, nullptr, 0);
  if (needed <= 0) return Fail(out, count);
  size_t bytes = BufferBytes(needed, sizeof(WCHAR));
  if (bytes == 0) return Fail(out, count);
  auto* buffer = static_cast<WCHAR*>(std::malloc(bytes));
  if (buffer == nullptr) return Fail(out, count);
  int written = MultiByteToWideChar(code_page, flags, text, length, buffer, needed);
  if (written <= 0 || written > needed) {
    std::free(buffer);
    return Fail(out, count);
  }
  // The extra element from BufferBytes makes this index valid even when written equals needed.
  buffer[written] = 0;
  *out = buffer;
  if (count != nullptr) *count = written;
  return 1;
}

int ConvertWideToAnsi(const WCHAR* text, int length, char** out, int* count, UINT code_page) {
  if (out == nullptr) return Fail(out, count);
  if (text == nullptr || length < -1) return Fail(out, count);
  int needed = WideCharToMultiByte(code_page, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return Fail(out, count);
  size_t bytes = BufferBytes(needed, 1);
  if (bytes == 0) return Fail(out, count);
  auto* buffer = static_cast<char*>(std::malloc(bytes));
  if (buffer == nullptr) return Fail(out, count);
  // The last two arguments must be null for UTF-8. Elsewhere this means that units the code page
  // lacks are replaced without any report.
  int written = WideCharToMultiByte(code_page, 0, text, length, buffer, needed, nullptr, nullptr);
  if (written <= 0 || written > needed) {
    std::free(buffer);
    return Fail(out, count);
  }
  buffer[written] = 0;
  *out = buffer;
  if (count != nullptr) *count = written;
  return 1;
}

int ConvertHostAnsiToWide(WCHAR** out, const char* text, DWORD flags, int length) {
  int count = 0;
  return ConvertAnsiToWide(text, length, CharsetToCodePage(GetHostCharset()), out, &count, flags);
}

int ConvertWideToHostAnsi(char** out, const WCHAR* text, int length) {
  int count = 0;
  return ConvertWideToAnsi(text, length, out, &count, CharsetToCodePage(GetHostCharset()));
}
