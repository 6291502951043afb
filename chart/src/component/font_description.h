// CXFontDescription: a font made by grCreateFont, or handed in by the host
// as a font argument (parameter type 0x41) with the same layout: the slot
// table (slot 0 deleting destructor, slot 1 Release), a reference count,
// then the face name and the style, size and colour words. Addresses are
// pointer-width; the other fields keep their order and widths.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_records.h"
#include "platform/types.h"

// Style bits of a font description (bit 0 is not read).
enum : int32_t {
  kFontUnderline = 1 << 1,
  kFontItalic = 1 << 2,
  kFontBold = 1 << 3,
  kFontStrikeOut = 1 << 4,
};

constexpr int kFontFaceLength = 32;
// The colour that means "the default": stored as 0 in a font record.
constexpr COLORREF kFontDefaultColour = static_cast<COLORREF>(-3);

class CXFontDescription {
 public:
  // "Arial", style 1, 12 points, the default colour, count 0.
  CXFontDescription();

  virtual void DeletingDestructor(unsigned flags);  // 0
  // Drops a reference; the last one destroys the object.
  virtual int32_t Release();                        // 1

  int32_t m_refCount;
  WCHAR m_faceName[kFontFaceLength];  // unit 31 is always 0
  int32_t m_style;
  int32_t m_size;  // points
  int32_t m_word80;
  COLORREF m_colour;
  int32_t m_word88;
  int32_t m_word92;
  int32_t m_words96[3];

  // Sets the face from text: at most 31 characters, then a terminator.
  void SetFace(const WCHAR* text);

 protected:
  ~CXFontDescription() = default;
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
};

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CXFontDescription, m_refCount) == 4);
static_assert(offsetof(CXFontDescription, m_faceName) == 8);
static_assert(offsetof(CXFontDescription, m_style) == 72);
static_assert(offsetof(CXFontDescription, m_size) == 76);
static_assert(offsetof(CXFontDescription, m_colour) == 84);
static_assert(sizeof(CXFontDescription) == 108);
#pragma GCC diagnostic pop
#endif

// The LOGFONTW of a description: face (at most 31 units), height
// -MulDiv(|size|, screen dpi, 72), weight 700 for bold else 400, italic,
// underline and strike-out from the style bits; every other member 0.
void LogfontFromDescription(const CXFontDescription& description, ChartLogFont& logfont);
// The screen's vertical resolution; 96 when the screen answers none.
int ScreenDpiY();
