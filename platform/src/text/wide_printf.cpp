// The bounded UTF-16 printf family.
#include <climits>

#include "platform/text.h"
#include "text/wide_format.h"

using namespace platform;

PLATFORM_API int _vsnwprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args) {
  if (!format || !buffer || count == 0) return -1;  // not even the terminator fits
  va_list copy;
  va_copy(copy, args);
  VaListArguments arguments(&copy);
  // The text may take count - 1 units: the terminator always follows it.
  size_t room = count - 1;
  WideSink out(buffer, room, room < INT_MAX ? room : INT_MAX);
  FormatStatus status = FormatWide(format, arguments, out);
  va_end(copy);
  buffer[out.kept()] = u'\0';
  return status == FormatStatus::kDone ? static_cast<int>(out.count()) : -1;
}

PLATFORM_API int _snwprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return n;
}

PLATFORM_API int _vscwprintf(LPCWSTR format, va_list args) {
  if (!format) return -1;
  va_list copy;
  va_copy(copy, args);
  VaListArguments arguments(&copy);
  WideSink out(nullptr, 0, INT_MAX);
  FormatStatus status = FormatWide(format, arguments, out);
  va_end(copy);
  return status == FormatStatus::kDone ? static_cast<int>(out.count()) : -1;
}
