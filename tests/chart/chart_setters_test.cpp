// The chart's setters: each range rule, a refused value leaving the
// requested block as it was with 60003 pending once, the colour rules and
// the series deletions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "chart/chart_types.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartOwner;

// An ordered comparison with NaN is false, so a check for minimum greater than maximum would let
// it through, and infinity can pass for an ordinary large bound. Each therefore has its own cases
// below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The blocks a setter may write, byte for byte.
struct Snapshot {
  // Holds copies, not references, so what the setter writes afterwards cannot reach the blocks
  // kept here.
  explicit Snapshot(const CXChartParams& p) : axis(p.m_axis), style(p.m_style) {}
  bool operator==(const Snapshot& o) const {
    // Bytes rather than fields are compared, so a field added to either block is covered without a
    // change here, and a NaN equals its own copy, which == on doubles would deny.
    return std::memcmp(&axis, &o.axis, sizeof axis) == 0 &&
           std::memcmp(&style, &o.style, sizeof style) == 0;
  }
  ChartAxisBlock axis;
  ChartStyleBlock style;
};

// Runs each refused call on a chart of its own, so neither a stored value nor a pending error can
// carry over from one case to the next.
TEST(ChartSetters, RefusedValuesStoreNothingAndLeave60003Once) {
  struct Case {
    const char* what;
    std::function<void(CXChart&)> call;
  } cases[] = {
      {"type 23", [](CXChart& c) { c.SetType(23); }},
      {"type -1", [](CXChart& c) { c.SetType(-1); }},
      {"title position 1", [](CXChart& c) { c.SetTitlePosition(1); }},
      {"title position 5", [](CXChart& c) { c.SetTitlePosition(5); }},
      {"legend -1", [](CXChart& c) { c.SetLegendPosition(-1); }},
      {"legend 5", [](CXChart& c) { c.SetLegendPosition(5); }},
      {"orientation 2,1,3", [](CXChart& c) { c.SetOrientation(2, 1, 3); }},
      {"orientation 1,3,3", [](CXChart& c) { c.SetOrientation(1, 3, 3); }},
      {"orientation 1,1,5", [](CXChart& c) { c.SetOrientation(1, 1, 5); }},
      {"bounds 6,5", [](CXChart& c) { c.SetBounds(6, 5, 0); }},
      {"bounds axis 2", [](CXChart& c) { c.SetBounds(1, 2, 2); }},
      {"bounds NaN", [](CXChart& c) { c.SetBounds(kNaN, 1, 0); }},
      {"bounds inf", [](CXChart& c) { c.SetBounds(0, kInf, 1); }},
      {"origin NaN", [](CXChart& c) { c.SetXOrigin(kNaN); }},
      {"origin -inf", [](CXChart& c) { c.SetXOrigin(-kInf); }},
      {"pull-out sector 2^17", [](CXChart& c) { c.SetPullOut(1 << 17, 5); }},
      {"delete group INT_MAX", [](CXChart& c) { c.DeleteSeriesGroup(INT_MAX); }},
  };
  for (const Case& c : cases) {
    // With four values per point, the last series of group INT_MAX would be number INT_MAX * 4,
    // beyond 32 bits; that case must end in 60003, not in a deletion.
    ChartOwner chart(CreateChartObject(8));  // four values per point
    // Taken after creation, which already sets the requested type, so only the setter call lies
    // between the two snapshots.
    const Snapshot before(chart->Requested());
    c.call(*chart.chart);
    EXPECT_TRUE(Snapshot(chart->Requested()) == before) << c.what;
    // The pull-outs are kept outside the two blocks of the snapshot, so the refused sector needs a
    // check of its own.
    EXPECT_EQ(chart->Requested().m_pullOuts.GetCount(), 0) << c.what;
    // Taking the error also clears it: the first call gives 60003, the second 60000, the value for
    // nothing pending.
    EXPECT_EQ(chart->TakePendingError(), 60003u) << c.what;
    EXPECT_EQ(chart->TakePendingError(), 60000u) << c.what;
  }
}

TEST(ChartSetters, AcceptedValuesLandInTheRequestedBlock) {
  ChartOwner chart(CreateChartObject(2));
  const ChartStyleBlock& style = chart->Requested().m_style;
  const ChartAxisBlock& axis = chart->Requested().m_axis;
  chart->SetType(22);
  EXPECT_EQ(style.type, 22);
  // The title's positions have a gap: 0, 3 and 4 are accepted here while 1 is refused above. The
  // legend takes the whole range from 0 to 4.
  for (int32_t position : {0, 4, 3}) {
    chart->SetTitlePosition(position);
    EXPECT_EQ(style.titlePosition, position);
  }
  for (int32_t position = 0; position <= 4; ++position) {
    chart->SetLegendPosition(position);
    EXPECT_EQ(style.legendPosition, position);
  }
  // The first argument is stored as given, the second maps 1 to 1 and 2 to 0, the third maps 3 to
  // 1 and 4 to 0. So 1, 2, 4 stores 1, 0, 0, and 0, 1, 3 stores 0, 1, 1.
  chart->SetOrientation(1, 2, 4);
  EXPECT_EQ(style.xAxisHorizontal, 1);
  EXPECT_EQ(style.horizontalRightward, 0);
  EXPECT_EQ(style.verticalUpward, 0);
  chart->SetOrientation(0, 1, 3);
  EXPECT_EQ(style.xAxisHorizontal, 0);
  EXPECT_EQ(style.horizontalRightward, 1);
  EXPECT_EQ(style.verticalUpward, 1);
  // Equal bounds are accepted; axis 0 is Y, axis 1 is X.
  chart->SetBounds(5, 5, 0);
  // One flag covers both Y bounds, while X has a flag for each, so that an X minimum can stand
  // without a maximum.
  EXPECT_EQ(axis.yBoundsGiven, 1);
  EXPECT_EQ(axis.yMinimum, 5.0);
  EXPECT_EQ(axis.yMaximum, 5.0);
  chart->SetBounds(-1, 8, 1);
  EXPECT_EQ(axis.xMinimumGiven, 1);
  EXPECT_EQ(axis.xMaximumGiven, 1);
  EXPECT_EQ(axis.xMaximum, 8.0);
  // An origin alone gives up the X maximum.
  chart->SetXOrigin(3);
  EXPECT_EQ(axis.xMinimumGiven, 1);
  EXPECT_EQ(axis.xMinimum, 3.0);
  EXPECT_EQ(axis.xMaximumGiven, 0);
  // Nothing has taken the error since creation, so 60000 here shows that none of the calls above
  // was refused.
  EXPECT_EQ(chart->GetPendingError(), 60000u);
  // The applied block changes only when a drawing applies the requested one.
  EXPECT_EQ(chart->Applied().m_style.type, 2);
}

TEST(ChartSetters, ATitleTurnsAHiddenTitleOn) {
  struct Case {
    int32_t position_before;
    const char16_t* text;
    int32_t position_after;
  } cases[] = {{0, u"Ventes", 3}, {4, u"Ventes", 4}, {0, u"", 0}, {3, u"", 3}};
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(1));
    chart->SetTitle(u"old");
    // The order matters: giving a hidden title a text moves it to position 3, so the starting
    // position has to be set after the old title and before the one under test.
    chart->SetTitlePosition(c.position_before);
    chart->SetTitle(c.text);
    EXPECT_EQ(std::u16string(chart->Requested().m_texts[kTextTitle].GetText()), c.text);
    EXPECT_EQ(chart->Requested().m_style.titlePosition, c.position_after);
  }
}

TEST(ChartSetters, ColoursAnswerTheAppliedColour) {
  // Passed as a colour, this value only asks: the requested colour for index 4 stays 0x123456.
  constexpr COLORREF kQuery = 0xFBADC0DE;
  constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);
  // Restores a default that depends on the index: 0xFFF0F0 for 1, 0xFFFFFF for 7.
  constexpr COLORREF kDefault = static_cast<COLORREF>(-3);
  struct Case {
    int32_t index;
    COLORREF colour;
    COLORREF requested_after;
  } cases[] = {
      {5, kAutomatic, kAutomatic},  // only the legend background is automatic
      {2, kAutomatic, 0x123456},    // -1 elsewhere changes nothing
      {1, kDefault, 0xFFF0F0},
      {7, kDefault, 0xFFFFFF},
      {4, kQuery, 0x123456},
      {0, 0x00FF00, 0x00FF00},
  };
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(1));
    // A known colour goes in first, so a call that stores nothing can be told by the 0x123456 it
    // leaves.
    chart->SetColor(c.index, 0x123456);
    const COLORREF applied = chart->Applied().m_style.colours[c.index];
    EXPECT_EQ(chart->SetColor(c.index, c.colour), applied) << c.index;
    EXPECT_EQ(chart->Requested().m_style.colours[c.index], c.requested_after) << c.index;
    EXPECT_EQ(chart->GetPendingError(), 60000u);
  }
  // After a drawing the answer is the colour that drawing used.
  ChartOwner chart(CreateChartObject(1));
  chart->SetColor(3, 0xABCDEF);
  chart->ApplyRequested();
  EXPECT_EQ(chart->SetColor(3, kQuery), 0xABCDEFu);
  EXPECT_EQ(chart->GetColor(3), 0xABCDEFu);
  // Index 8 is outside the colours, and the answer is -1, the same bits as kAutomatic.
  EXPECT_EQ(chart->SetColor(8, 0), kAutomatic);
}

// Group g covers series (g - 1) * v + 1 to g * v, where v is the type's values per point: group 2
// of type 8 is 5 to 8. Where a deletion renumbers the series above it, going upward would hit the
// wrong ones.
TEST(ChartSetters, SeriesGroupsGoHighestFirst) {
  // Each series holds its own number, so the survivors show which went.
  struct Case {
    int32_t type;
    int32_t series;
    int32_t group;
    std::vector<double> left;
  } cases[] = {
      {8, 9, 2, {1, 2, 3, 4, 9}},     // series 8, 7, 6, 5
      {5, 5, 2, {1, 2, 5}},           // series 4, 3
      {1, 3, 2, {1, 3}},
      {1, 3, 0, {1, 2, 3}},           // nothing below 1
      {1, 3, -4, {1, 2, 3}},
      {5, 3, 4, {1, 2, 3}},           // beyond the count
  };
  for (const Case& c : cases) {
    ChartOwner chart(CreateChartObject(c.type));
    for (int32_t n = 1; n <= c.series; ++n) chart->AddData(n, n);
    chart->DeleteSeriesGroup(c.group);
    // Group 0, a negative group and one beyond the count are ignored without an error, unlike
    // INT_MAX, which is refused with 60003.
    EXPECT_EQ(chart->GetPendingError(), 60000u);
    std::vector<double> left;
    for (int32_t n = 1; n <= chart->Series().GetCount(); ++n) {
      double value = 0;
      if (chart->Series().GetValue(n, 1, &value) != 0) left.push_back(value);
    }
    EXPECT_EQ(left, c.left) << c.type << " " << c.group;
  }
  ChartOwner chart(CreateChartObject(1));
  for (int32_t n = 1; n <= 4; ++n) chart->AddData(n, n);
  chart->DeleteAllSeries();
  EXPECT_EQ(chart->Series().GetCount(), 0);
  // INT_MIN stands for no highest index once the collection is empty.
  EXPECT_EQ(chart->Series().GetHighIndex(), INT_MIN);
}

}  // namespace
