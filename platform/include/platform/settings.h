// Settings of the platform stand-in that a test or the host program chooses.
// They stand for what the handheld itself would supply.
#pragma once

#include "platform/core.h"

// Directory of this machine under which handheld paths live (UTF-8). The
// default is $QUILL_FILE_ROOT when set, else the current directory.
PLATFORM_API void PlatformSetFileRoot(const char* directory);
PLATFORM_API const char* PlatformGetFileRoot(void);

// Full handheld path answered by GetModuleFileNameW(null, ...).
// Default "\Program Files\Quill\quillrun.exe".
PLATFORM_API void PlatformSetProgramPath(LPCWSTR path);

// The text GetLocaleInfoW answers for an item (for every locale id); null
// removes the item. PlatformResetLocaleInfo restores the defaults (French
// settings: "," decimal, U+00A0 thousand, "dd/MM/yyyy", "HH:mm:ss", "\u20AC",
// currency digits "2", ANSI code page "1252").
PLATFORM_API void PlatformSetLocaleInfo(LCTYPE type, LPCWSTR text);
PLATFORM_API void PlatformResetLocaleInfo(void);

// A fixed clock for GetLocalTime and GetSystemTime; null returns to the real
// clock.
PLATFORM_API void PlatformSetClock(const SYSTEMTIME* time);

// A module whose exports are answered by a resolver instead of a library file:
// LoadLibraryW of this name (file name, letter case ignored) answers it, and
// GetProcAddressA asks the resolver. Registering an existing name replaces it;
// a null resolver removes it.
typedef void* (*PlatformSymbolResolver)(const char* symbol, void* context);
PLATFORM_API HMODULE PlatformRegisterModule(LPCWSTR name, PlatformSymbolResolver resolver,
                                            void* context);
