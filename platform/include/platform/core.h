// Core library of the handheld platform: memory, locks, thread-local storage,
// last error, arithmetic, the loader, module paths, locale answers, the clock
// and the socket start and stop.
#pragma once

#include <pthread.h>

#include "platform/types.h"

// ---- last error (per thread) ----
PLATFORM_API DWORD GetLastError(void);
PLATFORM_API void SetLastError(DWORD error);

// ---- heap and local memory ----
#define HEAP_ZERO_MEMORY 0x00000008
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

PLATFORM_API HANDLE GetProcessHeap(void);
PLATFORM_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, size_t bytes);
PLATFORM_API LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, size_t bytes);
PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
PLATFORM_API size_t HeapSize(HANDLE heap, DWORD flags, LPCVOID block);
PLATFORM_API HLOCAL LocalAlloc(UINT flags, size_t bytes);
PLATFORM_API HLOCAL LocalReAlloc(HLOCAL block, size_t bytes, UINT flags);
PLATFORM_API HLOCAL LocalFree(HLOCAL block);
PLATFORM_API size_t LocalSize(HLOCAL block);

// ---- critical sections (recursive for the owning thread) ----
struct CRITICAL_SECTION {
  DWORD owner_thread;  // 0 when free; the lock word itself
  LONG recursion;      // how many times the owner entered
  LONG waiters;        // threads asleep or about to sleep on the lock word
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// ---- threads and thread-local storage ----
#define TLS_OUT_OF_INDEXES 0xFFFFFFFFu
#define TLS_MINIMUM_AVAILABLE 64

PLATFORM_API DWORD GetCurrentThreadId(void);
PLATFORM_API DWORD GetCurrentProcessId(void);
PLATFORM_API DWORD TlsAlloc(void);
PLATFORM_API BOOL TlsFree(DWORD index);
PLATFORM_API LPVOID TlsGetValue(DWORD index);
PLATFORM_API BOOL TlsSetValue(DWORD index, LPVOID value);

// ---- arithmetic ----
// number * numerator / denominator with 64-bit intermediate, rounded to the
// nearest integer (halves away from zero); -1 for a zero denominator or a
// result that does not fit in 32 bits.
PLATFORM_API int MulDiv(int number, int numerator, int denominator);

// ---- loader ----
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef BOOL (*DllMainProc)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Loads and releases are serialised by one recursive lock that is held while
// DllMain runs; a DllMain may itself load and look up modules.
// Opens a library by name. A name registered with PlatformRegisterModule (and
// "CoreDll.dll", the platform itself) is found by its file name, without
// letter case; anything else is opened as a file path of this machine. A
// library opened for the first time gets its exported DllMain called with
// DLL_PROCESS_ATTACH; later loads only count a reference. Fails with
// ERROR_MOD_NOT_FOUND when the library cannot be opened and with
// ERROR_DLL_INIT_FAILED (the library closed again) when its DllMain answers
// FALSE to the attach.
PLATFORM_API HMODULE LoadLibraryW(LPCWSTR name);
// Drops a reference; the last one calls DllMain with DLL_PROCESS_DETACH and
// then closes the library (which runs its static destructors).
PLATFORM_API BOOL FreeLibrary(HMODULE module);
// The module's own export (not one of the libraries it uses); a registered
// module asks its resolver; null module: the program. ERROR_PROC_NOT_FOUND
// when missing, ERROR_INVALID_HANDLE for a handle that is not a module.
PLATFORM_API FARPROC GetProcAddressA(HMODULE module, LPCSTR name);
PLATFORM_API FARPROC GetProcAddressW(HMODULE module, LPCWSTR name);
// A loaded module by file name (no reference added); null when not loaded.
// A null name answers the program's own module.
PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name);
// The module's path (null: the program's path, a setting); answers the
// characters written without the terminator; a buffer too small is filled
// with a truncated, terminated path, answers size and sets
// ERROR_INSUFFICIENT_BUFFER.
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// ---- locale answers ----
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_SDECIMAL 0x0000000Eu
#define LOCALE_STHOUSAND 0x0000000Fu
#define LOCALE_SGROUPING 0x00000010u
#define LOCALE_SCURRENCY 0x00000014u
#define LOCALE_ICURRDIGITS 0x00000019u
#define LOCALE_SDATE 0x0000001Du
#define LOCALE_STIME 0x0000001Eu
#define LOCALE_SSHORTDATE 0x0000001Fu
#define LOCALE_SLONGDATE 0x00000020u
#define LOCALE_S1159 0x00000028u
#define LOCALE_S2359 0x00000029u
#define LOCALE_STIMEFORMAT 0x00001003u
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004u

// Answers the item's text that the settings hold (see settings.h); size 0
// measures; characters written or needed count the terminator; 0 with
// ERROR_INVALID_PARAMETER for an item that is not set, 0 with
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small.
PLATFORM_API int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size);
PLATFORM_API LCID GetUserDefaultLCID(void);
PLATFORM_API LCID GetSystemDefaultLCID(void);

// ---- clock ----
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);
PLATFORM_API void GetSystemTime(LPSYSTEMTIME time);
PLATFORM_API DWORD GetTickCount(void);

// ---- sockets ----
#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
typedef WSADATA* LPWSADATA;
PLATFORM_API int WSAStartup(WORD version, LPWSADATA data);
PLATFORM_API int WSACleanup(void);
