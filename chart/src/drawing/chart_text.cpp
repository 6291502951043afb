#include "drawing/chart_text.h"

#include <algorithm>

#include "chart/chart.h"
#include "drawing/gdi_selection.h"
#include "drawing/primitives.h"
#include "framework/wide_text.h"

namespace chart {
namespace {

constexpr int32_t kHorizontalMask = 3;
constexpr int32_t kVerticalMask = 12;
constexpr LONG kTurnedEscapement = 900;
// The box DrawTextW measures a text of several lines in.
constexpr LONG kCalculationExtent = 10000;

bool HasLineBreak(const WCHAR* text) { return WideFindText(text, u"\r\n") != nullptr; }

UINT TextLength(const WCHAR* text) { return static_cast<UINT>(WideLength(text)); }

// The text's size measured in dc; false when dc cannot measure it.
bool MeasureIn(HDC dc, const WCHAR* text, SIZE& size) {
  if (HasLineBreak(text)) {
    RECT box{0, 0, kCalculationExtent, kCalculationExtent};
    if (DrawTextW(dc, text, -1, &box, DT_CALCRECT) == 0) return false;
    size = SIZE{box.right - box.left, box.bottom - box.top};
    return true;
  }
  return GetTextExtentExPointW(dc, text, static_cast<int>(TextLength(text)), 0, nullptr, nullptr,
                               &size) != FALSE;
}

// The midpoint of two coordinates (integer division, toward zero), without
// overflow.
LONG Midpoint(LONG a, LONG b) { return static_cast<LONG>((int64_t{a} + b) / 2); }

// Keeps the DC's background mode transparent for a while.
class ScopedTransparentText {
 public:
  explicit ScopedTransparentText(HDC dc) : m_dc(dc), m_previous(SetBkMode(dc, TRANSPARENT)) {}
  ~ScopedTransparentText() {
    if (m_previous != 0) SetBkMode(m_dc, m_previous);
  }
  ScopedTransparentText(const ScopedTransparentText&) = delete;
  ScopedTransparentText& operator=(const ScopedTransparentText&) = delete;

 private:
  HDC m_dc;
  int m_previous;
};

// Keeps the DC's text alignment for a while.
class ScopedTextAlign {
 public:
  ScopedTextAlign(HDC dc, UINT align) : m_dc(dc), m_previous(SetTextAlign(dc, align)) {}
  ~ScopedTextAlign() {
    if (m_previous != GDI_ERROR) SetTextAlign(m_dc, m_previous);
  }
  ScopedTextAlign(const ScopedTextAlign&) = delete;
  ScopedTextAlign& operator=(const ScopedTextAlign&) = delete;

 private:
  HDC m_dc;
  UINT m_previous;
};

// The DC's current font turned to read upward; null when it has none.
HFONT CreateTurnedFont(HDC dc) {
  LOGFONTW font{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) == 0) return nullptr;
  font.lfEscapement = kTurnedEscapement;
  font.lfOrientation = kTurnedEscapement;
  return CreateFontIndirectW(&font);
}

RECT AsRect(const ChartRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Where a text of length units lies along one axis of the anchor [low,
// high], for the alignment part (0 start, 1 centre, 2 end), and the
// coordinate of its reference point. Centred texts span mid - length/2 ..
// mid + length/2 with the reference at mid, or, when the platform places
// the text from its start on that axis, mid - length/2 .. + length with the
// reference there.
struct Span {
  LONG low;
  LONG high;
  LONG reference;
};

Span PlaceAlong(LONG low, LONG high, LONG length, int32_t part, bool centre_from_start) {
  switch (part) {
    case 1: {
      const LONG mid = Midpoint(low, high);
      if (centre_from_start) return Span{mid - length / 2, mid - length / 2 + length, mid - length / 2};
      return Span{mid - length / 2, mid + length / 2, mid};
    }
    case 2:
      return Span{high - length, high, high};
    default:
      return Span{low, low + length, low};
  }
}

void DrawHorizontal(HDC dc, const WCHAR* text, const ChartRect& anchor, SIZE size, int32_t flags,
                    UINT format, bool clip, ChartRect& box) {
  const int32_t across = flags & kHorizontalMask;
  const int32_t down = (flags & kVerticalMask) >> 2;
  const Span x = PlaceAlong(anchor.left, anchor.right, size.cx, across, false);
  const Span y = PlaceAlong(anchor.top, anchor.bottom, size.cy, down, true);
  box = ChartRect{x.low, y.low, x.high, y.high};
  if (HasLineBreak(text)) {
    if (box.right == box.left) {
      box.right = box.left + size.cx;
      box.bottom = box.top + size.cy;
    }
    RECT lines = AsRect(box);
    DrawTextW(dc, text, -1, &lines, format);
    return;
  }
  UINT align = across == 1 ? TA_CENTER : across == 2 ? TA_RIGHT : TA_LEFT;
  if (down == 2) align |= TA_BOTTOM;
  ScopedTextAlign alignment(dc, align);
  const RECT clip_rect = AsRect(anchor);
  ExtTextOutW(dc, x.reference, y.reference, clip ? ETO_CLIPPED : 0, &clip_rect, text,
              TextLength(text), nullptr);
}

// Text reading upward: its width runs along y (from the bottom up), its
// height along x. At the bottom alignment the cell lies left of the
// reference point, so a text at the anchor's right edge ends there.
void DrawTurned(HDC dc, const WCHAR* text, const ChartRect& anchor, SIZE size, int32_t flags,
                bool clip, ChartRect& box) {
  const int32_t across = flags & kHorizontalMask;
  const int32_t down = (flags & kVerticalMask) >> 2;
  const Span x = PlaceAlong(anchor.left, anchor.right, size.cy, across, true);
  const Span y = PlaceAlong(anchor.top, anchor.bottom, size.cx, down, false);
  box = ChartRect{x.low, y.low, x.high, y.high};
  UINT align = down == 1 ? TA_CENTER : down == 2 ? TA_LEFT : TA_RIGHT;
  if (across == 2) align |= TA_BOTTOM;
  GdiSelection turned(dc, CreateTurnedFont(dc));
  ScopedTextAlign alignment(dc, align);
  const RECT clip_rect = AsRect(anchor);
  ExtTextOutW(dc, x.reference, y.reference, clip ? ETO_CLIPPED : 0, &clip_rect, text,
              TextLength(text), nullptr);
}

}  // namespace

CXFontSelector::CXFontSelector(CXChart& chart, HDC dc, int32_t font_index, bool colour)
    : m_dc(dc) {
  if (font_index < 0 || font_index >= kChartFontCount) return;
  const ChartFontRecord& record = chart.Applied().m_fonts[font_index];
  m_font = CreateFontIndirectW(&record.font);
  if (m_font != nullptr) m_previousFont = SelectObject(m_dc, m_font);
  if (colour) {
    m_previousColour = SetTextColor(m_dc, record.colour);
    m_colourSet = m_previousColour != CLR_INVALID;
  }
}

CXFontSelector::~CXFontSelector() {
  if (m_colourSet) SetTextColor(m_dc, m_previousColour);
  if (m_font == nullptr) return;
  if (m_previousFont != nullptr) SelectObject(m_dc, m_previousFont);
  DeleteObject(m_font);
}

SIZE MeasureText(CXChart& chart, const WCHAR* text) {
  if (text == nullptr) text = u"";
  HDC dc = ChartDC(chart);
  SIZE size{0, 0};
  if (MeasureIn(dc, text, size)) return size;
  // A context without a usable font (or none at all): its font measured in
  // a screen context.
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return SIZE{0, 0};
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  HGDIOBJ previous = font != nullptr ? SelectObject(screen, font) : nullptr;
  if (!MeasureIn(screen, text, size)) size = SIZE{0, 0};
  if (previous != nullptr) SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return size;
}

int32_t DrawChartText(CXChart& chart, const WCHAR* text, const ChartRect& anchor, bool fit,
                      int32_t flags, bool horizontal, bool clip, SIZE* size) {
  if (text == nullptr) text = u"";
  HDC dc = ChartDC(chart);
  ScopedTransparentText transparent(dc);
  SIZE measured = MeasureText(chart, text);
  if (size != nullptr) *size = measured;
  UINT format = static_cast<UINT>(flags);
  if ((flags & kVerticalMask) == kTextMiddle) format |= DT_SINGLELINE;
  if (clip) format |= DT_NOCLIP;

  ChartRect box{};
  if (horizontal) {
    DrawHorizontal(dc, text, anchor, measured, flags, format, clip, box);
  } else {
    if (fit) {
      const ChartRect& plot = chart.PlotRect();
      measured.cx = std::min<LONG>(measured.cx, static_cast<LONG>((int64_t{plot.bottom} - plot.top) / 2));
    }
    DrawTurned(dc, text, anchor, measured, flags, clip, box);
  }

  ChartRect& extent = chart.ExtentRect();
  const RECT box_rect = AsRect(box);
  RECT extent_rect = AsRect(extent);
  if (IsRectEmpty(&extent_rect)) {
    extent = box;
  } else {
    UnionRect(&extent_rect, &extent_rect, &box_rect);
    extent = ChartRect{extent_rect.left, extent_rect.top, extent_rect.right, extent_rect.bottom};
  }
  return measured.cy;
}

void DrawChartTextAt(CXChart& chart, const WCHAR* text, int32_t x, int32_t y, bool fit,
                     int32_t flags, bool horizontal, bool clip) {
  DrawChartText(chart, text, ChartRect{x, y, x, y}, fit, flags, horizontal, clip, nullptr);
}

}  // namespace chart
