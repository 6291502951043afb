// Windows of the handheld platform: an in-memory registry of windows, each
// with its procedure, its size and a backing bitmap that window DCs
// (GetDC(window), gdi.h) draw into. Messages are sent synchronously: the
// procedure runs on the caller's thread before the call answers.
#pragma once

#include "platform/gdi.h"

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// GetWindowLongW and SetWindowLongW carry LONG_PTR values: pointer-width on
// 64-bit builds, so that a window procedure's address (GWL_WNDPROC) survives
// the round trip.
typedef intptr_t LONG_PTR;

#define GWL_WNDPROC (-4)

#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_PAINT 0x000F

#define SIZE_RESTORED 0

inline LPARAM MAKELPARAM(WORD low, WORD high) { return (LPARAM)(DWORD)((DWORD)low | ((DWORD)high << 16)); }

// Makes a window of the given client size (each 0 to 32767) with a white
// backing bitmap; sends nothing. Null (ERROR_INVALID_PARAMETER) for a null
// procedure or a size out of range.
PLATFORM_API HWND PlatformCreateWindow(WNDPROC procedure, int width, int height);
// Sends WM_DESTROY; the window stays a window (IsWindow) while its procedure
// handles it, and is gone afterwards. FALSE for a window that is not (or no
// longer) one, or whose destruction is already under way.
PLATFORM_API BOOL DestroyWindow(HWND window);
// Gives the window a new size (position ignored): a new white backing
// bitmap, then WM_SIZE (SIZE_RESTORED, width | height << 16), and WM_PAINT
// when repaint is set.
PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PLATFORM_API BOOL IsWindow(HWND window);
// Calls the window's current procedure; 0 for a window that is gone
// (ERROR_INVALID_WINDOW_HANDLE).
PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// GWL_WNDPROC only: the current procedure; SetWindowLongW installs a new one
// and answers the previous. 0 with ERROR_INVALID_INDEX for another index,
// ERROR_INVALID_WINDOW_HANDLE for a window that is gone, and for
// SetWindowLongW ERROR_INVALID_PARAMETER for a null procedure.
PLATFORM_API LONG_PTR GetWindowLongW(HWND window, int index);
PLATFORM_API LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);
// Calls procedure (0 when it is null).
PLATFORM_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam);
// The default handling: answers 0 to every message.
PLATFORM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The window's client size in pixels; FALSE for a window that is gone.
PLATFORM_API BOOL PlatformGetWindowSize(HWND window, int* width, int* height);
