// Measuring text: the sum of the integer advances by the cell height.
#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "text_painter.h"

using namespace platform;

namespace {

// The DC's usable face, or null (the call fails).
SizedFont* FaceOf(HDC dc_handle) {
  // This function takes no lock itself, so the caller must hold the graphics lock for as long as
  // it uses the returned pointer, which the DC's font owns.
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return nullptr;
  if (!dc->font || !dc->font->face) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc->font->face.get();
}

// The sum is kept in 64 bits and capped only when stored: 3000000000 becomes 2147483647.
LONG Saturated(int64_t value) { return static_cast<LONG>(std::min<int64_t>(value, INT32_MAX)); }

}  // namespace

PLATFORM_API BOOL GetTextExtentExPointW(HDC dc_handle, LPCWSTR text, int count, int max_extent,
                                        LPINT fit, LPINT dx, LPSIZE size) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  SizedFont* face = FaceOf(dc_handle);
  if (!face) return FALSE;
  if (count < 0 || (count > 0 && !text) || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<int> units;
  std::u32string codes = CodePoints(text, static_cast<size_t>(count), &units);
  int64_t extent = 0;
  int fitted = 0, unit = 0;
  bool fitting = true;
  for (size_t i = 0; i < codes.size(); ++i) {
    extent += face->Advance(codes[i]);
    // Both units of a surrogate pair get the extent after the whole character, so they fit or fail
    // together. With advances 7 and 8 and a limit of 10, dx becomes 7, 15 and fit becomes 1, while
    // the size still covers all 15 pixels.
    for (int k = 0; k < units[i]; ++k, ++unit) {
      if (dx) dx[unit] = Saturated(extent);
      if (fitting && extent <= max_extent) ++fitted;
    }
    if (extent > max_extent) fitting = false;
  }
  if (fit) *fit = fitted;
  size->cx = Saturated(extent);
  size->cy = face->CellHeight();
  return TRUE;
}

PLATFORM_API BOOL GetTextExtentPoint32W(HDC dc_handle, LPCWSTR text, int count, LPSIZE size) {
  // The limit of 0 cannot shorten the size, since it affects only the fit count.
  return GetTextExtentExPointW(dc_handle, text, count, 0, nullptr, nullptr, size);
}
