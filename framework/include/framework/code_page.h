// Charset numbers, code pages and conversions between UTF-16 and 8-bit text.
// The conversions allocate their result with malloc; the caller frees it
// (FreeMemory or free). Every failure answers 0 with a null pointer and a
// count of 0, and frees what was allocated before it.
#pragma once

#include "platform/types.h"

// The ANSI code page of a host charset number; 0 for a charset it does
// not know (the conversions then use the system's ANSI code page).
UINT CharsetToCodePage(int charset);

// 8-bit text of length bytes (-1: up to and including its terminator, which
// is then converted and counted) to UTF-16. flags go to MultiByteToWideChar.
// Answers 1 with *out (count + 1 units, terminated) and *count units written.
int ConvertAnsiToWide(const char* text, int length, UINT code_page, WCHAR** out, int* count,
                      DWORD flags);
// UTF-16 text of length units (-1: with its terminator) to 8-bit text; a zero
// byte follows the bytes written. Answers 1 with *out and *count bytes.
int ConvertWideToAnsi(const WCHAR* text, int length, char** out, int* count, UINT code_page);

// The same two conversions in the host's code page
// (CharsetToCodePage(GetHostCharset())), without the count.
int ConvertHostAnsiToWide(WCHAR** out, const char* text, DWORD flags, int length);
int ConvertWideToHostAnsi(char** out, const WCHAR* text, int length);
