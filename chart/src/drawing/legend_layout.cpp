// The legend's layout: the entries' text sizes, the arrangement in rows and
// columns that fits the plot, and the box taken off the plot rectangle.
#include <algorithm>
#include <climits>
#include <new>

#include "chart/chart.h"
#include "drawing/chart_text.h"
#include "drawing/primitives.h"
#include "drawing/title_legend.h"

namespace chart {
namespace {

// Frame of the legend box, the room each entry's key takes before its text,
// and the gap between rows.
constexpr int64_t kLegendFrame = 4;
constexpr int64_t kLegendSideFrame = 8;
constexpr int64_t kEntryKeyWidth = 12;
constexpr int64_t kRowGap = 4;
constexpr LONG kMinimumRowHeight = 4;

bool IsSideLegend(int32_t position) { return position == kLegendRight || position == kLegendLeft; }

// Each entry's text measured with the legend font; without a drawing
// context, in a screen context.
void MeasureLegendEntries(CXChart& chart, LegendLayout& layout, SIZE& largest) {
  HDC screen = nullptr;
  if (ChartDC(chart) == nullptr) {
    screen = GetDC(nullptr);
    chart.SetDC(screen);
  }
  {
    CXFontSelector font(chart, ChartDC(chart), kFontLegend, false);
    largest = SIZE{0, kMinimumRowHeight};
    for (int32_t n = chart.NextLegendSeries(0); n != -1; n = chart.NextLegendSeries(n)) {
      const SIZE size = MeasureText(chart, chart.GetSeriesLabel(n));
      // Out of memory ends the legend at the entries measured (noted).
      try {
        layout.entries.push_back(size);
      } catch (const std::bad_alloc&) {
        break;
      }
      largest.cx = std::max(largest.cx, size.cx);
      largest.cy = std::max(largest.cy, size.cy);
    }
  }
  if (screen != nullptr) {
    chart.SetDC(nullptr);
    ReleaseDC(nullptr, screen);
  }
}

struct LegendSize {
  int64_t width;
  int64_t height;
};

class LegendArranger {
 public:
  LegendArranger(LegendLayout& layout, SIZE largest, int32_t position)
      : m_layout(layout), m_largest(largest) {
    m_start = IsSideLegend(position) ? LegendSize{kLegendFrame + kLegendSideFrame, kLegendFrame}
                                     : LegendSize{kLegendFrame, kLegendFrame + kLegendSideFrame};
    for (const SIZE& entry : layout.entries) m_singleRowWidth += entry.cx + kEntryKeyWidth;
  }

  // The size of r rows of c columns; sets the layout's arrangement.
  LegendSize Arrange(int64_t rows, int64_t columns) {
    LegendSize size = m_start;
    if (rows == 1) {
      size.width += m_singleRowWidth;
      m_layout.columnWidth = -1;
    } else {
      size.width += columns * (m_largest.cx + kEntryKeyWidth);
      m_layout.columnWidth = m_largest.cx;
    }
    size.height += rows * (m_largest.cy + kRowGap);
    m_layout.rowHeight = m_largest.cy;
    m_layout.rows = static_cast<int32_t>(rows);
    m_layout.columns = static_cast<int32_t>(columns);
    return size;
  }

 private:
  LegendLayout& m_layout;
  SIZE m_largest;
  LegendSize m_start{};
  int64_t m_singleRowWidth = 0;
};

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// Side legends grow columns from one column of n rows, top and bottom
// legends grow rows from one row of n columns, until the size fits the
// box; when nothing fits, the first arrangement is taken.
LegendSize ChooseArrangement(LegendArranger& arranger, int64_t n, int32_t position, const ChartRect& box) {
  const int64_t box_width = int64_t{box.right} - box.left;
  const int64_t box_height = int64_t{box.bottom} - box.top;
  auto fits = [&](const LegendSize& size) { return size.width <= box_width && size.height <= box_height; };
  const bool side = IsSideLegend(position);
  int64_t lines = n;  // rows of a side legend, columns of a top or bottom one
  int64_t across = 1;
  for (;;) {
    const LegendSize size = side ? arranger.Arrange(lines, across) : arranger.Arrange(across, lines);
    if (fits(size)) return size;
    if (lines < 2) break;
    ++across;
    lines = CeilDiv(n, across);
  }
  return side ? arranger.Arrange(n, 1) : arranger.Arrange(1, n);
}

LONG Clamp32(int64_t value) { return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void ComputeLegendRect(CXChart& chart, LegendLayout& layout, ChartRect& plot, bool shrink) {
  const int32_t position = chart.Applied().m_style.legendPosition;
  if (position < kLegendRight || position > kLegendBottom) return;
  SIZE largest{};
  MeasureLegendEntries(chart, layout, largest);
  LegendArranger arranger(layout, largest, position);
  ChartRect& box = layout.box;
  box = plot;
  const LegendSize size =
      ChooseArrangement(arranger, static_cast<int64_t>(layout.entries.size()), position, box);
  const int64_t w = size.width;
  const int64_t h = size.height;

  // Centred along the side it stands on when it is shorter than the plot.
  if (IsSideLegend(position) && h < int64_t{box.bottom} - box.top) {
    box.top = Clamp32((int64_t{box.top} + box.bottom - h) / 2);
    box.bottom = Clamp32(box.top + h);
  } else if (!IsSideLegend(position) && w < int64_t{box.right} - box.left) {
    box.left = Clamp32((int64_t{box.left} + box.right - w) / 2);
    box.right = Clamp32(box.left + w);
  }
  switch (position) {
    case kLegendRight:
      box.left = Clamp32(plot.right - w);
      plot.right = box.left;
      break;
    case kLegendLeft:
      box.right = Clamp32(plot.left + w);
      plot.left = box.right;
      break;
    case kLegendTop:
      box.bottom = Clamp32(plot.top + h);
      plot.top = box.bottom;
      break;
    default:
      box.top = Clamp32(plot.bottom - h);
      plot.bottom = box.top;
      break;
  }
  if (!shrink) return;
  // The box keeps clear of the plot on both sides across the band.
  RECT inflated{box.left, box.top, box.right, box.bottom};
  const int margin = static_cast<int>(kLegendFrame);
  if (IsSideLegend(position)) {
    InflateRect(&inflated, -margin, 0);
  } else {
    InflateRect(&inflated, 0, -margin);
  }
  box = ChartRect{inflated.left, inflated.top, inflated.right, inflated.bottom};
}

}  // namespace chart
