// The setters through which script functions change a chart's requested
// block: each refused value leaves 60003 pending and stores nothing.
#include <cmath>
#include <utility>

#include "chart/chart.h"
#include "chart/chart_types.h"

namespace {

// Passed to SetColor, this value stores nothing and only reads a colour back.
constexpr COLORREF kColourQuery = 0xFBADC0DE;
constexpr COLORREF kColourDefault = static_cast<COLORREF>(-3);
constexpr COLORREF kColourAutomatic = static_cast<COLORREF>(-1);
// The only colour that may be automatic: the legend background.
constexpr int32_t kLegendBackground = 5;

}  // namespace

// The object keeps its class until ChangeChartType finds the requested type different from the
// applied one.
void CXChart::SetType(int32_t type) {
  if (type < 0 || type > chart::kMaxChartType) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  m_requested.m_style.type = type;
}

void CXChart::SetTitle(const WCHAR* text) {
  m_requested.m_texts[kTextTitle].Assign(text);
  PlaceNewTitle();
}

void CXChart::TakeTitle(CXWString&& text) {
  m_requested.m_texts[kTextTitle] = std::move(text);
  PlaceNewTitle();
}

// A non-empty title moves position 0 to 3, while 3 and 4 stay. SetTitlePosition(0) therefore lasts
// only until the next non-empty title is set.
void CXChart::PlaceNewTitle() {
  if (!m_requested.m_texts[kTextTitle].IsEmpty() && m_requested.m_style.titlePosition == 0) {
    m_requested.m_style.titlePosition = 3;
  }
}

void CXChart::SetTitlePosition(int32_t position) {
  if (position != 0 && position != 3 && position != 4) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  m_requested.m_style.titlePosition = position;
}

void CXChart::SetLegendPosition(int32_t position) {
  if (position < 0 || position > 4) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  m_requested.m_style.legendPosition = position;
}

// All three codes are checked before one is stored, so a refused call leaves the orientation as it
// was. (1, 1, 3) stores 1, 1, 1 and (0, 2, 4) stores 0, 0, 0.
void CXChart::SetOrientation(int32_t a, int32_t b, int32_t c) {
  if ((a != 0 && a != 1) || (b != 1 && b != 2) || (c != 3 && c != 4)) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  m_requested.m_style.xAxisHorizontal = a == 1 ? 1 : 0;
  m_requested.m_style.horizontalRightward = b == 1 ? 1 : 0;
  m_requested.m_style.verticalUpward = c == 3 ? 1 : 0;
}

// Bounds that are not finite would never end the graduation loops.
void CXChart::SetXOrigin(double value) {
  if (!std::isfinite(value)) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  ChartAxisBlock& axis = m_requested.m_axis;
  axis.xMinimumGiven = 1;
  axis.xMinimum = value;
  // A maximum left by an earlier SetBounds could lie below the new minimum, so it is marked as not
  // given.
  axis.xMaximumGiven = 0;
}

void CXChart::SetBounds(double minimum, double maximum, int32_t axis_number) {
  // A NaN makes minimum > maximum false, so that test alone would let it through. Equal bounds are
  // accepted.
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum ||
      (axis_number != 0 && axis_number != 1)) {
    m_pendingError = chart::kErrorParameter;
    return;
  }
  ChartAxisBlock& axis = m_requested.m_axis;
  if (axis_number == 0) {
    axis.yBoundsGiven = 1;
    axis.yMinimum = minimum;
    axis.yMaximum = maximum;
  } else {
    axis.xMinimumGiven = 1;
    axis.xMinimum = minimum;
    axis.xMaximumGiven = 1;
    axis.xMaximum = maximum;
  }
}

// The new colour goes into the requested block but the answer comes from the applied one, so a
// call does not return the colour it has just stored.
COLORREF CXChart::SetColor(int32_t index, COLORREF colour) {
  if (index < 0 || index >= kChartColourCount) return kColourAutomatic;
  if (colour != kColourQuery) {
    // The default is resolved first: kColourDefault at index 2 stores 0xC8C8C8. The automatic
    // value is then kept for index 5 and ignored elsewhere.
    if (colour == kColourDefault) colour = chart::kDefaultColours[index];
    if (colour != kColourAutomatic || index == kLegendBackground) {
      m_requested.m_style.colours[index] = colour;
    }
  }
  return m_applied.m_style.colours[index];
}

COLORREF CXChart::GetColor(int32_t index) const {
  if (index < 0 || index >= kChartColourCount) return 0;
  return m_applied.m_style.colours[index];
}

void CXChart::SetPullOut(int32_t sector, int32_t percent) {
  // A sector outside the cap and a table that cannot grow both end in this error; a percentage is
  // limited, never refused.
  if (!m_requested.SetPullOut(sector, percent)) m_pendingError = chart::kErrorParameter;
}
