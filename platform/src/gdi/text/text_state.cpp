// The text settings of a DC: colour, background mode and colour, alignment.
#include "gdi/gdi_objects.h"
#include "platform/core.h"

using namespace platform;

PLATFORM_API COLORREF SetTextColor(HDC dc_handle, COLORREF colour) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->textColour;
  // Only the low 24 bits are kept, so 0x01FF8040 is stored as 0xFF8040 and a colour set here
  // cannot equal CLR_INVALID when it is returned later.
  dc->textColour = colour & 0xFFFFFF;
  return previous;
}

PLATFORM_API COLORREF GetTextColor(HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  return dc ? dc->textColour : CLR_INVALID;
}

PLATFORM_API COLORREF SetBkColor(HDC dc_handle, COLORREF colour) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->backColour;
  // This colour fills both the ETO_OPAQUE rectangle and the cell behind the text in OPAQUE mode;
  // the rectangle is filled whatever the mode.
  dc->backColour = colour & 0xFFFFFF;
  return previous;
}

PLATFORM_API int SetBkMode(HDC dc_handle, int mode) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return 0;
  // The check comes before the store, so a rejected call leaves the mode unchanged. Neither valid
  // mode is 0, which leaves 0 free to mean failure.
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int previous = dc->backMode;
  dc->backMode = mode;
  return previous;
}

PLATFORM_API int GetBkMode(HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  return dc ? dc->backMode : 0;
}

PLATFORM_API UINT SetTextAlign(HDC dc_handle, UINT align) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return GDI_ERROR;
  UINT previous = dc->textAlign;
  // The flags are stored unchecked; PaintText masks out the horizontal and vertical parts when it
  // places the text, so a change affects only later drawing.
  dc->textAlign = align;
  return previous;
}

PLATFORM_API UINT GetTextAlign(HDC dc_handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  return dc ? dc->textAlign : GDI_ERROR;
}
