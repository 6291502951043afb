// The pie's title, legend and labels: where they are drawn, the room they
// take from the circle, and the labels of small sectors that are dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/chart_text.h"
#include "kinds/pie_geometry.h"
#include "kinds/pie_labels.h"
#include "support/pie_fixture.h"

namespace chart_test {
namespace {

constexpr COLORREF kTextColour = RGB(10, 20, 30);

bool Contains(const RECT& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

class PieLabels : public PieChartTest {
 protected:
  PieLabels() { Applied().m_fonts[chart::kFontLabel].colour = kTextColour; }

  SIZE Measure(const char16_t* text) {
    Canvas().Attach(Pie());
    chart::CXFontSelector font(Pie(), Canvas().Dc(), chart::kFontLabel, false);
    return chart::MeasureText(Pie(), text);
  }
  // Text pixels inside each box, and outside them all.
  std::vector<int> CountText(const std::vector<RECT>& boxes) {
    std::vector<int> counts(boxes.size() + 1, 0);
    for (int y = 0; y < Canvas().Height(); ++y) {
      for (int x = 0; x < Canvas().Width(); ++x) {
        if (Canvas().Pixel(x, y) != kTextColour) continue;
        size_t i = 0;
        while (i < boxes.size() && !Contains(boxes[i], x, y)) ++i;
        ++counts[i];
      }
    }
    return counts;
  }
};

// Labels 1, 1, 2 with a pull-out of 10 on the first: the first hangs above
// and right of its anchor 10 pixels out, the second below and right, the
// third left of the circle, centred on 9 o'clock; the third's width is
// what the circle gives up.
TEST_F(PieLabels, LabelsHangFromTheirMidAnglesAndNarrowTheCircle) {
  SetValues(1, {1, 1, 2});
  Pie().SetCategoryLabel(1, u"Un");
  Pie().SetCategoryLabel(2, u"Deux");
  Pie().SetCategoryLabel(3, u"Libell\u00e9");
  Applied().m_showFlags[kShowLabel] = 1;
  Applied().SetPullOut(1, 10);
  const SIZE one = Measure(u"Un"), two = Measure(u"Deux"), three = Measure(u"Libell\u00e9");
  Draw();
  const chart::PieGeometry& pie = Geometry();
  ASSERT_EQ(pie.radius, 93 - three.cx);
  const chart::PiePixelPoint a = chart::PiePoint(Pie(), kPi / 4, 10);
  const chart::PiePixelPoint b = chart::PiePoint(Pie(), 3 * kPi / 4, 0);
  const int left_x = pie.centreX - pie.radius - 4, left_y = pie.centreY - three.cy / 2;
  const std::vector<RECT> boxes = {
      {a.x + 4, a.y - one.cy - 4, a.x + 4 + one.cx, a.y - 4},
      {b.x + 4, b.y + 4, b.x + 4 + two.cx, b.y + 4 + two.cy},
      {left_x - three.cx, left_y, left_x, left_y + three.cy}};
  const std::vector<int> counts = CountText(boxes);
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
  EXPECT_EQ(counts[3], 0);
}

TEST_F(PieLabels, TextsAreTheLabelValueAndPercentShown) {
  SetValues(1, {1, 3});
  Pie().SetCategoryLabel(2, u"Deux");
  Canvas().Attach(Pie());
  Pie().Geometry().total = 4;
  const auto texts_of = [&](int32_t category) {
    chart::PieLabelTexts texts(Pie());
    chart::ForEachPieSector(Pie(), [&](const chart::PieSector& sector) {
      if (sector.category == category) texts.Build(sector);
    });
    return std::vector<std::u16string>{texts.Text(0).GetText(), texts.Text(1).GetText(),
                                       texts.Text(2).GetText()};
  };
  using Texts = std::vector<std::u16string>;
  EXPECT_EQ(texts_of(2), (Texts{u"", u"", u""}));
  Applied().m_showFlags[kShowLabel] = 1;
  Applied().m_showFlags[kShowPercent] = 1;
  // The default percent mask "999%".
  EXPECT_EQ(texts_of(2), (Texts{u"Deux", u"", u"75%"}));
  Applied().m_showFlags[kShowValue] = 1;
  Applied().m_showFlags[kShowLabel] = 0;
  Applied().m_texts[kTextPercentMask].Empty();
  EXPECT_EQ(texts_of(1), (Texts{u"", u"1", u"25"}));
}

// A small sector's label that covers most of the previous label is
// dropped; a large sector's, a small overlap or a tiny previous box keep it.
TEST_F(PieLabels, SmallSectorLabelMostlyOverAnotherIsDropped) {
  SetValues(1, {1});
  Pie().SetCategoryLabel(1, u"Libell\u00e9");
  Applied().m_showFlags[kShowLabel] = 1;
  struct Case {
    ChartRect last;
    int x, y;  // where the label's box starts
    double sector_angle;
    bool drawn;
  };
  for (const Case& c : {Case{{50, 50, 90, 70}, 52, 52, 0.1, false},
                        Case{{50, 50, 90, 70}, 52, 52, 0.5, true},
                        Case{{50, 50, 90, 70}, 88, 68, 0.1, true},
                        Case{{50, 50, 51, 51}, 50, 50, 0.1, true}}) {
    SCOPED_TRACE(c.x);
    Canvas().Clear();
    Canvas().Attach(Pie());
    chart::PieLabelTexts texts(Pie());
    chart::ForEachPieSector(Pie(), [&](const chart::PieSector& sector) { texts.Build(sector); });
    chart::PieLabelPlace place{c.last};
    chart::CXFontSelector font(Pie(), Canvas().Dc(), chart::kFontLabel, true);
    // Text right of and below the anchor starts 4 pixels on in each way.
    chart::PlacePieLabel(Pie(), texts, c.x - 4, c.y - 4, chart::kTextLeft | chart::kTextTop,
                         c.sector_angle, place);
    EXPECT_EQ(Canvas().Count(kTextColour) > 0, c.drawn);
    const SIZE size = texts.Measure();
    const ChartRect expected = c.drawn ? ChartRect{c.x, c.y, c.x + size.cx, c.y + size.cy} : c.last;
    EXPECT_EQ(place.lastBox.left, expected.left);
    EXPECT_EQ(place.lastBox.bottom, expected.bottom);
  }
}

// The title band and the legend are taken off the plot first; the legend's
// keys show the sectors' colours for categories that start at 3.
TEST_F(PieLabels, TitleAndLegendComeFirstWithTheSectorsColours) {
  SetValues(3, {1, 2});
  Pie().SetCategoryLabel(3, u"Trois");
  Pie().SetCategoryLabel(4, u"Quatre");
  Applied().m_texts[kTextTitle].Assign(u"Ventes");
  Applied().m_style.titlePosition = 3;
  Applied().m_style.legendPosition = 1;
  Applied().m_style.gradient = 0;
  Draw();
  const ChartRect& title = Pie().HitZones().zones[0];
  const ChartRect& legend = Pie().HitZones().zones[5];
  ASSERT_GT(title.bottom, 0);
  ASSERT_GT(legend.right, legend.left);
  const chart::PieGeometry& pie = Geometry();
  EXPECT_GE(pie.centreY - pie.radius, title.bottom);
  EXPECT_LE(pie.centreX + pie.radius, legend.left);
  const auto count_in_legend = [&](COLORREF colour) {
    return Canvas().Count(colour, legend.left, legend.top, legend.right, legend.bottom);
  };
  EXPECT_GT(count_in_legend(SectorColour(3)), 0);
  EXPECT_GT(count_in_legend(SectorColour(4)), 0);
  EXPECT_EQ(Canvas().Count(SectorColour(1)), 0);
  EXPECT_EQ(Canvas().Count(SectorColour(2)), 0);
  EXPECT_EQ(At(kPi / 2, 0.5), SectorColour(3));
}

// All values 0: the title and the legend, and no circle.
TEST_F(PieLabels, ZerosDrawOnlyTitleAndLegend) {
  SetValues(1, {0, 0});
  Applied().m_texts[kTextTitle].Assign(u"Ventes");
  Applied().m_style.titlePosition = 3;
  Applied().m_style.legendPosition = 1;
  Applied().m_style.gradient = 0;
  Draw();
  const ChartRect& title = Pie().HitZones().zones[0];
  const ChartRect& legend = Pie().HitZones().zones[5];
  EXPECT_GT(title.bottom, title.top);
  EXPECT_GT(legend.right, legend.left);
  const int sector_pixels = Canvas().Count(SectorColour(1)) + Canvas().Count(SectorColour(2));
  EXPECT_GT(sector_pixels, 0);
  const auto count_in_legend = [&](COLORREF colour) {
    return Canvas().Count(colour, legend.left, legend.top, legend.right, legend.bottom);
  };
  EXPECT_EQ(count_in_legend(SectorColour(1)) + count_in_legend(SectorColour(2)), sector_pixels);
  EXPECT_EQ(Geometry().radius, 0);
}

}  // namespace
}  // namespace chart_test
