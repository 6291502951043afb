// Text services of the handheld platform: code-page conversion, comparison,
// case mapping, character classes, formatted output and message formatting.
// Text is UTF-16 (WCHAR); numbers are formatted in the C locale.
#pragma once

#include <cstdarg>

#include "platform/types.h"

// ---- code pages ----
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

// Code pages: 1252 (also CP_ACP and CP_OEMCP, the system page), 65001, 874,
// 932, 936, 949, 950, 1250 to 1258 and 1361. Any other fails with
// ERROR_INVALID_PARAMETER. In 1252 every byte has a character (0x81, 0x8D,
// 0x8F, 0x90 and 0x9D are U+0081 ... U+009D), so any byte text round-trips.

// Converts bytes in a code page to UTF-16. length -1 converts up to and
// including the terminator (which is counted); size 0 measures. Answers the
// units written (or needed). A buffer too small fails with 0 and
// ERROR_INSUFFICIENT_BUFFER (what it holds then is not a result). A null text,
// a length below -1 or a null buffer with a size fail with
// ERROR_INVALID_PARAMETER, and so does length 0 (nothing to convert). Unknown
// flags fail with ERROR_INVALID_FLAGS; MB_PRECOMPOSED, MB_COMPOSITE and
// MB_USEGLYPHCHARS are accepted and change nothing. With MB_ERR_INVALID_CHARS
// invalid input fails (ERROR_NO_UNICODE_TRANSLATION); without it, a byte
// sequence without a character becomes U+FFFD (in UTF-8, one for each
// maximal invalid subsequence), and in a double-byte page a lead byte cut
// short by the end of the input is dropped (a lone lead byte converts to
// nothing, which fails with ERROR_NO_UNICODE_TRANSLATION). Code page 1361
// keeps 0x5C as the backslash.
PLATFORM_API int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length,
                                     LPWSTR buffer, int size);
// Converts UTF-16 to a code page; the same rules on arguments, length and size.
// Characters the page cannot hold (and lone surrogates) become the default
// character: default_char (its first byte, or a lead and a trail byte in a
// double-byte page) or '?' when null; *used_default, when given, tells whether
// it was used. There is no best-fit mapping: a character is either in the page
// or replaced. Into UTF-8 a lone surrogate becomes U+FFFD, or fails with
// ERROR_NO_UNICODE_TRANSLATION under WC_ERR_INVALID_CHARS; default_char and
// used_default must then be null (else ERROR_INVALID_PARAMETER).
PLATFORM_API int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int length,
                                     LPSTR buffer, int size, LPCSTR default_char,
                                     LPBOOL used_default);

// ---- comparison ----
#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Collation of two texts. length -1 goes up to the terminator; a text with a
// length also ends at a terminator met before it. NORM_IGNORECASE ignores
// case, NORM_IGNORENONSPACE accents, NORM_IGNORESYMBOLS punctuation and
// spaces. LCID 0, LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT choose the
// default collation, French (0x040C); 0x0409 and 0x0407 are English and
// German, any other language the root collation. Answers 1, 2 or 3 (less,
// equal, greater); 0 with ERROR_INVALID_FLAGS for flags it does not know, 0
// with ERROR_INVALID_PARAMETER for a null text or a length below -1.
PLATFORM_API int CompareStringW(LCID locale, DWORD flags, LPCWSTR a, int length_a, LPCWSTR b,
                                int length_b);

// ---- case and character classes ----
// Case mapping is one character to one (simple mappings), so lengths never
// change: U+00DF stays as it is. A pointer value up to 0xFFFF is one
// character: answers it mapped, as a pointer value. Otherwise maps the
// terminated text in place and answers it.
PLATFORM_API LPWSTR CharUpperW(LPWSTR text_or_char);
PLATFORM_API LPWSTR CharLowerW(LPWSTR text_or_char);
// Maps length units in place; answers length (0 for a null text).
PLATFORM_API DWORD CharUpperBuffW(LPWSTR text, DWORD length);
PLATFORM_API DWORD CharLowerBuffW(LPWSTR text, DWORD length);

#define CT_CTYPE1 0x00000001
#define C1_UPPER 0x0001
#define C1_LOWER 0x0002
#define C1_DIGIT 0x0004
#define C1_SPACE 0x0008
#define C1_PUNCT 0x0010
#define C1_CNTRL 0x0020
#define C1_BLANK 0x0040
#define C1_XDIGIT 0x0080
#define C1_ALPHA 0x0100
// Character classes (CT_CTYPE1 only) of each unit, length -1 up to and
// including the terminator; both units of a surrogate pair get the classes of
// their character. C1_PUNCT covers punctuation and symbols, C1_XDIGIT the
// ASCII hexadecimal digits. FALSE with ERROR_INVALID_FLAGS for another type,
// ERROR_INVALID_PARAMETER for a null text or types, length 0 or below -1.
PLATFORM_API BOOL GetStringTypeW(DWORD info_type, LPCWSTR text, int length, WORD* types);

// ---- formatted output ----
// printf into a UTF-16 buffer of count characters, in the platform's
// convention. Conversions: d i u x X o p (p: the address in upper-case hex,
// two digits a byte), e E f g G (C locale; exponents have at least three
// digits; inf and nan as "inf", "nan"), %s and %ls wide text, %S and %hs
// 8-bit text read as code page 1252, %c and %lc a wide character, %C and %hc
// an 8-bit character (1252). Flags - + 0 space #, width and precision from
// digits or *, sizes h, l (32 bits), ll and I64 (64 bits), I32, I
// (pointer-width), L (with e f g: a double). A null text prints "(null)"
// (cut by the precision); a precision bounds how much of a text is read.
// Widths and precisions above INT_MAX are cut to it. %n is refused: its
// pointer is consumed, nothing is written through it and the call fails (-1).
// A conversion this engine does not know is copied as it is, from its '%'.
// Always terminates when count > 0; answers the characters written without
// the terminator, or -1 when the text and its terminator did not fit (the
// buffer then holds as much as fitted, terminated), when count is 0 or when
// buffer or format is null.
PLATFORM_API int _vsnwprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args);
PLATFORM_API int _snwprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...);
// Characters the format produces, without the terminator; -1 when that would
// exceed INT_MAX, for %n and for a null format.
PLATFORM_API int _vscwprintf(LPCWSTR format, va_list args);

// ---- messages ----
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// Formats a message from a string (FORMAT_MESSAGE_FROM_STRING, source is the
// pattern) or from the system's error texts (FORMAT_MESSAGE_FROM_SYSTEM, id is
// the error number; English texts ending in "\r\n"; language 0, neutral, a
// default or English, else ERROR_RESOURCE_LANG_NOT_FOUND; an unknown number
// fails with ERROR_MR_MID_NOT_FOUND). Modules carry no message tables:
// FORMAT_MESSAGE_FROM_HMODULE alone fails with ERROR_MR_MID_NOT_FOUND.
// Inserts %1 to %99, bare (a wide text) or with a printf type between '!'
// (!s!, !d!, !i!, !u!, !x!, !p!, !ls!, !hs!, !I64d!, ...; see _vsnwprintf).
// Escapes: %% a '%', %n a line break "\r\n", %0 ends the text without one,
// %r carriage return, %t tab, %. %! and "% " the character; any other '%'
// sequence is kept as it is. FORMAT_MESSAGE_IGNORE_INSERTS copies inserts
// as they are and reads no argument. Arguments come from the va_list (each
// insert fetched at its first use, in its conversion's types, and kept for
// later uses; inserts skipped over are fetched first as one pointer-width
// word each, so a pattern should use its inserts in ascending order), or with
// FORMAT_MESSAGE_ARGUMENT_ARRAY from an array of pointer-width words (args
// then points at the array; insert n reads element n - 1, and '*' widths the
// elements after it; the array has no count, so it must hold every element
// the pattern names). Width FORMAT_MESSAGE_MAX_WIDTH_MASK turns each line
// break of the pattern into a space; other widths keep the pattern's breaks.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer is really an LPWSTR* that
// receives a LocalAlloc'd text of at least size units (freed with LocalFree;
// null on failure or for an empty text); otherwise buffer holds size units
// with the terminator. Answers the characters written without the
// terminator, or 0 with the last error set: ERROR_INSUFFICIENT_BUFFER for a
// buffer too small (nothing written), ERROR_INVALID_PARAMETER for bad
// arguments, an insert without arguments, an unterminated !type or %n in a
// type, ERROR_OUTOFMEMORY when allocating fails or the text would exceed
// 4194304 characters. An empty text answers 0 with ERROR_SUCCESS.
PLATFORM_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD id, DWORD language,
                                  LPWSTR buffer, DWORD size, va_list* args);
