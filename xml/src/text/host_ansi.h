// Whole zero-terminated texts between UTF-16 and 8-bit text in the host's
// code page (the one CharsetToCodePage gives for the host's charset): what
// the component uses for file names and URIs handed to libxml2, and to turn
// 8-bit text into wide text.
#pragma once

#include "platform/types.h"

// The wide text, terminator included, as 8-bit text in the host code page:
// 1 and a malloc'd copy in *out, or 0 and null.
int ConvertWideToHostAnsiZ(char** out, const WCHAR* text);
// The 8-bit text, terminator included, as wide text (flags go to
// MultiByteToWideChar): 1 and a malloc'd copy in *out, or 0 and null.
int ConvertHostAnsiToWideZ(WCHAR** out, const char* text, DWORD flags);
