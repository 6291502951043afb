// Graphics of the handheld platform: device contexts, pens, brushes, fonts,
// bitmaps, the integer rasteriser, text and the rectangle helpers.
//
// Objects are handles of one process-wide table; every call checks the
// handle it is given, and a call on DC 0, a deleted object or an object of
// the wrong kind fails (0, FALSE or CLR_INVALID) with ERROR_INVALID_HANDLE
// and draws nothing. Stock objects live outside the count of live objects
// and survive DeleteObject, which answers TRUE for them.
//
// Bitmaps are true colour whatever DC they are made compatible with: a pixel
// reads back as exactly the COLORREF drawn (top byte masked off). Pixel rules:
// - cosmetic pens (width 0 or 1): each segment from its first point
//   (drawn) to its last point (not drawn); the minor coordinate at each step
//   is the ideal line's value rounded to the nearest integer, halves rounded
//   away from the segment's start;
// - polygons: a pixel is filled when its centre lies inside (alternate
//   rule), so right and bottom edges are exclusive; the closed outline is
//   then drawn with the pen;
// - ellipses: on the inclusive box (left..right-1, top..bottom-1), a pixel
//   is inside when its centre lies in the ellipse touching the outer edges
//   of that box; the pixels of the inside with a 4-neighbour outside are the
//   outline of a cosmetic pen, the rest the brush's;
// - wide pens (width > 1): every pixel whose centre lies within width/2 of
//   the path (round caps and joins); the path runs through pixel centres for
//   odd widths and half a pixel up and left for even ones, so a straight
//   line covers exactly width rows or columns;
// - everything is clipped to the DC's bitmap with 64-bit arithmetic, so
//   coordinates far outside cost nothing.
#pragma once

#include "platform/types.h"

typedef DWORD COLORREF;
typedef void* HGDIOBJ;
struct HDC__;
typedef HDC__* HDC;
struct HPEN__;
typedef HPEN__* HPEN;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HWND__;
typedef HWND__* HWND;

inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return (COLORREF)r | ((COLORREF)g << 8) | ((COLORREF)b << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return (BYTE)(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return (BYTE)((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return (BYTE)((c >> 16) & 0xFF); }
#define CLR_INVALID 0xFFFFFFFFu

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef INT* LPINT;
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8);

// ---- stock objects ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// ---- object kinds (GetCurrentObject) ----
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// ---- pens ----
#define PS_SOLID 0
#define PS_NULL 5

// ---- raster operations of PatBlt ----
#define BLACKNESS 0x00000042u
#define PATCOPY 0x00F00021u
#define WHITENESS 0x00FF0062u

// ---- device capabilities ----
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// ---- text ----
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_TOP 0x0000
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

// The font record: 92 bytes on every build (no addresses).
struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW* LPLOGFONTW;
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is 92 bytes");
static_assert(offsetof(LOGFONTW, lfEscapement) == 8 && offsetof(LOGFONTW, lfWeight) == 16 &&
                  offsetof(LOGFONTW, lfItalic) == 20 && offsetof(LOGFONTW, lfCharSet) == 23 &&
                  offsetof(LOGFONTW, lfFaceName) == 28,
              "LOGFONTW field offsets");

// What GetObjectW answers for a bitmap. bmBits is null: pixels are read with
// GetPixel or PlatformGetBitmapRows.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// What GetObjectW answers for a pen.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

// ---- gradients ----
typedef WORD COLOR16;
struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
static_assert(sizeof(TRIVERTEX) == 16 && sizeof(GRADIENT_RECT) == 8);
static_assert(offsetof(TRIVERTEX, Red) == 8 && offsetof(TRIVERTEX, Alpha) == 14 &&
              offsetof(GRADIENT_RECT, LowerRight) == 4);
#define GRADIENT_FILL_RECT_H 0x00000000u
#define GRADIENT_FILL_RECT_V 0x00000001u
typedef BOOL (*GradientFillProc)(HDC dc, TRIVERTEX* vertices, ULONG vertex_count, void* mesh,
                                 ULONG mesh_count, ULONG mode);

// ---- device contexts ----
// GetDC(null) answers a new screen DC: 96 dpi, no drawing surface (drawing
// on it succeeds and paints nothing). GetDC(window) answers a DC over the
// window's backing bitmap, following the window's size; once the window is
// gone, drawing on it fails. ReleaseDC deletes either.
PLATFORM_API HDC GetDC(HWND window);
PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// A memory DC (dc may be null) holding the stock 1x1 bitmap, the black pen,
// the white brush and the system font.
PLATFORM_API HDC CreateCompatibleDC(HDC dc);
// Deletes the DC; the objects selected in it become free to delete.
PLATFORM_API BOOL DeleteDC(HDC dc);
// LOGPIXELSX/Y 96, BITSPIXEL 32, PLANES 1, HORZRES/VERTRES the size of the
// DC's bitmap (640 x 480 for the screen); 0 for anything else.
PLATFORM_API int GetDeviceCaps(HDC dc, int index);

// ---- objects ----
// A true-colour bitmap, black. Fails (ERROR_INVALID_PARAMETER) for a width
// or height below 1 or above 32767, or more than 2^26 pixels; with
// ERROR_NOT_ENOUGH_MEMORY when the pixels cannot be allocated.
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Styles PS_SOLID and PS_NULL; width 0 and 1 are cosmetic 1-pixel pens; a
// negative width or another style fails (ERROR_INVALID_PARAMETER).
PLATFORM_API HPEN CreatePen(int style, int width, COLORREF colour);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF colour);
PLATFORM_API HGDIOBJ GetStockObject(int index);
// Answers the previously selected object of the same kind. Fails (null) on
// an invalid DC or object, and for a bitmap already selected in another DC.
PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails (FALSE) while the object is selected in a DC; TRUE and no change for
// a stock object.
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
// Copies LOGFONTW (font), BITMAP (bitmap) or LOGPEN (pen), at most size bytes;
// a null buffer answers the size needed. 0 on failure.
PLATFORM_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

// ---- drawing ----
PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
PLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Rectangles only (GRADIENT_RECT meshes), horizontal or vertical; colours
// from the 16-bit channels' high bytes. A rectangle between vertices (x1, y1)
// and (x2, y2) fills [x1, x2) x [y1, y2), the colour interpolated per row
// (vertical) or per column (horizontal). Also reached by name in
// "CoreDll.dll".
PLATFORM_API BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertex_count, void* mesh,
                               ULONG mesh_count, ULONG mode);
// The pixel's COLORREF; CLR_INVALID outside the bitmap or on a DC without one.
PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);

// ---- text ----
// Height rules: lfHeight < 0 is the em height in pixels, > 0 the cell height,
// 0 the default em height of 16 pixels; |lfHeight| is capped at 2000.
// Weight >= 600 selects the bold face; italic, underline and strike-out are
// honoured. Faces are matched through the platform's own font configuration
// ("Arial" is a metric-compatible face).
PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* font);
PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF colour);
PLATFORM_API COLORREF GetTextColor(HDC dc);
PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF colour);
// Answers the previous mode; 0 on failure.
PLATFORM_API int SetBkMode(HDC dc, int mode);
PLATFORM_API int GetBkMode(HDC dc);
// Answers the previous alignment; GDI_ERROR on failure.
#define GDI_ERROR 0xFFFFFFFFu
PLATFORM_API UINT SetTextAlign(HDC dc, UINT align);
PLATFORM_API UINT GetTextAlign(HDC dc);
// Draws count characters (glyphs monochrome, hinted integer advances) with the
// reference point (x, y) placed by the alignment in the text's own frame;
// the font's escapement turns the text (900 reads upward). ETO_CLIPPED clips
// to rect; ETO_OPAQUE first fills rect with the background colour. dx, when
// given, holds each character's advance.
PLATFORM_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                              UINT count, const INT* dx);
// Lines break at CR LF, a lone CR or a lone LF (no empty line after a final
// break); they are drawn upright whatever the font's escapement. DT_CALCRECT sets rect's right and bottom to the widest line and the
// lines' height without drawing. Answers the height of the text, or with
// DT_VCENTER or DT_BOTTOM the offset from rect's top to its bottom; 0 on
// failure. count -1: the text is terminated.
PLATFORM_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
// Width = the sum of the advances, height = the cell height (ascent +
// descent). The escapement is ignored.
PLATFORM_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// As above; fit (when given) answers how many characters fit in max_extent,
// dx (when given) the extent up to and including each character.
PLATFORM_API BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int max_extent,
                                        LPINT fit, LPINT dx, LPSIZE size);

// ---- rectangles (right and bottom exclusive) ----
PLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
PLATFORM_API BOOL SetRectEmpty(LPRECT rect);
PLATFORM_API BOOL IsRectEmpty(const RECT* rect);
// An empty operand is ignored; FALSE (and an empty result) when both are.
PLATFORM_API BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b);
// FALSE and an empty result when the two only touch or do not meet.
PLATFORM_API BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b);
// Edges moved beyond the 32-bit range stop at its ends.
PLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy);

// ---- stand-in inspection ----
// Live graphics objects (DCs, pens, brushes, fonts, bitmaps; stock objects
// not counted). Tests read it before and after a drawing.
PLATFORM_API int PlatformGdiObjectCount(void);
// Copies rows [first_row, first_row + row_count) of the bitmap, top-down, as
// COLORREFs, width values a row, into out (capacity values). FALSE for an
// invalid bitmap, rows outside it or too small a buffer.
PLATFORM_API BOOL PlatformGetBitmapRows(HBITMAP bitmap, int first_row, int row_count,
                                        COLORREF* out, size_t capacity);
