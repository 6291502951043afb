// The handle table of graphics objects: handles are serial numbers never
// reused, so a deleted handle stays invalid. Stock objects are made with the
// table and live outside the count.
#include <cstring>
#include <unordered_map>

#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "gdi/text/font_face.h"

namespace platform {
namespace {

// Owns every graphics object and maps handles to them. The table is built with its stock objects
// on first use; after that, objects enter through AddObject, are looked up by handle, and leave
// through RemoveObject. DCs point at their selected objects without owning them, and a selection
// count on each object stops DeleteObject from destroying one still in use. The internal helpers
// take no lock themselves, so callers must hold GraphicsLock, as the exported functions here do.
constexpr uintptr_t kHandleStep = 4;

struct Table {
  std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects;
  uintptr_t next = 0x1000;
  int counted = 0;
  PenObject* stockPens[3] = {};       // WHITE_PEN, BLACK_PEN, NULL_PEN
  BrushObject* stockBrushes[6] = {};  // WHITE_BRUSH .. NULL_BRUSH
  FontObject* stockFont = nullptr;
  BitmapObject* stockBitmap = nullptr;

  HGDIOBJ Add(std::unique_ptr<GdiObject> object, bool stock) {
    uintptr_t value = next;
    next += kHandleStep;
    // Zero is skipped so that no object ever gets the null handle, and looking up null finds
    // nothing.
    if (next == 0) next = 0x1000;  // a 32-bit counter wrapping after a billion objects
    object->stock = stock;
    object->handle = reinterpret_cast<HGDIOBJ>(value);
    if (!stock) ++counted;
    // Read before the move below, which leaves the local pointer empty.
    HGDIOBJ handle = object->handle;
    objects[value] = std::move(object);
    return handle;
  }
  template <typename T>
  T* AddStock(std::unique_ptr<T> object) {
    // Stays valid for the table's lifetime: the map may rehash, but the object itself does not
    // move, and RemoveObject leaves stock objects alone.
    T* raw = object.get();
    Add(std::move(object), true);
    return raw;
  }
};

// Works on the table passed in and must not call TheTable, directly or through AddObject, because
// it runs while that function's static is still being initialised.
void MakeStockObjects(Table& t) {
  const COLORREF pen_colours[3] = {0xFFFFFF, 0x000000, 0x000000};
  for (int i = 0; i < 3; ++i) {
    auto pen = std::make_unique<PenObject>();
    pen->colour = pen_colours[i];
    pen->style = i == 2 ? PS_NULL : PS_SOLID;
    t.stockPens[i] = t.AddStock(std::move(pen));
  }
  const COLORREF brush_colours[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
  for (int i = 0; i < 6; ++i) {
    auto brush = std::make_unique<BrushObject>();
    if (i < 5) brush->colour = brush_colours[i];
    else brush->hollow = true;
    t.stockBrushes[i] = t.AddStock(std::move(brush));
  }
  auto font = std::make_unique<FontObject>();
  // A negative height asks for the character height rather than the cell height: 16 pixels, which
  // is 12 points at 96 dots per inch.
  font->logfont.lfHeight = -16;
  font->logfont.lfWeight = FW_NORMAL;
  const char16_t face[] = u"Arial";
  // The array size includes the terminating null, so six units are copied for the five letters.
  for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) font->logfont.lfFaceName[i] = face[i];
  font->face = SizedFontFor(font->logfont);
  t.stockFont = t.AddStock(std::move(font));
  // The 1x1 bitmap a memory DC starts with.
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->surface = std::make_shared<Surface>();
  bitmap->surface->width = bitmap->surface->height = 1;
  bitmap->surface->pixels.assign(1, 0);
  t.stockBitmap = t.AddStock(std::move(bitmap));
}

Table& TheTable() {
  // Allocated once and never deleted, so the table and its handles outlive static destructors that
  // may still use them.
  static Table* table = [] {
    auto* t = new Table;
    MakeStockObjects(*t);
    return t;
  }();
  return *table;
}

template <typename T>
void Select(T*& slot, T* object) {
  if (slot) --slot->selections;
  slot = object;
  if (slot) ++slot->selections;
}

}  // namespace

std::recursive_mutex& GraphicsLock() {
  static std::recursive_mutex* mutex = new std::recursive_mutex;
  return *mutex;
}

void SetLastErrorInvalidHandle() { SetLastError(ERROR_INVALID_HANDLE); }

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object, bool stock) {
  return TheTable().Add(std::move(object), stock);
}

// Leaves the last error alone on a miss; Find and the exported functions set it.
GdiObject* FindObject(HGDIOBJ handle) {
  Table& t = TheTable();
  auto found = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return found == t.objects.end() ? nullptr : found->second.get();
}

void RemoveObject(GdiObject* object) {
  if (!object || object->stock) return;
  Table& t = TheTable();
  --t.counted;
  // Destroys the object, so the caller's pointer dangles from here on. Any DC that still pointed
  // to it would too, so its selections must be gone first.
  t.objects.erase(reinterpret_cast<uintptr_t>(object->handle));
}

DCObject* FindDC(HDC dc) { return Find<DCObject>(dc, ObjectKind::kDC); }

PenObject* StockPen(int index) { return TheTable().stockPens[index]; }
BrushObject* StockBrush(int index) { return TheTable().stockBrushes[index]; }
FontObject* StockFont() { return TheTable().stockFont; }
BitmapObject* StockBitmap() { return TheTable().stockBitmap; }

void SelectDefaults(DCObject* dc) {
  // The pen array starts at WHITE_PEN, so the constants are subtracted to get a slot, here 1 for
  // black; brush constants serve as slots directly.
  Select(dc->pen, StockPen(BLACK_PEN - WHITE_PEN));
  Select(dc->brush, StockBrush(WHITE_BRUSH));
  Select(dc->font, StockFont());
  if (dc->dcKind == DCKind::kMemory) Select(dc->bitmap, StockBitmap());
}

void DeselectAll(DCObject* dc) {
  // The casts are needed because Select deduces its type from both arguments, and a bare nullptr
  // would not match. The bitmap slot of a screen or window DC is already null, which Select
  // accepts.
  Select(dc->pen, static_cast<PenObject*>(nullptr));
  Select(dc->brush, static_cast<BrushObject*>(nullptr));
  Select(dc->font, static_cast<FontObject*>(nullptr));
  Select(dc->bitmap, static_cast<BitmapObject*>(nullptr));
}

}  // namespace platform

using namespace platform;

PLATFORM_API HGDIOBJ GetStockObject(int index) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  Table& t = TheTable();
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return t.stockBrushes[index]->handle;
  if (index >= WHITE_PEN && index <= NULL_PEN) return t.stockPens[index - WHITE_PEN]->handle;
  if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) return t.stockFont->handle;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

PLATFORM_API HGDIOBJ SelectObject(HDC dc_handle, HGDIOBJ handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return nullptr;
  GdiObject* object = FindObject(handle);
  // A DC shares the table with the other objects but cannot be selected into another DC.
  if (!object || object->kind == ObjectKind::kDC) {
    SetLastErrorInvalidHandle();
    return nullptr;
  }
  GdiObject* previous = nullptr;
  switch (object->kind) {
    case ObjectKind::kPen:
      previous = dc->pen;
      Select(dc->pen, static_cast<PenObject*>(object));
      break;
    case ObjectKind::kBrush:
      previous = dc->brush;
      Select(dc->brush, static_cast<BrushObject*>(object));
      break;
    case ObjectKind::kFont:
      previous = dc->font;
      Select(dc->font, static_cast<FontObject*>(object));
      break;
    case ObjectKind::kBitmap: {
      // Only memory DCs take bitmaps, and a bitmap lives in one DC at a time.
      auto* bitmap = static_cast<BitmapObject*>(object);
      // The stock bitmap is exempt, since every new memory DC starts with it. Selecting a bitmap
      // again into the DC that already holds it is allowed as well.
      if (dc->dcKind != DCKind::kMemory || (!bitmap->stock && bitmap->selections > 0 && dc->bitmap != bitmap)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      previous = dc->bitmap;
      Select(dc->bitmap, bitmap);
      break;
    }
    default:
      return nullptr;
  }
  // Callers can pass this handle back to SelectObject to restore the earlier state, which also
  // frees their own object for deletion.
  return previous ? previous->handle : nullptr;
}

PLATFORM_API BOOL DeleteObject(HGDIOBJ handle) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  GdiObject* object = FindObject(handle);
  if (!object || object->kind == ObjectKind::kDC) {
    SetLastErrorInvalidHandle();
    return FALSE;
  }
  // Reports success without deleting. This comes before the busy test because stock objects are
  // normally selected in some DC.
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  RemoveObject(object);
  return TRUE;
}

PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc_handle, UINT kind) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  if (!dc) return nullptr;
  GdiObject* object = nullptr;
  switch (kind) {
    case OBJ_PEN: object = dc->pen; break;
    case OBJ_BRUSH: object = dc->brush; break;
    case OBJ_FONT: object = dc->font; break;
    case OBJ_BITMAP: object = dc->bitmap; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  return object ? object->handle : nullptr;
}

PLATFORM_API int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  GdiObject* object = FindObject(handle);
  if (!object || size < 0) {
    SetLastErrorInvalidHandle();
    return 0;
  }
  auto copy = [&](const void* record, int record_size) {
    // A null buffer asks for the size needed; otherwise the record is cut to the caller's size and
    // the number of bytes copied is returned.
    if (!buffer) return record_size;
    int n = size < record_size ? size : record_size;
    memcpy(buffer, record, static_cast<size_t>(n));
    return n;
  };
  switch (object->kind) {
    case ObjectKind::kFont:
      return copy(&static_cast<FontObject*>(object)->logfont, sizeof(LOGFONTW));
    case ObjectKind::kPen: {
      auto* pen = static_cast<PenObject*>(object);
      LOGPEN record{static_cast<UINT>(pen->style), {pen->width, 0}, pen->colour};
      return copy(&record, sizeof record);
    }
    case ObjectKind::kBitmap: {
      const Surface& s = *static_cast<BitmapObject*>(object)->surface;
      // Each pixel takes 4 bytes, so a bitmap 10 pixels wide reports 40 bytes per row. The pixel
      // pointer is null, so callers get the dimensions but no access to the pixels.
      BITMAP record{0, s.width, s.height, s.width * 4, 1, 32, nullptr};
      return copy(&record, sizeof record);
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

PLATFORM_API int PlatformGdiObjectCount(void) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  // Includes DCs, so each GetDC adds one until its ReleaseDC; stock objects are left out.
  return TheTable().counted;
}
