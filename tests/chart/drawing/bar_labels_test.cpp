// The value labels of column, stacked and min-max charts: the texts, fonts
// and anchors their slot draws, compared pixel for pixel with the same
// texts drawn at the anchors the placement rules give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/chart_text.h"
#include "support/bar_canvas.h"

namespace chart_test {
namespace {

// One label as the slot should draw it.
struct ExpectedLabel {
  std::u16string text;
  int32_t x;
  int32_t y;
  int32_t flags;
};

// The labels drawn by slot 31 are exactly these texts in the label font at
// these anchors: both canvases must match pixel for pixel.
void ExpectLabels(BarCanvas& bars, const std::vector<ExpectedLabel>& expected) {
  CXAxisChart& chart = bars.Chart();
  chart.ComputeBarWidth();
  const int before = PlatformGdiObjectCount();
  chart.DrawValueLabels();
  EXPECT_EQ(PlatformGdiObjectCount(), before);
  const std::vector<COLORREF> drawn = bars.Canvas().Rows();
  EXPECT_GT(bars.Canvas().Count(kLabelColour), 0);
  bars.Canvas().Clear();
  {
    chart::CXFontSelector font(chart, bars.Canvas().Dc(), chart::kFontLabel, true);
    for (const ExpectedLabel& label : expected) {
      chart::DrawChartTextAt(chart, label.text.c_str(), label.x, label.y, false, label.flags, true,
                             false);
    }
  }
  EXPECT_TRUE(drawn == bars.Canvas().Rows());
}

constexpr int32_t kAbove = chart::kTextCentre | chart::kTextBottom;
constexpr int32_t kBelow = chart::kTextCentre | chart::kTextTop;
constexpr int32_t kCentred = chart::kTextCentre | chart::kTextMiddle;

// Above a standing column, below a hanging one, none outside the Y range.
TEST(BarLabels, ColumnLabelsSitBeyondTheBarEnds) {
  BarCanvas bars(1);
  bars.Set(1, 0, 4.0);
  bars.Set(2, 0, -2.0);
  bars.Set(3, 0, 12.0);  // above the Y maximum 9
  ExpectLabels(bars, {{u"4", 13, 48, kAbove}, {u"-2", 20, 112, kBelow}});
}

// Horizontal bars put the label right of a bar that runs right, left of
// one that runs left.
TEST(BarLabels, HorizontalLabelsSitBesideTheBarEnds) {
  BarCanvas bars(1, BarLayout::kHorizontal);
  bars.Set(1, 0, 4.0);
  bars.Set(2, 0, -2.0);
  // Two series share the slot: bars of 10 px from y = 10.
  ExpectLabels(bars, {{u"4", 92, 15, chart::kTextLeft | chart::kTextMiddle},
                      {u"-2", 28, 25, chart::kTextRight | chart::kTextMiddle}});
}

// -5 and 3 label their segments 5 and 3 and the stack 8; an empty
// category shows the total 0 at the base.
TEST(BarLabels, StackLabelsShowMagnitudesAndTotals) {
  BarCanvas bars(9);
  bars.Set(1, 1, -5.0);
  bars.Set(2, 1, 3.0);
  ExpectLabels(bars, {{u"0", 20, 88, kAbove},
                      {u"5", 60, 65, kCentred},
                      {u"3", 60, 25, kCentred},
                      {u"8", 60, 8, kAbove},
                      {u"0", 100, 88, kAbove}});
}

// The value mask (text 7) formats every label.
TEST(BarLabels, LabelsGoThroughTheValueMask) {
  BarCanvas bars(9);
  bars.Chart().Axis().lastVisibleCategory = 1;
  bars.Chart().Applied().m_texts[kTextValueMask] = u"99,99";
  bars.Set(1, 1, -5.0);
  bars.Set(2, 1, 3.0);
  ExpectLabels(bars, {{u"0,00", 20, 88, kAbove},
                      {u"5,00", 60, 65, kCentred},
                      {u"3,00", 60, 25, kCentred},
                      {u"8,00", 60, 8, kAbove}});
}

// A zero segment gets its label only when asked for.
TEST(BarLabels, ZeroSegmentsAreLabelledOnRequest) {
  for (int32_t flag : {0, 1}) {
    BarCanvas bars(9);
    bars.Chart().Axis().lastVisibleCategory = 0;
    bars.Chart().Applied().m_showFlags[kShowValueIfNull] = flag;
    bars.Set(1, 0, 0.0);
    bars.Set(2, 0, 2.0);
    std::vector<ExpectedLabel> expected;
    if (flag != 0) expected.push_back({u"0", 20, 90, kCentred});
    expected.push_back({u"2", 20, 80, kCentred});
    expected.push_back({u"2", 20, 68, kAbove});
    ExpectLabels(bars, expected);
  }
}

// The minimum below the bar, the maximum above it; a bar not drawn has no
// labels.
TEST(BarLabels, MinMaxLabelsAtBothEnds) {
  BarCanvas bars(8);
  const double drawn[4] = {2, 6, 3, 5};
  const double start_below[4] = {2, 6, 1, 5};
  for (int32_t s = 1; s <= 4; ++s) {
    bars.Set(s, 1, drawn[s - 1]);
    bars.Set(s, 2, start_below[s - 1]);
  }
  ExpectLabels(bars, {{u"2", 60, 72, kBelow}, {u"6", 60, 28, kAbove}});
}

}  // namespace
}  // namespace chart_test
