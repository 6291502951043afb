// Basic types and calling conventions of the handheld platform.
#pragma once

#include <cstddef>
#include <cstdint>

// C linkage keeps each exported name unmangled, so a lookup by plain name can find it; default
// visibility exports it even when the library is built with hidden symbols.
#define PLATFORM_API extern "C" __attribute__((visibility("default")))
#define WINAPI
#define CALLBACK

// An int, not bool: a value such as 2 counts as true yet differs from TRUE, so test against zero.
typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
// Always 16 bits, unlike wchar_t on Linux, so literals need the u prefix.
typedef char16_t WCHAR;
typedef char CHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t DWORD_PTR;

// Left incomplete so that HINSTANCE is a pointer type of its own: a plain HANDLE needs a cast to
// become one.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HANDLE HLOCAL;
// In C++ the empty list means no parameters, so cast to the real signature before calling with
// arguments.
typedef intptr_t (*FARPROC)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define MAX_PATH 260
// All bits set, hence not null: a null check does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

inline WORD LOWORD(uintptr_t v) { return (WORD)(v & 0xFFFF); }
// Bits 16 to 31 only; 0x00F00140 gives 240 here and 320 from LOWORD.
inline WORD HIWORD(uintptr_t v) { return (WORD)((v >> 16) & 0xFFFF); }
inline WORD MAKEWORD(BYTE lo, BYTE hi) { return (WORD)(lo | (hi << 8)); }

// Error numbers the platform sets (GetLastError).
enum : DWORD {
  ERROR_SUCCESS = 0,
  ERROR_INVALID_FUNCTION = 1,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_TOO_MANY_OPEN_FILES = 4,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_INVALID_DATA = 13,
  ERROR_OUTOFMEMORY = 14,
  ERROR_WRITE_PROTECT = 19,
  ERROR_NOT_READY = 21,
  ERROR_SEEK = 25,
  ERROR_WRITE_FAULT = 29,
  ERROR_READ_FAULT = 30,
  ERROR_GEN_FAILURE = 31,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_LOCK_VIOLATION = 33,
  ERROR_HANDLE_EOF = 38,
  ERROR_NOT_SUPPORTED = 50,
  ERROR_FILE_EXISTS = 80,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BROKEN_PIPE = 109,
  ERROR_OPEN_FAILED = 110,
  ERROR_BUFFER_OVERFLOW = 111,
  // WriteFile may already have written the part that fitted.
  ERROR_DISK_FULL = 112,
  ERROR_CALL_NOT_IMPLEMENTED = 120,
  ERROR_INSUFFICIENT_BUFFER = 122,
  ERROR_INVALID_NAME = 123,
  ERROR_MOD_NOT_FOUND = 126,
  ERROR_PROC_NOT_FOUND = 127,
  ERROR_NEGATIVE_SEEK = 131,
  ERROR_DIR_NOT_EMPTY = 145,
  ERROR_BUSY = 170,
  ERROR_ALREADY_EXISTS = 183,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_DIRECTORY = 267,
  ERROR_MR_MID_NOT_FOUND = 317,
  ERROR_INVALID_ADDRESS = 487,
  ERROR_ARITHMETIC_OVERFLOW = 534,
  ERROR_INVALID_FLAGS = 1004,
  ERROR_NO_UNICODE_TRANSLATION = 1113,
  ERROR_DLL_INIT_FAILED = 1114,
  ERROR_RESOURCE_LANG_NOT_FOUND = 1815,
  ERROR_INVALID_WINDOW_HANDLE = 1400,
  ERROR_INVALID_INDEX = 1413,
};
