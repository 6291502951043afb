/*
 * Checks where the legend and the title are placed, how much of the plot they take and what is
 * painted there. ComputeLegendRect and DrawTitle cut their share off a plot rectangle, so a test
 * sets that rectangle anew before the next round. Expected sizes are built from texts measured
 * with the chart's own fonts rather than fixed pixel counts, so they follow whatever font is in
 * use. Make has to come first in a test, as the measuring and layout helpers use the chart and
 * canvas it creates.
 */
#include "drawing/title_legend.h"

#include <gtest/gtest.h>

#include "drawing/chart_text.h"
#include "drawing/primitives.h"
#include "support/colour_distance.h"
#include "support/drawing_canvas.h"
#include "support/legend_chart.h"

namespace chart_test {
namespace {

using chart::ComputeLegendRect;
using chart::LegendLayout;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOutline = RGB(10, 20, 30);
constexpr COLORREF kBackground = RGB(250, 240, 200);

bool SameRect(const ChartRect& a, const ChartRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const ChartRect& actual, const ChartRect& expected) {
  // Returning an AssertionResult puts both rectangles into the failure message, where a bool would
  // only say false.
  if (SameRect(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << "," << actual.right
                                       << "," << actual.bottom << ") instead of (" << expected.left << ","
                                       << expected.top << "," << expected.right << "," << expected.bottom
                                       << ")";
}

// A chart whose legend entries have the given texts, drawn on a canvas.
class LegendFixture : public ::testing::Test {
 protected:
  // The gradient is switched off so that keys are painted in one solid colour, which the tests can
  // compare and count exactly.
  void Make(std::vector<const WCHAR*> labels, int width, int height) {
    m_chart = std::make_unique<LegendChart>(std::move(labels));
    m_canvas = std::make_unique<DrawingCanvas>(width, height);
    m_canvas->Attach(*m_chart);
    m_chart->Applied().m_style.colours[chart::kLegendColour] = kOutline;
    m_chart->Applied().m_style.colours[chart::kLegendBackgroundColour] = kBackground;
    m_chart->Applied().m_style.gradient = 0;
  }
  void TearDown() override {
    // The canvas is declared after the chart and so is destroyed first; the chart must let go of
    // its DC before that. The chart is null if a test never called Make.
    if (m_chart) m_chart->SetDC(nullptr);
  }

  // The legend font's measure of a text.
  SIZE Measure(const WCHAR* text) {
    // The selector must stay alive until the text is measured, since it is what keeps the legend
    // font selected in the DC.
    chart::CXFontSelector font(*m_chart, m_canvas->Dc(), chart::kFontLegend, false);
    return chart::MeasureText(*m_chart, text);
  }
  SIZE Largest() {
    // Width and height are maximised separately and may come from different labels. The height
    // starts at 4, which is also what a chart without entries gives. Series count from 1.
    SIZE largest{0, 4};
    for (int32_t n = 1; n <= m_chart->GetSeriesCount(); ++n) {
      const SIZE s = Measure(m_chart->GetSeriesLabel(n));
      largest.cx = std::max(largest.cx, s.cx);
      largest.cy = std::max(largest.cy, s.cy);
    }
    return largest;
  }
  LegendLayout Layout(int32_t position, ChartRect& plot) {
    m_chart->Applied().m_style.legendPosition = position;
    LegendLayout layout;
    // plot is both input and output: it comes back without the strip the legend takes.
    ComputeLegendRect(*m_chart, layout, plot, true);
    return layout;
  }

  std::unique_ptr<LegendChart> m_chart;
  std::unique_ptr<DrawingCanvas> m_canvas;
};

const std::vector<const WCHAR*> kFive = {u"S\u00e9rie 1", u"S\u00e9rie 2", u"S\u00e9rie 3", u"S\u00e9rie 4",
                                         u"S\u00e9rie 5"};

// Five entries at the right of plots ever shorter: one column, two columns
// of three rows, three of two, then a single row, then (nothing fitting)
// one column again, laid over the whole height.
TEST_F(LegendFixture, RightLegendAddsColumnsUntilItFits) {
  Make(kFive, 400, 300);
  const SIZE m = Largest();
  const LONG row = m.cy + 4;
  struct Case {
    LONG plot_height;
    int32_t rows, columns;
  };
  // A legend of r rows needs 4 + r * row pixels, and each height after the first is one pixel
  // short of the previous arrangement. Five entries in 2 columns need 3 rows and in 3 columns 2
  // rows; 4 columns would still need 2, so the next step goes straight to 5 columns in one row.
  // The last height is too small even for that.
  const Case cases[] = {
      {4 + 5 * row, 5, 1}, {4 + 5 * row - 1, 3, 2}, {4 + 3 * row - 1, 2, 3},
      {4 + 2 * row - 1, 1, 5}, {4 + row - 1, 5, 1},
  };
  for (const Case& c : cases) {
    ChartRect plot{0, 0, 400, c.plot_height};
    const LegendLayout layout = Layout(chart::kLegendRight, plot);
    EXPECT_EQ(layout.rows, c.rows) << c.plot_height;
    EXPECT_EQ(layout.columns, c.columns) << c.plot_height;
    // The 12 are a margin of 4 on either side of the box and 4 inside it. Columns share the widest
    // text's width, except in a single row, where each entry keeps its own and columnWidth is -1.
    LONG width = 12;
    if (c.rows == 1) {
      for (const WCHAR* text : kFive) width += Measure(text).cx + 12;
      EXPECT_EQ(layout.columnWidth, -1);
    } else {
      width += c.columns * (m.cx + 12);
      EXPECT_EQ(layout.columnWidth, m.cx);
    }
    const LONG height = 4 + c.rows * row;
    EXPECT_EQ(layout.rowHeight, m.cy);
    // A box lower than the plot is centred in it: 3 rows in a plot of 4 + 5 * row - 1 leave 2 *
    // row - 1 pixels, so the top is at row - 1. Otherwise the box runs from the plot's top to its
    // bottom.
    const LONG top = height < c.plot_height ? (c.plot_height - height) / 2 : 0;
    const LONG bottom = height < c.plot_height ? top + height : c.plot_height;
    EXPECT_TRUE(RectIs(layout.box, ChartRect{400 - width + 4, top, 400 - 4, bottom})) << c.plot_height;
    EXPECT_TRUE(RectIs(plot, ChartRect{0, 0, 400 - width, c.plot_height}));
  }
}

TEST_F(LegendFixture, TopAndBottomLegendsAddRowsAndTakeTheirHeight) {
  Make(kFive, 400, 300);
  const SIZE m = Largest();
  LONG one_row = 4;
  for (const WCHAR* text : kFive) one_row += Measure(text).cx + 12;
  // The box itself is 4 + (m.cy + 4) high; the other 8 are the margins of 4 above and below it.
  const LONG height = 12 + (m.cy + 4);

  ChartRect plot{0, 20, 400, 300};
  LegendLayout layout = Layout(chart::kLegendTop, plot);
  EXPECT_EQ(layout.rows, 1);
  EXPECT_EQ(layout.columns, 5);
  const LONG left = (400 - one_row) / 2;
  EXPECT_TRUE(RectIs(layout.box, ChartRect{left, 24, left + one_row, 20 + height - 4}));
  EXPECT_TRUE(RectIs(plot, ChartRect{0, 20 + height, 400, 300}));

  // Too narrow for one row: two rows of three columns, at the bottom.
  const LONG narrow = 4 + 3 * (m.cx + 12) + 1;
  // Were the width enough for a single row, the layout would have no reason to add a second one
  // and the checks below would mean nothing.
  ASSERT_LT(narrow, one_row);
  plot = ChartRect{0, 0, narrow, 300};
  layout = Layout(chart::kLegendBottom, plot);
  EXPECT_EQ(layout.rows, 2);
  EXPECT_EQ(layout.columns, 3);
  EXPECT_TRUE(RectIs(plot, ChartRect{0, 0, narrow, 300 - (12 + 2 * (m.cy + 4))}));
  EXPECT_EQ(layout.box.bottom, 300 - 4);

  // No legend position: nothing is taken.
  plot = ChartRect{0, 0, 400, 300};
  layout = Layout(chart::kLegendNone, plot);
  EXPECT_TRUE(RectIs(plot, ChartRect{0, 0, 400, 300}));
  EXPECT_TRUE(layout.entries.empty());
}

// Key (x + 4 .. x + 8) in the entry's colour, outlined in the legend
// colour; a single row gives each entry its own text width plus 12.
TEST_F(LegendFixture, TopLegendDrawsKeysAtTheirOwnWidths) {
  const std::vector<const WCHAR*> labels = {u"A", u"Longue \u00e9tiquette", u"Moyenne"};
  Make(labels, 400, 200);
  // Counted after Make, so the canvas's own objects are on both sides of the comparison and only
  // those left behind by layout and drawing would show.
  const int before_objects = PlatformGdiObjectCount();
  m_chart->Applied().m_style.legendPosition = chart::kLegendTop;
  ChartRect plot = m_chart->PlotRect();
  LegendLayout layout;
  ComputeLegendRect(*m_chart, layout, plot, true);
  // The layout has already cut the legend off the local rectangle. DrawLegend must start from the
  // full plot again to arrive at the same box.
  plot = m_chart->PlotRect();
  chart::DrawLegend(*m_chart, plot);
  EXPECT_EQ(PlatformGdiObjectCount(), before_objects);

  const ChartRect& box = layout.box;
  EXPECT_TRUE(RectIs(m_chart->HitZones().zones[chart::kHitZoneLegend], box));
  EXPECT_EQ(m_canvas->Pixel(box.left, box.top), kOutline);
  // Right and bottom belong to the outline, so the first pixel outside the box is at right + 1.
  EXPECT_EQ(m_canvas->Pixel(box.right, box.bottom), kOutline);
  EXPECT_EQ(m_canvas->Pixel(box.left + 2, box.top + 2), kBackground);
  EXPECT_EQ(m_canvas->Pixel(box.right + 1, box.top + 2), kWhite);
  LONG x = box.left;
  const LONG y = box.top + 4;
  for (int32_t n = 1; n <= 3; ++n) {
    EXPECT_EQ(m_canvas->Pixel(x + 4, y), kOutline) << n;
    EXPECT_EQ(m_canvas->Pixel(x + 8, y + layout.rowHeight), kOutline) << n;
    EXPECT_EQ(m_canvas->Pixel(x + 6, y + layout.rowHeight / 2), LegendChart::EntryColour(n)) << n;
    // Moves to the next entry by this one's own text width plus 12. The entries are indexed from
    // 0, while labels and colours count from 1.
    x += 12 + layout.entries[n - 1].cx;
  }
}

// Background -1: outlined only; entries whose text would pass the box
// bottom are not drawn.
TEST_F(LegendFixture, HollowLegendKeepsThePlotAndDrawsOnlyEntriesThatFit) {
  Make(kFive, 60, 50);
  m_chart->Applied().m_style.colours[chart::kLegendBackgroundColour] = 0xFFFFFFFFu;
  m_chart->Applied().m_style.legendPosition = chart::kLegendRight;
  const int before_objects = PlatformGdiObjectCount();
  ChartRect probe = m_chart->PlotRect();
  LegendLayout layout;
  ComputeLegendRect(*m_chart, layout, probe, true);
  // The loop below computes each entry's row from its number alone, which holds only for a single
  // column.
  ASSERT_EQ(layout.columns, 1);  // nothing fits: one column over the height
  ChartRect plot = m_chart->PlotRect();
  chart::DrawLegend(*m_chart, plot);
  EXPECT_EQ(PlatformGdiObjectCount(), before_objects);
  const ChartRect& box = layout.box;
  EXPECT_EQ(m_canvas->Pixel(box.left, box.top + 1), kOutline);
  EXPECT_EQ(m_canvas->Pixel(box.left + 2, box.bottom - 1), kWhite);
  const LONG key_x = box.left + 6;
  int drawn = 0;
  for (int32_t n = 1; n <= 5; ++n) {
    const LONG y = box.top + (n - 1) * (layout.rowHeight + 4) + 4;
    // An entry may end exactly on the box's bottom. With a rowHeight of 16 and a box from 0 to 50,
    // entries would start at 4, 24 and 44 and end at 20, 40 and 60, so two would be drawn.
    if (y + layout.rowHeight <= box.bottom) {
      EXPECT_EQ(m_canvas->Pixel(key_x, y + layout.rowHeight / 2), LegendChart::EntryColour(n)) << n;
      ++drawn;
    } else {
      // Searches the whole canvas, so it relies on no other entry having the same colour.
      EXPECT_EQ(m_canvas->Count(LegendChart::EntryColour(n)), 0) << n;
    }
  }
  // At least one entry was drawn and one left out, so both branches above were really tested.
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 4);
}

// A chart without entries still gets its (empty) legend box.
TEST_F(LegendFixture, ALegendWithoutEntriesIsAnEmptyBox) {
  Make({}, 100, 100);
  const int before_objects = PlatformGdiObjectCount();
  for (int32_t position : {chart::kLegendRight, chart::kLegendTop}) {
    m_chart->Applied().m_style.legendPosition = position;
    ChartRect plot{0, 0, 100, 100};
    chart::DrawLegend(*m_chart, plot);
    // Even an empty legend takes its margins off the plot, at the side as well as at the top.
    EXPECT_FALSE(RectIs(plot, ChartRect{0, 0, 100, 100})) << position;
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before_objects);
}

// A key with the style's gradient: from the colour lightened twice at the
// top down to the colour, outlined in the legend colour.
TEST_F(LegendFixture, GradientKeyRunsFromTheLightTintToTheColour) {
  Make(kFive, 40, 60);
  m_chart->Applied().m_style.gradient = 1;
  const int before_objects = PlatformGdiObjectCount();
  const ChartRect key{10, 10, 20, 42};
  m_chart->DrawLegendKey(2, &key);
  EXPECT_EQ(PlatformGdiObjectCount(), before_objects);
  const COLORREF colour = LegendChart::EntryColour(2);
  EXPECT_EQ(m_canvas->Pixel(10, 10), kOutline);
  EXPECT_EQ(m_canvas->Pixel(20, 42), kOutline);
  // Rows 10 to 42 run the gradient (about 4 steps a row here); the
  // outline covers the first and last.
  const COLORREF light = chart::LightenColor(chart::LightenColor(colour));
  // Lightening twice adds up to 0x80 to a channel, 128 steps over 32 rows. Row 11 is thus about 4
  // steps from the light end, within the 8 allowed, and row 26, halfway down, is about 64 from
  // either end.
  EXPECT_LE(ChannelDistance(m_canvas->Pixel(15, 11), light), 8);
  EXPECT_LE(ChannelDistance(m_canvas->Pixel(15, 41), colour), 8);
  EXPECT_GT(ChannelDistance(m_canvas->Pixel(15, 26), colour), 40);
  EXPECT_GT(ChannelDistance(m_canvas->Pixel(15, 26), light), 40);

  m_chart->Applied().m_style.gradient = 0;
  m_chart->DrawLegendKey(3, &key);
  // The inside of the outline is columns 11 .. 19 and rows 11 .. 41. An exact count shows that the
  // solid key replaced the gradient drawn at the same place.
  EXPECT_EQ(m_canvas->Count(LegendChart::EntryColour(3)), 9 * 31);
}

class TitleFixture : public LegendFixture {
 protected:
  LONG TitleHeight() {
    chart::CXFontSelector font(*m_chart, m_canvas->Dc(), chart::kFontTitle, false);
    return chart::MeasureText(*m_chart, u"Ventes").cy;
  }
};

TEST_F(TitleFixture, TitleBandTakesItsHeightOffThePlot) {
  Make(kFive, 200, 100);
  m_chart->Applied().m_texts[kTextTitle].Assign(u"Ventes");
  const LONG h = TitleHeight();
  const int before_objects = PlatformGdiObjectCount();
  struct Case {
    int32_t position;
    ChartRect plot, band, after;
  };
  // Position 3 puts the band at the top of the plot and 4 at the bottom, h + 4 pixels high. Where
  // the band takes everything, the plot ends up empty at the far edge (top equal to bottom), not
  // turned inside out.
  const Case cases[] = {
      {3, {0, 10, 200, 100}, {0, 10, 200, 10 + h + 4}, {0, 10 + h + 4, 200, 100}},
      {4, {0, 0, 200, 90}, {0, 90 - h - 4, 200, 90}, {0, 0, 200, 90 - h - 4}},
      // Taller than the plot: the band takes all of it.
      {3, {0, 0, 200, 5}, {0, 0, 200, 5}, {0, 5, 200, 5}},
      {4, {0, 50, 200, 55}, {0, 50, 200, 55}, {0, 50, 200, 50}},
  };
  for (const Case& c : cases) {
    m_chart->Applied().m_style.titlePosition = c.position;
    m_chart->PlotRect() = c.plot;
    // Cleared so that the extent read below comes from this title and not from the previous case.
    m_chart->ExtentRect() = ChartRect{};
    chart::DrawTitle(*m_chart);
    EXPECT_TRUE(RectIs(m_chart->HitZones().zones[chart::kHitZoneTitle], c.band)) << c.position;
    EXPECT_TRUE(RectIs(m_chart->PlotRect(), c.after)) << c.position;
    // The text is centred in the band and clipped to it.
    const ChartRect extent = m_chart->ExtentRect();
    // A text of odd width cannot be centred exactly and lies half a pixel to the left: 51 pixels
    // run from 74 to 125, a sum of 199, while 50 run from 75 to 125, a sum of 200.
    EXPECT_EQ(extent.left + extent.right, 200 + ((extent.right - extent.left) % 2 == 0 ? 0 : -1)) << c.position;
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before_objects);

  // No title position: nothing changes.
  m_chart->Applied().m_style.titlePosition = 0;
  m_chart->PlotRect() = ChartRect{0, 0, 200, 100};
  // The last case left a title zone behind; without clearing it, the check for an empty zone would
  // see that one.
  m_chart->HitZones() = ChartHitZones{};
  chart::DrawTitle(*m_chart);
  EXPECT_TRUE(RectIs(m_chart->PlotRect(), ChartRect{0, 0, 200, 100}));
  EXPECT_TRUE(RectIs(m_chart->HitZones().zones[chart::kHitZoneTitle], ChartRect{}));
}

}  // namespace
}  // namespace chart_test
