/*
 * Handles the labels in two passes over the sectors: one shrinks the radius before the circle is
 * filled, the other draws around the finished circle. Both build their texts through PieLabelTexts
 * and take the alignment from the sector's mid angle, so the room reserved follows the same layout
 * as the drawing. The geometry's total must be set before either pass, because mid angles and
 * percentages divide by it.
 */
#include "kinds/pie_labels.h"

#include <algorithm>
#include <cmath>

#include "chart/pie_chart.h"
#include "drawing/chart_text.h"
#include "kinds/pie_geometry.h"

namespace chart {

namespace {

// Masks that split the alignment flags into a horizontal and a vertical part, so that each can be
// tested alone.
constexpr int32_t kHorizontalPart = 3;
constexpr int32_t kVerticalPart = 12;
// Labels keep this many pixels from their anchor; the fitting keeps 3 more
// from the plot's edges.
constexpr int32_t kLabelGap = 4;
constexpr int32_t kFitMargin = 3;
// Labels of sectors smaller than a thirtieth of the turn may be dropped.
constexpr double kSmallSectorAngle = kPieTwoPi / 30;

bool IsShown(CXPieChart& chart, int32_t flag) { return chart.Applied().m_showFlags[flag] != 0; }

int64_t SquaredDiagonal(const RECT& box) {
  const int64_t w = int64_t{box.right} - box.left;
  const int64_t h = int64_t{box.bottom} - box.top;
  return w * w + h * h;
}

RECT ToRect(const ChartRect& box) { return RECT{box.left, box.top, box.right, box.bottom}; }

}  // namespace

// A text that is not shown leaves its mask null; Build tests the same flags and so does not use
// that mask.
PieLabelTexts::PieLabelTexts(CXPieChart& chart)
    : m_chart(chart),
      m_valueMask(IsShown(chart, kShowValue) ? MakeValueMask(chart, kTextValueMask) : nullptr),
      m_percentMask(IsShown(chart, kShowPercent) ? MakeValueMask(chart, kTextPercentMask)
                                                 : nullptr) {}

void PieLabelTexts::Build(const PieSector& sector) {
  // One object serves all sectors, so the previous sector's texts must go first.
  for (CXWString& text : m_texts) text.Empty();
  if (IsShown(m_chart, kShowLabel)) {
    const CXTextSeries* labels = m_chart.Series().GetLabels();
    if (labels != nullptr) m_texts[0].Assign(labels->GetText(sector.category));
  }
  if (IsShown(m_chart, kShowValue)) {
    FormatValueLabel(m_chart, sector.value, m_texts[1], m_valueMask.get(), -1);
  }
  if (IsShown(m_chart, kShowPercent)) {
    // The signed value is used, not the magnitude: -25 in a total of 100 fills a quarter of the
    // pie but is labelled as -25 percent.
    FormatValueLabel(m_chart, sector.value / m_chart.Geometry().total * 100, m_texts[2],
                     m_percentMask.get(), -1);
  }
}

SIZE PieLabelTexts::Measure() const {
  SIZE size{0, 0};
  for (const CXWString& text : m_texts) {
    if (text.IsEmpty()) continue;
    const SIZE one = MeasureText(m_chart, text.GetText());
    size.cx = std::max(size.cx, one.cx);
    size.cy += one.cy;
  }
  return size;
}

void FitPieRadius(CXPieChart& chart) {
  CXFontSelector font(chart, static_cast<HDC>(chart.GetDC()), kFontLabel, false);
  PieGeometry& pie = chart.Geometry();
  const ChartRect& plot = chart.PlotRect();
  const int64_t half_width = (int64_t{plot.right} - plot.left) / 2 - kFitMargin;
  const int64_t half_height = (int64_t{plot.bottom} - plot.top) / 2 - kFitMargin;
  PieLabelTexts texts(chart);
  ForEachPieSector(chart, [&](const PieSector& sector) {
    const double mid = PieMidAngle(chart, sector);
    texts.Build(sector);
    SIZE size = texts.Measure();
    const int32_t flags = PieLabelAlignment(mid);
    // A centred label reaches only half its size to either side of its anchor, so only that half
    // takes room from the radius.
    if ((flags & kHorizontalPart) == kTextCentre) size.cx /= 2;
    if ((flags & kVerticalPart) == kTextMiddle) size.cy /= 2;
    const int32_t pull_out = PiePullOut(chart, sector.category);
    const double sine = std::fabs(std::sin(mid));
    const double cosine = std::fabs(std::cos(mid));
    // Near 12 and 6 o'clock the sine approaches 0 and the width sets no useful limit, so the
    // division is skipped. At 3 o'clock in a plot 400 wide, a label 40 wide with pull-out 10
    // allows (197 - 40 - 4) / 1 - 10 = 143. The result can fall below 1, and the caller then draws
    // no circle.
    if (sine > 0.01) {
      pie.radius = std::min(
          pie.radius,
          TruncatePixel(static_cast<double>(half_width - size.cx - kLabelGap) / sine - pull_out));
    }
    if (cosine > 0.01) {
      pie.radius = std::min(pie.radius,
                            TruncatePixel(static_cast<double>(half_height - size.cy - kLabelGap) /
                                              cosine -
                                          pull_out));
    }
  });
}

void PlacePieLabel(CXPieChart& chart, const PieLabelTexts& texts, int32_t x, int32_t y,
                   int32_t flags, double sector_angle, PieLabelPlace& place) {
  const SIZE size = texts.Measure();
  const int32_t depth = PieDepth(chart);
  switch (flags & kVerticalPart) {
    case kTextTop: y += kLabelGap; break;
    case kTextMiddle: y -= size.cy / 2; break;
    // ComputePieGeometry has already taken the depth off the plot's top and right, so moving
    // labels up or right by it uses room kept free.
    default: y -= depth + size.cy + kLabelGap; break;
  }
  switch (flags & kHorizontalPart) {
    case kTextLeft: x += depth + kLabelGap; break;
    case kTextRight: x -= kLabelGap; break;
    default: break;  // the drawing centres the texts on x
  }
  // Larger sectors are labelled whatever they overlap.
  if (sector_angle < kSmallSectorAngle) {
    const RECT box{x, y, x + size.cx, y + size.cy};
    const RECT last = ToRect(place.lastBox);
    RECT overlap;
    if (IntersectRect(&overlap, &box, &last)) {
      const int64_t last_diagonal = SquaredDiagonal(last);
      // Compares squares to ask whether the overlap's diagonal exceeds half the last box's. For a
      // last box of 30 by 40 (2500), an overlap of 20 by 20 gives 3200 and drops the label, while
      // 15 by 15 gives 1800 and keeps it. A dropped label leaves lastBox alone, so the next one is
      // compared with the last label drawn.
      if (4 * SquaredDiagonal(overlap) > last_diagonal && last_diagonal > 4) return;
    }
  }
  int32_t height = 0;
  for (int i = 0; i < PieLabelTexts::kCount; ++i) {
    const CXWString& text = texts.Text(i);
    if (text.IsEmpty()) continue;
    SIZE drawn{0, 0};
    const int32_t top = y + height;
    // y already holds the vertical placement, so each text is drawn from its top, and the returned
    // height moves the next one down.
    height += DrawChartText(chart, text.GetText(), ChartRect{x, top, x, top}, false,
                            (flags & kHorizontalPart) | kTextTop, true, false, &drawn);
  }
  place.lastBox = ChartRect{x, y, x + size.cx, y + height};
}

void DrawPieLabels(CXPieChart& chart) {
  CXFontSelector font(chart, static_cast<HDC>(chart.GetDC()), kFontLabel, true);
  const double total = chart.Geometry().total;
  PieLabelTexts texts(chart);
  // Lives across the whole walk, since each label is checked against an earlier one.
  PieLabelPlace place;
  ForEachPieSector(chart, [&](const PieSector& sector) {
    const double mid = PieMidAngle(chart, sector);
    const PiePixelPoint anchor = PiePoint(chart, mid, PiePullOut(chart, sector.category));
    texts.Build(sector);
    PlacePieLabel(chart, texts, anchor.x, anchor.y, PieLabelAlignment(mid),
                  sector.magnitude / total * kPieTwoPi, place);
  });
}

}  // namespace chart
