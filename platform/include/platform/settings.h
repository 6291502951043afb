// Settings of the platform stand-in that a test or the host program chooses.
// They stand for what the handheld itself would supply.
#pragma once

#include <stdint.h>

#include "platform/core.h"

// Directory of this machine under which handheld paths live (UTF-8). The
// default is $QUILL_FILE_ROOT when set, else the current directory; null
// returns to the default. The text PlatformGetFileRoot answers stays valid
// until the root is set again.
PLATFORM_API void PlatformSetFileRoot(const char* directory);
PLATFORM_API const char* PlatformGetFileRoot(void);

// The storage left for file writes, in bytes, whatever the file: once it is
// used up, WriteFile writes what still fits and fails with ERROR_DISK_FULL,
// as a full card does. Negative (the default): no limit.
PLATFORM_API void PlatformSetWriteLimit(int64_t bytes);

// Full handheld path answered by GetModuleFileNameW(null, ...).
// Default "\Program Files\Quill\quillrun.exe"; null restores it.
PLATFORM_API void PlatformSetProgramPath(LPCWSTR path);

// The text GetLocaleInfoW answers for an item (for every locale id); null
// removes the item. PlatformResetLocaleInfo restores the defaults, French
// settings:
//   LOCALE_SDECIMAL ","            LOCALE_STHOUSAND U+00A0     LOCALE_SGROUPING "3;0"
//   LOCALE_SCURRENCY U+20AC        LOCALE_ICURRDIGITS "2"      LOCALE_SDATE "/"
//   LOCALE_STIME ":"               LOCALE_SSHORTDATE "dd/MM/yyyy"
//   LOCALE_SLONGDATE "dddd d MMMM yyyy"                        LOCALE_STIMEFORMAT "HH:mm:ss"
//   LOCALE_S1159 "" and LOCALE_S2359 "" (no morning and afternoon marks)
//   LOCALE_IDEFAULTANSICODEPAGE "1252"
PLATFORM_API void PlatformSetLocaleInfo(LCTYPE type, LPCWSTR text);
PLATFORM_API void PlatformResetLocaleInfo(void);

// A fixed clock for GetLocalTime and GetSystemTime: both answer the record
// as given; null returns to the real clock.
PLATFORM_API void PlatformSetClock(const SYSTEMTIME* time);

// A module whose exports are answered by a resolver instead of a library file:
// LoadLibraryW of this name (file name, letter case ignored) answers it, and
// GetProcAddressA asks the resolver. Registering an existing name replaces it;
// a null resolver removes it.
typedef void* (*PlatformSymbolResolver)(const char* symbol, void* context);
PLATFORM_API HMODULE PlatformRegisterModule(LPCWSTR name, PlatformSymbolResolver resolver,
                                            void* context);

// Hides an export of the platform itself: GetProcAddressA on "CoreDll.dll"
// answers null (ERROR_PROC_NOT_FOUND) for a hidden name, so that callers'
// fallbacks for a missing function (GradientFill) can be exercised.
PLATFORM_API void PlatformHidePlatformExport(LPCSTR name, BOOL hidden);

// Asked before every heap and local memory allocation and reallocation
// (HeapAlloc, HeapReAlloc, LocalAlloc, LocalReAlloc) with the bytes asked
// for; FALSE makes that call fail as out of memory would. Tests use it to
// reach the callers' out-of-memory paths. Null removes the filter.
typedef BOOL (*PlatformAllocationFilter)(size_t bytes, void* context);
PLATFORM_API void PlatformSetAllocationFilter(PlatformAllocationFilter filter, void* context);

// Heap and local memory blocks that the calling thread keeps for reuse: a
// freed small block stays with the thread that freed it, for its next
// allocation of that size, and goes back to the system when the thread
// ends. Always 0 in the sanitizer builds, which keep nothing.
PLATFORM_API size_t PlatformCachedHeapBlocks(void);
