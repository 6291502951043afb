/*
 * Builds font descriptions and converts them into the logical font GDI takes.
 * LogfontFromDescription turns the point size into pixels with ScreenDpiY. A description lives by
 * its reference count, and Release ends it through the deleting destructor.
 */
#include "component/font_description.h"

#include <climits>
#include <cstring>

#include "drawing/primitives.h"
#include "framework/destroy_instance.h"
#include "platform/core.h"
#include "platform/gdi.h"

namespace {

constexpr int kDefaultDpi = 96;

// |v| without overflow at INT_MIN.
int32_t SaturatedAbs(int32_t v) { return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v); }

}  // namespace

CXFontDescription::CXFontDescription()
    : m_refCount(0), m_faceName{}, m_style(1), m_size(12), m_word80(0),
      m_colour(kFontDefaultColour), m_word88(0), m_word92(1), m_words96{} {
  SetFace(u"Arial");
}

void CXFontDescription::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

int32_t CXFontDescription::Release() {
  // The count starts at 0, so a Release with no reference taken first also destroys the object.
  if (--m_refCount > 0) return m_refCount;
  DeletingDestructor(1);
  return 0;
}

void CXFontDescription::SetFace(const WCHAR* text) {
  int i = 0;
  for (; text != nullptr && i < kFontFaceLength - 1 && text[i] != 0; ++i) m_faceName[i] = text[i];
  // Clearing the whole tail removes leftovers of a longer earlier name and, for null text, the
  // entire name.
  for (; i < kFontFaceLength; ++i) m_faceName[i] = 0;
}

int ScreenDpiY() {
  HDC screen = GetDC(nullptr);
  int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

void LogfontFromDescription(const CXFontDescription& description, ChartLogFont& logfont) {
  std::memset(&logfont, 0, sizeof logfont);
  // The host's description may come without a terminator: 31 units at most.
  for (int i = 0; i < kFontFaceLength - 1 && description.m_faceName[i] != 0; ++i)
    logfont.lfFaceName[i] = description.m_faceName[i];
  // A negative height asks GDI for character height, not cell height: 12 points at 96 dpi give
  // -(12 * 96 / 72) = -16.
  logfont.lfHeight = -chart::MulDivRound(SaturatedAbs(description.m_size), ScreenDpiY(), 72);
  const int32_t style = description.m_style;
  logfont.lfWeight = (style & kFontBold) ? 700 : 400;
  logfont.lfItalic = (style & kFontItalic) ? 1 : 0;
  logfont.lfUnderline = (style & kFontUnderline) ? 1 : 0;
  logfont.lfStrikeOut = (style & kFontStrikeOut) ? 1 : 0;
}
