// Compatible bitmaps (always true colour) and reading their pixels back.
#include <new>

#include "gdi/gdi_objects.h"
#include "platform/core.h"

namespace {

// Creates bitmaps backed by a shared Surface and reads pixels back singly or by rows. Each entry
// point holds the graphics lock throughout, and pixels lie row by row, so pixel (x, y) is at y *
// width + x.
constexpr int kMaxSide = 32767;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

}  // namespace

using namespace platform;

PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc_handle, int width, int height) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  if (!FindDC(dc_handle)) return nullptr;
  // 8192 x 8192 is exactly the pixel limit and passes; 8193 x 8192 is refused although both sides
  // are allowed.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = std::make_unique<BitmapObject>();
  // Running out of memory here becomes a null result, and the unique_ptr frees the half-built
  // bitmap.
  try {
    bitmap->surface = std::make_shared<Surface>();
    bitmap->surface->width = width;
    bitmap->surface->height = height;
    bitmap->surface->pixels.assign(static_cast<size_t>(width) * height, 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

PLATFORM_API COLORREF GetPixel(HDC dc_handle, int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return CLR_INVALID;
  Surface* surface = nullptr;
  if (!SurfaceOf(dc, surface) || !surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
    return CLR_INVALID;
  return surface->pixels[static_cast<size_t>(y) * surface->width + x];
}

PLATFORM_API BOOL PlatformGetBitmapRows(HBITMAP bitmap_handle, int first_row, int row_count,
                                        COLORREF* out, size_t capacity) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  auto* bitmap = Find<BitmapObject>(bitmap_handle, ObjectKind::kBitmap);
  if (!bitmap) return FALSE;
  const Surface& s = *bitmap->surface;
  // Subtracting instead of adding avoids int overflow: with height 10 and first_row 8, row_count 3
  // exceeds 2 and fails. A first_row equal to the height passes only with zero rows. Capacity
  // counts COLORREF elements, not bytes.
  if (!out || first_row < 0 || row_count < 0 || first_row > s.height || row_count > s.height - first_row ||
      capacity < static_cast<size_t>(row_count) * s.width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::copy_n(s.pixels.begin() + static_cast<ptrdiff_t>(first_row) * s.width,
              static_cast<size_t>(row_count) * s.width, out);
  return TRUE;
}
