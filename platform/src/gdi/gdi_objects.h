// The graphics objects behind the handles and the table that owns them.
// One recursive lock (GraphicsLock) guards the table, every object, the
// window registry and the pixels; it is never held while a window procedure
// runs.
#pragma once

#include <memory>
#include <mutex>

#include "platform/gdi.h"
#include "gdi/raster/canvas.h"

namespace platform {

class SizedFont;

enum class ObjectKind { kPen = OBJ_PEN, kBrush = OBJ_BRUSH, kDC = OBJ_DC, kFont = OBJ_FONT, kBitmap = OBJ_BITMAP };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;
  int selections = 0;  // DCs it is selected in
  HGDIOBJ handle = nullptr;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::kPen) {}
  int style = PS_SOLID;
  int width = 0;
  COLORREF colour = 0;
  bool IsCosmetic() const { return width <= 1; }
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::kBrush) {}
  bool hollow = false;
  COLORREF colour = 0;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::kBitmap) {}
  std::shared_ptr<Surface> surface;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::kFont) {}
  LOGFONTW logfont{};
  std::shared_ptr<SizedFont> face;  // null when no face could be loaded
};

enum class DCKind { kScreen, kMemory, kWindow };

struct DCObject : GdiObject {
  DCObject() : GdiObject(ObjectKind::kDC) {}
  DCKind dcKind = DCKind::kMemory;
  HWND window = nullptr;
  PenObject* pen = nullptr;
  BrushObject* brush = nullptr;
  FontObject* font = nullptr;
  BitmapObject* bitmap = nullptr;  // memory DCs only
  COLORREF textColour = 0;
  COLORREF backColour = 0xFFFFFF;
  int backMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
};

std::recursive_mutex& GraphicsLock();

// Takes ownership, gives the object its handle; counted unless stock.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object, bool stock = false);
// The live object of that handle and kind, or null (ERROR_INVALID_HANDLE set).
void SetLastErrorInvalidHandle();
GdiObject* FindObject(HGDIOBJ handle);
template <typename T>
T* Find(HGDIOBJ handle, ObjectKind kind) {
  GdiObject* object = FindObject(handle);
  if (!object || object->kind != kind) {
    SetLastErrorInvalidHandle();
    return nullptr;
  }
  return static_cast<T*>(object);
}
// Removes and destroys a non-stock object.
void RemoveObject(GdiObject* object);

DCObject* FindDC(HDC dc);
// The stock objects the DCs start with.
PenObject* StockPen(int index);
BrushObject* StockBrush(int index);
FontObject* StockFont();
BitmapObject* StockBitmap();
// Selects the defaults into a new DC.
void SelectDefaults(DCObject* dc);
// Deselects everything (before the DC goes).
void DeselectAll(DCObject* dc);

// The surface a DC draws into (null for the screen, a memory DC's bitmap, a
// window's backing bitmap); null and false for a window that is gone.
bool SurfaceOf(const DCObject* dc, Surface*& surface);
// A canvas over the DC's surface; false when it has none it may draw on.
bool CanvasOf(const DCObject* dc, Canvas& canvas);

}  // namespace platform
