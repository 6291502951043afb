/*
 * Hands zero-terminated texts to the length-taking converters, once out is known not to be null.
 */
#include "text/host_ansi.h"

#include "framework/code_page.h"

int ConvertWideToHostAnsiZ(char** out, const WCHAR* text) {
  if (out == nullptr) return 0;
  // The length -1 means up to and including the terminator.
  return ConvertWideToHostAnsi(out, text, -1);
}

int ConvertHostAnsiToWideZ(WCHAR** out, const char* text, DWORD flags) {
  if (out == nullptr) return 0;
  return ConvertHostAnsiToWide(out, text, flags, -1);
}
