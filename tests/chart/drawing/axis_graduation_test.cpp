// Ranges, steps, ticks, origins, visible categories and scales of the axis
// charts, run in the drawing's order on charts with series and a plot
// rectangle.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chart/axis_chart.h"
#include "chart/chart_types.h"
#include "drawing/value_labels.h"
#include "kinds/graduation_step.h"
#include "masks/numeric_mask.h"
#include "support/chart_fakes.h"

namespace chart_test {
namespace {

// Type numbers handed to CreateChartObject. The kinds differ in what the tests below check:
// whether 0 belongs to the value range, whether categories have slots, and how X ticks are
// numbered.
constexpr int32_t kColumn = 1;
constexpr int32_t kCurve = 2;
constexpr int32_t kScatter = 5;
constexpr int32_t kCandleStick = 6;
constexpr int32_t kMinMax = 8;
constexpr int32_t kStacked = 9;

// NaN can serve as the mark because each value expected below is an ordinary number, so no real
// expectation can be mistaken for it.
constexpr double kUnchecked = std::numeric_limits<double>::quiet_NaN();

// The cast is unchecked, so the owner must hold a chart of an axis type. The owner keeps the
// chart; the reference is good for as long as the owner lives.
CXAxisChart& AsAxis(ChartOwner& owner) { return *static_cast<CXAxisChart*>(owner.chart); }

// The graduation slots in the order the drawing calls them, on one chart.
void Graduate(CXAxisChart& chart) {
  // The order matters. User bounds replace what the data gave, so they follow both ranges and
  // precede the steps, which depend on the bounded range: value 3 with Y bounds 5..5 must give
  // step 1, not the 0.5 that suits 0..3 on 200 px. Ticks need the steps, and the scales come last
  // because a category step can still move the X maximum.
  chart.ComputeXRange();
  chart.ComputeYRange();
  chart.ApplyUserBounds();
  chart.ComputeSteps();
  chart.ComputeXTicks();
  chart.ComputeYTicks();
  chart.ComputeXOrigin();
  chart.ComputeYOrigin();
  chart.ComputeVisibleCategories();
  chart.ComputeScales();
}

// One scatter point on a 300 x 200 plot, graduated with X bounds and an X
// step.
void GraduateScatterWithin(CXAxisChart& chart, double x_minimum, double x_maximum,
                           double x_step) {
  // A single point is enough, since the bounds replace the X range it gives. The last argument of
  // SetBounds picks the axis, 1 for X and 0 for Y. The step is written to the applied parameters
  // after ApplyRequested, so that applying the request cannot replace it.
  chart.PlotRect() = ChartRect{0, 0, 300, 200};
  chart.ScatterAddDataXY(1, 1, 1);
  chart.SetBounds(x_minimum, x_maximum, 1);
  chart.ApplyRequested();
  chart.Applied().m_axis.xStep = x_step;
  Graduate(chart);
}

// AddData puts successive values of a series on categories 1, 2, 3 and so on, so the length of the
// list also sets the category range.
void AddValues(CXChart& chart, int32_t series, std::initializer_list<double> values) {
  for (double value : values) chart.AddData(series, value);
}

// What an example states about the finished axis state; a field left out stays unchecked. The
// examples use designated initializers, which C++ accepts only in declaration order, so a new
// field must be placed with that in mind.
struct Expected {
  double xStep = kUnchecked;
  double yStep = kUnchecked;
  double xMinimum = kUnchecked;
  double xMaximum = kUnchecked;
  double yMinimum = kUnchecked;
  double yMaximum = kUnchecked;
  double yOrigin = kUnchecked;
  // first and last tick; both unchecked while first > last here.
  int32_t xFirst = 1;
  int32_t xLast = 0;
  int32_t yFirst = 1;
  int32_t yLast = 0;
};

// One chart to graduate. The setup runs after the plot is set and before the graduation, so it may
// add data, write applied parameters directly, or request bounds and apply them.
struct Example {
  const char* name;
  int32_t type;
  ChartRect plot;
  std::function<void(CXChart&)> setup;
  Expected expected;
};

// The NaN test has to come first: a comparison with NaN is false, so EXPECT_NEAR would fail for
// each field that an example leaves out.
void ExpectField(double actual, double expected, const char* field, const char* name) {
  if (std::isnan(expected)) return;
  EXPECT_NEAR(actual, expected, 1e-9) << name << ": " << field;
}

// The graduation's worked examples.
TEST(AxisGraduation, WorkedExamples) {
  // The value axis is vertical by default, so 200 px is the length that decides the Y steps.
  const ChartRect plot200{0, 0, 300, 200};
  // Y tick numbers are multiples of the step, not counts from the minimum. For 3, 7, 12 a unit is
  // 200 / 12 = 16.7 px; step 1 is too tight, step 2 gives 33 px, and 12 / 2 makes tick 6 the last.
  const Example examples[] = {
      {"3, 7, 12 on 200 px", kColumn, plot200,
       [](CXChart& c) { AddValues(c, 1, {3, 7, 12}); },
       {.yStep = 2, .yMinimum = 0, .yMaximum = 12, .yFirst = 0, .yLast = 6}},
      // p = 5 px per unit: 5 * S * p lands exactly on 25 px.
      {"automatic request allows the factor 10", kColumn, plot200,
       [](CXChart& c) {
         // One value of 40 gives the range 0..40 and 200 / 40 = 5 px per unit. With the request a
         // distance of exactly 25 px is not enough, so the step goes on to 10, or 50 px, and the
         // last tick is 40 / 10 = 4.
         AddValues(c, 1, {40});
         c.Applied().m_axis.yStepAutomatic = 1;
       },
       {.yStep = 10, .yMaximum = 40, .yFirst = 0, .yLast = 4}},
      {"without the request 5", kColumn, plot200, [](CXChart& c) { AddValues(c, 1, {40}); },
       {.yStep = 5, .yMaximum = 40, .yFirst = 0, .yLast = 8}},
      {"X step 2.4 gives 2", kColumn, plot200,
       [](CXChart& c) {
         // A category step becomes a whole number. The maximum then grows until the categories
         // fill whole groups: 7 categories in steps of 2 need 4 groups, so the axis ends at 1 + 4
         // * 2 - 1 = 8 and has ticks 0 to 3.
         AddValues(c, 1, {1, 2, 3, 4, 5, 6, 7});
         c.Applied().m_axis.xStep = 2.4;
       },
       {.xStep = 2, .xMinimum = 1, .xMaximum = 8, .xFirst = 0, .xLast = 3}},
      {"X step 0.3 gives 1", kColumn, plot200,
       [](CXChart& c) {
         // A category step below 1 would put ticks between categories, so 1 is the least; each of
         // the 7 categories then has a tick and the maximum stays at 7.
         AddValues(c, 1, {1, 2, 3, 4, 5, 6, 7});
         c.Applied().m_axis.xStep = 0.3;
       },
       {.xStep = 1, .xMinimum = 1, .xMaximum = 7, .xFirst = 0, .xLast = 6}},
      {"7 categories with step 3 end at 9", kColumn, plot200,
       [](CXChart& c) {
         // Three groups of 3 cover the 7 categories, so the axis ends at 9, with ticks 0, 1 and 2
         // on categories 1, 4 and 7.
         AddValues(c, 1, {1, 2, 3, 4, 5, 6, 7});
         c.Applied().m_axis.xStep = 3;
       },
       {.xStep = 3, .xMinimum = 1, .xMaximum = 9, .xFirst = 0, .xLast = 2}},
      {"Y bounds 5..5", kColumn, plot200,
       [](CXChart& c) {
         // The bounds shut out both the value 3 and 0, so the origin moves to 5. A range without
         // width gives step 1 and the single tick 5 / 1 = 5.
         AddValues(c, 1, {3});
         c.SetBounds(5, 5, 0);
         c.ApplyRequested();
       },
       {.yStep = 1, .yMinimum = 5, .yMaximum = 5, .yOrigin = 5, .yFirst = 5, .yLast = 5}},
      {"all values negative", kColumn, plot200, [](CXChart& c) { AddValues(c, 1, {-3, -7}); },
       {.yStep = 1, .yMinimum = -7, .yMaximum = 0, .yOrigin = 0, .yFirst = -7, .yLast = 0}},
      {"stock 90..110 leaves out 0", kCandleStick, plot200,
       [](CXChart& c) {
         // A column chart would stretch this range down to 0. Here it stays 90..110 with the
         // origin at its minimum, and at 10 px per unit step 5 gives tick numbers 90 / 5 = 18 to
         // 110 / 5 = 22.
         const double values[4] = {95, 110, 90, 100};
         c.StockAddData(1, values);
       },
       {.yStep = 5, .yMinimum = 90, .yMaximum = 110, .yOrigin = 90, .yFirst = 18, .yLast = 22}},
      {"min-max leaves out 0", kMinMax, plot200,
       [](CXChart& c) {
         // With columns, negative values put the maximum and the origin at 0; here the range ends
         // at -10 and the origin is the minimum, -40.
         const double values[4] = {-20, -40, -10, -30};
         c.StockAddData(1, values);
       },
       {.yMinimum = -40, .yMaximum = -10, .yOrigin = -40}},
      {"stacked -5 and 3 give 8", kStacked, plot200,
       [](CXChart& c) {
         // Totals add magnitudes: category 1 gives 5 + 3 = 8 and category 2 gives 2, so the range
         // is 0..8. That is 25 px per unit, and step 1, landing exactly on 25 px, is passed over
         // for 2.
         AddValues(c, 1, {-5, 1});
         AddValues(c, 2, {3, 1});
       },
       {.yStep = 2, .yMinimum = 0, .yMaximum = 8, .yFirst = 0, .yLast = 4}},
      {"scatter -4..6 with step 2", kScatter, plot200,
       [](CXChart& c) {
         // Scatter X ticks are numbered as multiples of the step, as on the Y axis: -4 / 2 = -2 up
         // to 6 / 2 = 3. On a category axis tick 0 is the first tick instead.
         c.ScatterAddDataXY(1, -4, 1);
         c.ScatterAddDataXY(1, 6, 2);
         c.Applied().m_axis.xStep = 2;
       },
       {.xStep = 2, .xMinimum = -4, .xMaximum = 6, .xFirst = -2, .xLast = 3}},
      {"empty list", kColumn, plot200, [](CXChart&) {},
       {.xStep = 1, .yStep = 1, .xMinimum = 1, .xMaximum = 1, .yMinimum = 0, .yMaximum = 0,
        .xFirst = 0, .xLast = 0, .yFirst = 0, .yLast = 0}},
  };
  // Each example gets a chart of its own, so no applied parameter or series carries over to the
  // next one.
  for (const Example& example : examples) {
    ChartOwner owner(CreateChartObject(example.type));
    CXAxisChart& chart = AsAxis(owner);
    chart.PlotRect() = example.plot;
    example.setup(chart);
    Graduate(chart);
    const chart::AxisState& axis = chart.Axis();
    const Expected& e = example.expected;
    ExpectField(axis.xStep, e.xStep, "X step", example.name);
    ExpectField(axis.yStep, e.yStep, "Y step", example.name);
    ExpectField(axis.xMinimum, e.xMinimum, "X minimum", example.name);
    ExpectField(axis.xMaximum, e.xMaximum, "X maximum", example.name);
    ExpectField(axis.yMinimum, e.yMinimum, "Y minimum", example.name);
    ExpectField(axis.yMaximum, e.yMaximum, "Y maximum", example.name);
    ExpectField(axis.yOrigin, e.yOrigin, "Y origin", example.name);
    // The defaults 1 and 0 are an empty tick range, which marks the ticks as unchecked; an example
    // that expects no ticks could not be written this way.
    if (e.xFirst <= e.xLast) {
      EXPECT_EQ(axis.xFirstTick, e.xFirst) << example.name;
      EXPECT_EQ(axis.xLastTick, e.xLast) << example.name;
    }
    if (e.yFirst <= e.yLast) {
      EXPECT_EQ(axis.yFirstTick, e.yFirst) << example.name;
      EXPECT_EQ(axis.yLastTick, e.yLast) << example.name;
    }
  }
}

// Checks the choice of step apart from any chart. At 1000 px per unit 0.02 spans 20 px and is too
// tight, 0.05 spans 50 px; whole steps raise that to 1. At 0.001 px per unit 20000 spans 20 px, so
// 50000 is chosen.
TEST(AxisGraduation, RoundStepChoosesOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double pixels_per_unit;
    bool integer_steps;
    bool automatic;
    double step;
  };
  const Case cases[] = {
      {200.0 / 12, false, false, 2},  // 16.7 px per unit: 2 units are 33 px
      {30, false, false, 1},          // one unit is already 30 px
      {5, false, false, 5},           // 5 units land exactly on 25 px
      {5, false, true, 10},           // ... which the automatic request refuses
      {1000, false, false, 0.05},
      {1000, true, false, 1},
      {0.001, false, false, 50000},
  };
  // The tolerance is relative because the expected steps run from 0.05 to 50000; one absolute
  // limit would be too loose for the small ones or too strict for the large ones.
  for (const Case& c : cases) {
    EXPECT_NEAR(chart::RoundStep(c.pixels_per_unit, chart::kMinimumTickDistance, c.integer_steps,
                                 c.automatic, nullptr),
                c.step, c.step * 1e-12)
        << c.pixels_per_unit;
  }
}

// An axis mask without decimals makes every step whole; one with decimals
// leaves it.
TEST(AxisGraduation, AxisMaskWithoutDecimalsRoundsTheStepUp) {
  // The comma separates the decimals in a mask, and a space does not count as one. A range of 0.3
  // on 300 px has 1000 px per unit and so step 0.05; the mask without decimals raises it to 1,
  // even though that exceeds the range. An empty mask restricts nothing.
  const chart::ValueMask whole(new CXNumericMask(u"99 999"));
  const chart::ValueMask decimals(new CXNumericMask(u"99,99"));
  const chart::ValueMask empty(new CXNumericMask(u""));
  EXPECT_DOUBLE_EQ(chart::ComputeStep(0.3, 300, false, false, whole.get()), 1.0);
  EXPECT_NEAR(chart::ComputeStep(0.3, 300, false, false, decimals.get()), 0.05, 1e-15);
  EXPECT_NEAR(chart::ComputeStep(0.3, 300, false, false, empty.get()), 0.05, 1e-15);
  // A range of 0 offers no pixel distance to choose by, so the step falls back to 1.
  EXPECT_DOUBLE_EQ(chart::ComputeStep(0.0, 300, false, false, nullptr), 1.0);
}

// The chart's axis mask (text 9) decides whole steps for the value axis.
TEST(AxisGraduation, ChartAxisMaskDecidesWholeSteps) {
  // The same 1000 px per unit as in the test before, now reached through a chart: the value 0.3 on
  // a plot 300 px high. The mask text must be assigned before Graduate, since the steps depend on
  // it.
  struct Case {
    const char* name;
    const char16_t* mask;
    double step;
  };
  const Case cases[] = {
      {"no mask", u"", 0.05}, {"two decimals", u"9,99", 0.05}, {"no decimals", u"99", 1.0}};
  for (const Case& c : cases) {
    ChartOwner owner(CreateChartObject(kColumn));
    CXAxisChart& chart = AsAxis(owner);
    chart.PlotRect() = ChartRect{0, 0, 200, 300};
    AddValues(chart, 1, {0.3});
    chart.Applied().m_texts[kTextAxisMask].Assign(c.mask);
    Graduate(chart);
    EXPECT_NEAR(chart.Axis().yStep, c.step, 1e-12) << c.name;
  }
}

// Scatter X tick labels are value texts of the tick values, the end ticks
// reading the bounds.
TEST(AxisGraduation, ScatterTickLabelsAreValueTexts) {
  // With bounds -1.25..2 and step 0.5, -1.25 / 0.5 = -2.5 is rounded down to tick -3 and 2 / 0.5
  // gives tick 4. Tick -3 would lie at -1.5, outside the range, so its label reads the bound,
  // -1.25.
  ChartOwner owner(CreateChartObject(kScatter));
  CXAxisChart& chart = AsAxis(owner);
  GraduateScatterWithin(chart, -1.25, 2, 0.5);
  ASSERT_EQ(chart.Axis().xFirstTick, -3);
  const char16_t* expected[] = {u"-1.25", u"-1", u"-0.5", u"0", u"0.5", u"1", u"1.5", u"2"};
  CXWString text;
  // Tick numbers start at -3, hence the shift by 3 into the expected texts. The same string object
  // is reused, so each call must replace the text of the one before.
  for (int32_t i = -3; i <= 4; ++i) {
    chart.GetXTickLabel(i, &text, nullptr);
    EXPECT_EQ(std::u16string(text.GetText()), expected[i + 3]) << i;
  }
  const chart::ValueMask whole(new CXNumericMask(u"99"));
  chart.GetXTickLabel(4, &text, whole.get());
  EXPECT_EQ(std::u16string(text.GetText()), u"2");
}

// A range too small or too large for the arithmetic still gives a usable
// step.
TEST(AxisGraduation, StepsAreAlwaysFiniteAndPositive) {
  // The list holds denormals, infinities, NaN, a negative width and a width near the largest
  // double. The loop asks for the automatic step, so that branch is covered as well.
  const double inf = std::numeric_limits<double>::infinity();
  const double ranges[] = {1e-310, 4.9e-324, inf, -inf, std::nan(""), -5.0, 1e308};
  for (double range : ranges) {
    const double step = chart::ComputeStep(range, 200, false, true, nullptr);
    EXPECT_TRUE(std::isfinite(step) && step > 0.0) << range << " gives " << step;
  }
  // 200 / 1e-310 overflows to infinity and 200 / infinity is 0. Neither is a usable number of
  // pixels per unit, so both ranges get step 1.
  EXPECT_DOUBLE_EQ(chart::ComputeStep(1e-310, 200, false, false, nullptr), 1.0);
  EXPECT_DOUBLE_EQ(chart::ComputeStep(inf, 200, false, false, nullptr), 1.0);
  // UsableStep turns zero and negative steps into 1 and hands a usable one back unchanged.
  EXPECT_DOUBLE_EQ(chart::UsableStep(0.0), 1.0);
  EXPECT_DOUBLE_EQ(chart::UsableStep(-2.0), 1.0);
  EXPECT_DOUBLE_EQ(chart::UsableStep(0.25), 0.25);
}

// Inputs that used to overflow, divide by zero or loop without end finish
// with a state every tick loop can walk: finite, positive steps, finite
// ends, and at most max(1000, plot side) ticks per axis.
TEST(AxisGraduation, ExtremeInputsLeaveASaneState) {
  // Each case aims at one calculation that can leave the range of its type. The expected numbers
  // are not fixed; the checks at the end state what must hold for the axis state after any of
  // these inputs.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    const char* name;
    int32_t type;
    std::function<void(CXChart&)> setup;
  };
  const Case cases[] = {
      {"huge values", kColumn, [](CXChart& c) { AddValues(c, 1, {1e300, -1e300}); }},
      {"range beyond doubles", kColumn, [](CXChart& c) { AddValues(c, 1, {1.7e308, -1.7e308}); }},
      {"denormal values", kColumn, [](CXChart& c) { AddValues(c, 1, {1e-310, 4.9e-324}); }},
      {"user step far too small", kColumn,
       [](CXChart& c) {
         // 12 / 1e-300 would be a tick number of about 1e301, far past a 32-bit integer.
         AddValues(c, 1, {12});
         c.Applied().m_axis.yStep = 1e-300;
       }},
      {"user step 1 for 1e12", kColumn,
       [](CXChart& c) {
         AddValues(c, 1, {1e12});
         c.Applied().m_axis.yStep = 1;
       }},
      {"stock far from 0", kCandleStick,
       [](CXChart& c) {
         // The range is just 10 wide and needs few ticks, but their numbers are multiples of the
         // step: at 20 px per unit the step is 2, and 1e12 / 2 does not fit 32 bits. Limiting the
         // count of ticks alone would not cover this.
         const double values[4] = {1e12, 1e12 + 10, 1e12, 1e12 + 5};
         c.StockAddData(1, values);
       }},
      {"scatter X step far too small", kScatter,
       [](CXChart& c) {
         c.ScatterAddDataXY(1, 1e15, 1);
         c.Applied().m_axis.xStep = 1e-9;
       }},
      {"X bounds over every double", kColumn,
       [](CXChart& c) {
         // Both bounds are finite, but their distance, 2e308, is above the largest double and
         // becomes infinite.
         AddValues(c, 1, {1});
         c.SetBounds(-1e308, 1e308, 1);
         c.ApplyRequested();
       }},
      {"many categories by bounds", kCurve,
       [](CXChart& c) {
         // Each bound fits a 32-bit integer, while the distance of 4e9 between them does not.
         AddValues(c, 1, {1});
         c.SetBounds(-2e9, 2e9, 1);
         c.ApplyRequested();
       }},
      {"huge X step", kColumn,
       [](CXChart& c) {
         AddValues(c, 1, {1, 2});
         c.Applied().m_axis.xStep = 1e300;
       }},
      {"steps and bounds not finite", kScatter,
       [inf, nan](CXChart& c) {
         // The block is written directly, so the infinities and NaN reach the graduation without
         // passing through SetBounds. X gets a minimum alone, Y both bounds.
         c.ScatterAddDataXY(1, 1, 2);
         ChartAxisBlock& axis = c.Applied().m_axis;
         axis.xStep = inf;
         axis.yStep = nan;
         axis.yBoundsGiven = 1;
         axis.yMinimum = nan;
         axis.yMaximum = inf;
         axis.xMinimumGiven = 1;
         axis.xMinimum = -inf;
       }},
      {"negative steps", kColumn,
       [](CXChart& c) {
         AddValues(c, 1, {5});
         c.Applied().m_axis.xStep = -3;
         c.Applied().m_axis.yStep = -2;
       }},
      {"logarithm of 0", kColumn,
       [](CXChart& c) {
         // log10(0) is minus infinity, and with no other value in the series nothing is left to
         // form a range from.
         AddValues(c, 1, {0, 0});
         c.Applied().m_style.logarithmic = 1;
       }},
      {"empty plot", kColumn,
       [](CXChart& c) {
         // Replaces the plot set before the setup ran, so both axes have a length of 0 px to
         // divide by or into.
         AddValues(c, 1, {3, 4});
         c.PlotRect() = ChartRect{0, 0, 0, 0};
       }},
  };
  for (const Case& c : cases) {
    ChartOwner owner(CreateChartObject(c.type));
    CXAxisChart& chart = AsAxis(owner);
    chart.PlotRect() = ChartRect{0, 0, 300, 200};
    c.setup(chart);
    Graduate(chart);
    const chart::AxisState& axis = chart.Axis();
    // A step of 0 or less would keep a loop over the range from advancing, so being finite is not
    // enough.
    for (double value : {axis.xStep, axis.yStep}) {
      EXPECT_TRUE(std::isfinite(value) && value > 0.0) << c.name << ": step " << value;
    }
    for (double value : {axis.xMinimum, axis.xMaximum, axis.yMinimum, axis.yMaximum, axis.xOrigin,
                         axis.yOrigin, axis.xScale, axis.yScale, axis.xOffset, axis.yOffset}) {
      EXPECT_TRUE(std::isfinite(value)) << c.name << ": " << value;
    }
    // The difference is taken in 64 bits because two 32-bit tick numbers can lie further apart
    // than 32 bits hold. The limit is 1000 here since both sides of the plot are shorter than
    // that.
    EXPECT_LE(int64_t{axis.xLastTick} - axis.xFirstTick, 1000) << c.name;
    EXPECT_LE(int64_t{axis.yLastTick} - axis.yFirstTick, 1000) << c.name;
    // A difference of -1 means the last tick is one below the first: an axis without ticks, which
    // a loop from first to last passes over.
    EXPECT_GE(int64_t{axis.xLastTick} - axis.xFirstTick, -1) << c.name;
    EXPECT_GE(int64_t{axis.yLastTick} - axis.yFirstTick, -1) << c.name;
    // Staying below INT32_MAX lets a loop counter step past the last tick without overflowing. The
    // 64-bit value also keeps abs defined for the smallest 32-bit number.
    EXPECT_LT(std::abs(int64_t{axis.xLastTick}), INT32_MAX) << c.name;
    EXPECT_LT(std::abs(int64_t{axis.yLastTick}), INT32_MAX) << c.name;
  }
}

// Counts that the cap leaves, and the rule behind them.
TEST(AxisGraduation, TooManyTicksGrowTheStepByPowersOfTen) {
  // Step 0.01 would still give 1201 ticks, so the step grows once more to 0.1 with 121 ticks,
  // numbered 0 to 120.
  ChartOwner owner(CreateChartObject(kColumn));
  CXAxisChart& chart = AsAxis(owner);
  chart.PlotRect() = ChartRect{0, 0, 300, 200};
  AddValues(chart, 1, {12});
  chart.Applied().m_axis.yStep = 0.001;  // 12001 ticks
  Graduate(chart);
  EXPECT_DOUBLE_EQ(chart.Axis().yStep, 0.1);
  EXPECT_EQ(chart.Axis().yFirstTick, 0);
  EXPECT_EQ(chart.Axis().yLastTick, 120);
  // A plot wider than 1000 pixels allows one tick per pixel.
  chart.PlotRect() = ChartRect{0, 0, 3000, 200};
  // The step is set again so that the second run starts from the same 0.001. With 3000 ticks
  // allowed, the 1201 ticks of step 0.01 fit. The longer side sets the limit, although the value
  // axis itself is 200 px high.
  chart.Applied().m_axis.yStep = 0.001;
  Graduate(chart);
  EXPECT_DOUBLE_EQ(chart.Axis().yStep, 0.01);
  // A range beyond doubles has no ticks at all.
  ChartOwner wide(CreateChartObject(kColumn));
  // The width, 3.4e308, overflows to infinity, so no step can divide it into a finite number of
  // ticks.
  AsAxis(wide).PlotRect() = ChartRect{0, 0, 300, 200};
  AddValues(AsAxis(wide), 1, {1.7e308, -1.7e308});
  Graduate(AsAxis(wide));
  EXPECT_LT(AsAxis(wide).Axis().yLastTick, AsAxis(wide).Axis().yFirstTick);
}

// log10(|v|) places every value; 0 has no place and stays out of the range.
TEST(AxisGraduation, LogarithmicRangesUseTheLogarithmsOfMagnitudes) {
  // 0.1 gives -1, 10 gives 1 and -1000 gives 3 through its magnitude, so the range is -1..3.
  // ComputeYRange runs alone here, as the range is all that is checked.
  ChartOwner column(CreateChartObject(kColumn));
  AsAxis(column).PlotRect() = ChartRect{0, 0, 300, 200};
  AddValues(AsAxis(column), 1, {0.1, 10, 0, -1000});
  AsAxis(column).Applied().m_style.logarithmic = 1;
  AsAxis(column).ComputeYRange();
  EXPECT_DOUBLE_EQ(AsAxis(column).Axis().yMinimum, -1.0);
  EXPECT_DOUBLE_EQ(AsAxis(column).Axis().yMaximum, 3.0);

  ChartOwner stock(CreateChartObject(kCandleStick));
  // The logarithms are 2, 3 and 1; the 0 is left out, so the minimum is 1 and not minus infinity.
  const double values[4] = {100, 1000, 10, 0};
  stock->StockAddData(1, values);
  AsAxis(stock).Applied().m_style.logarithmic = 1;
  AsAxis(stock).ComputeYRange();
  EXPECT_DOUBLE_EQ(AsAxis(stock).Axis().yMinimum, 1.0);
  EXPECT_DOUBLE_EQ(AsAxis(stock).Axis().yMaximum, 3.0);

  // Both scatter axes; the stacked totals add |log10(|v|)|.
  ChartOwner scatter(CreateChartObject(kScatter));
  // X has the single logarithm -2, from 0.01, yet its range reaches up to 0. In Y the values 1000
  // and 10 give 3 and 1.
  scatter->ScatterAddDataXY(1, 0.01, 1000);
  scatter->ScatterAddDataXY(1, 0, 10);
  AsAxis(scatter).Applied().m_style.logarithmic = 1;
  AsAxis(scatter).ComputeXRange();
  AsAxis(scatter).ComputeYRange();
  EXPECT_DOUBLE_EQ(AsAxis(scatter).Axis().xMinimum, -2.0);
  EXPECT_DOUBLE_EQ(AsAxis(scatter).Axis().xMaximum, 0.0);
  EXPECT_DOUBLE_EQ(AsAxis(scatter).Axis().yMaximum, 3.0);

  ChartOwner stacked(CreateChartObject(kStacked));
  // Category 1 adds |-2| for 0.01 and 3 for 1000, which makes 5; category 2 adds 1 for 10 and
  // nothing for 0. The larger total is the maximum.
  AddValues(AsAxis(stacked), 1, {0.01, 10});
  AddValues(AsAxis(stacked), 2, {1000, 0});
  AsAxis(stacked).Applied().m_style.logarithmic = 1;
  AsAxis(stacked).ComputeYRange();
  EXPECT_DOUBLE_EQ(AsAxis(stacked).Axis().yMaximum, 5.0);
}

TEST(AxisGraduation, UserBoundsApplyInOrder) {
  ChartOwner owner(CreateChartObject(kColumn));
  CXAxisChart& chart = AsAxis(owner);
  AddValues(chart, 1, {1, 2, 3, 4, 5});
  // A reference into the applied parameters, so the assignments below take effect at the next
  // ApplyUserBounds without a request being applied.
  ChartAxisBlock& user = chart.Applied().m_axis;
  // A given maximum below the range pulls the minimum with it.
  user.xMaximumGiven = 1;
  user.xMaximum = 0.5;
  chart.ComputeXRange();
  chart.ApplyUserBounds();
  EXPECT_DOUBLE_EQ(chart.Axis().xMinimum, 0.5);
  EXPECT_DOUBLE_EQ(chart.Axis().xMaximum, 0.5);
  // Then a given minimum above it pushes the maximum.
  user.xMinimumGiven = 1;
  user.xMinimum = 2;
  // The maximum is handled first and the minimum second, so when the two conflict the minimum
  // wins: 0.5 is applied, then 2 pushes the maximum up to 2.
  chart.ApplyUserBounds();
  EXPECT_DOUBLE_EQ(chart.Axis().xMinimum, 2.0);
  EXPECT_DOUBLE_EQ(chart.Axis().xMaximum, 2.0);
  // Y: a maximum below the minimum is the minimum.
  user.yBoundsGiven = 1;
  user.yMinimum = 4;
  user.yMaximum = 1;
  chart.ApplyUserBounds();
  EXPECT_DOUBLE_EQ(chart.Axis().yMinimum, 4.0);
  EXPECT_DOUBLE_EQ(chart.Axis().yMaximum, 4.0);
}

// Tick values: whole categories from ceil(X minimum); the end ticks of Y
// and of the scatter X axis sit at the bounds.
TEST(AxisGraduation, TickValuesPutTheEndTicksOnTheBounds) {
  ChartOwner column(CreateChartObject(kColumn));
  CXAxisChart& chart = AsAxis(column);
  chart.PlotRect() = ChartRect{0, 0, 300, 200};
  AddValues(chart, 1, {3, 7, 12});
  // Y gets 1..11 and X gets 0.5..3; a single ApplyRequested then puts both in force.
  chart.SetBounds(1, 11, 0);
  chart.SetBounds(0.5, 3, 1);
  chart.ApplyRequested();
  chart.Applied().m_axis.yStep = 2;
  Graduate(chart);
  // The Y ticks enclose the bounds: 1 / 2 is rounded down to tick 0 and 11 / 2 up to tick 6. Those
  // two would lie at 0 and 12, so they read 1 and 11, while inner ticks keep their multiple, 3 * 2
  // = 6.
  EXPECT_EQ(chart.Axis().yFirstTick, 0);
  EXPECT_EQ(chart.Axis().yLastTick, 6);
  EXPECT_DOUBLE_EQ(chart.GetYTickValue(0), 1.0);
  EXPECT_DOUBLE_EQ(chart.GetYTickValue(3), 6.0);
  EXPECT_DOUBLE_EQ(chart.GetYTickValue(6), 11.0);
  EXPECT_DOUBLE_EQ(chart.Axis().xMinimum, 0.5);  // given: not moved
  EXPECT_DOUBLE_EQ(chart.GetXTickValue(0), 1.0);
  EXPECT_DOUBLE_EQ(chart.GetXTickValue(2), 3.0);

  ChartOwner scatter(CreateChartObject(kScatter));
  CXAxisChart& points = AsAxis(scatter);
  GraduateScatterWithin(points, -3, 7, 2);
  // Again rounded outwards: -3 / 2 down to -2 and 7 / 2 up to 4. Tick 0 is an inner tick and stays
  // at the value 0.
  EXPECT_EQ(points.Axis().xFirstTick, -2);
  EXPECT_EQ(points.Axis().xLastTick, 4);
  EXPECT_DOUBLE_EQ(points.GetXTickValue(-2), -3.0);
  EXPECT_DOUBLE_EQ(points.GetXTickValue(0), 0.0);
  EXPECT_DOUBLE_EQ(points.GetXTickValue(4), 7.0);
}

// Category slots are centred on the categories; point axes put the ends
// on the plot's sides; a horizontal or reversed chart swaps the sides.
TEST(AxisGraduation, ScalesMapTheRangesOntoThePlot) {
  // Expected results of the mapping pixel = value * scale + offset. A negative scale means that
  // the values grow leftwards or up the screen.
  struct Case {
    const char* name;
    int32_t type;
    int32_t x_horizontal;
    int32_t rightward;
    int32_t upward;
    double x_scale;
    double x_offset;
    double y_scale;
    double y_offset;
    // The screen point of (X origin, Y origin); on category slots the X
    // origin's slot edge.
    POINT crossing;
  };
  // Plot (10, 20) - (310, 220), categories 1..3, values 0..12.
  const Case cases[] = {
      {"column", kColumn, 1, 1, 1, 100, -40, -200.0 / 12, 220, {10, 220}},
      {"column leftward, downward", kColumn, 1, 0, 0, -100, 360, 200.0 / 12, 20, {310, 20}},
      {"horizontal column", kColumn, 0, 1, 1, -200.0 / 3, 220 + 100.0 / 3, 300.0 / 12, 10,
       {10, 220}},
      {"curve", kCurve, 1, 1, 1, 150, -140, -200.0 / 12, 220, {10, 220}},
  };
  // For the column, three slots share 300 px, so the scale is 100; category 1 is centred at 10 +
  // 50 = 60, which makes the offset 60 - 100 = -40. The curve has no slots: 300 px span the
  // distance 3 - 1, giving 150, and category 1 lies on the left side at 150 - 140 = 10.
  for (const Case& c : cases) {
    ChartOwner owner(CreateChartObject(c.type));
    CXAxisChart& chart = AsAxis(owner);
    chart.PlotRect() = ChartRect{10, 20, 310, 220};
    AddValues(chart, 1, {3, 7, 12});
    chart.Applied().m_axis.yStep = 2;
    ChartStyleBlock& style = chart.Applied().m_style;
    style.xAxisHorizontal = c.x_horizontal;
    style.horizontalRightward = c.rightward;
    style.verticalUpward = c.upward;
    Graduate(chart);
    const chart::AxisState& axis = chart.Axis();
    EXPECT_NEAR(axis.xScale, c.x_scale, 1e-9) << c.name;
    EXPECT_NEAR(axis.xOffset, c.x_offset, 1e-9) << c.name;
    EXPECT_NEAR(axis.yScale, c.y_scale, 1e-9) << c.name;
    EXPECT_NEAR(axis.yOffset, c.y_offset, 1e-9) << c.name;
    EXPECT_EQ(axis.crossingX, c.crossing.x) << c.name;
    EXPECT_EQ(axis.crossingY, c.crossing.y) << c.name;
  }
  // All values negative: the axes cross at the top of the plot.
  ChartOwner owner(CreateChartObject(kColumn));
  CXAxisChart& chart = AsAxis(owner);
  chart.PlotRect() = ChartRect{10, 20, 310, 220};
  // The range is -7..0 and the origin 0 is its maximum, so the crossing lies on the plot's upper
  // side, y = 20.
  AddValues(chart, 1, {-3, -7});
  Graduate(chart);
  EXPECT_EQ(chart.Axis().crossingX, 10);
  EXPECT_EQ(chart.Axis().crossingY, 20);
}

// A zero-width range keeps the pixel length as its scale.
TEST(AxisGraduation, ZeroWidthRangesKeepThePixelLength) {
  ChartOwner owner(CreateChartObject(kCurve));
  CXAxisChart& chart = AsAxis(owner);
  chart.PlotRect() = ChartRect{0, 0, 300, 200};
  // One value makes the category range 1..1, and the bounds do the same for Y. The Y offset still
  // places the value 5 on the floor of the plot: 5 * -200 + 1200 = 200.
  AddValues(chart, 1, {3});
  chart.SetBounds(5, 5, 0);
  chart.ApplyRequested();
  Graduate(chart);
  EXPECT_DOUBLE_EQ(chart.Axis().xScale, 300.0);
  EXPECT_DOUBLE_EQ(chart.Axis().yScale, -200.0);
  EXPECT_DOUBLE_EQ(chart.Axis().yOffset, 200.0 + 5 * 200.0);
}

TEST(AxisGraduation, VisibleCategoriesAndCounts) {
  ChartOwner column(CreateChartObject(kColumn));
  ChartOwner curve(CreateChartObject(kCurve));
  ChartOwner scatter(CreateChartObject(kScatter));
  for (ChartOwner* owner : {&column, &curve, &scatter}) {
    CXAxisChart& chart = AsAxis(*owner);
    for (int32_t index = 1; index <= 10; ++index) chart.AddDataAt(1, index, index);
    chart.AddDataAt(2, 10, 1);
    // The range is written straight into the axis state, so the visible categories are tested
    // apart from the range calculation. The bounds lie between categories to show how each kind
    // rounds.
    chart.Axis().xMinimum = 3.5;
    chart.Axis().xMaximum = 6.5;
    chart.ComputeVisibleCategories();
  }
  // The column keeps the whole categories inside 3.5..6.5. The curve keeps two more on either
  // side, as a segment to a point outside the range still lies partly in the plot. The scatter
  // chart keeps all ten points, whose index says nothing about their X.
  EXPECT_EQ(AsAxis(column).Axis().firstVisibleCategory, 4);
  EXPECT_EQ(AsAxis(column).Axis().lastVisibleCategory, 6);
  EXPECT_EQ(AsAxis(curve).Axis().firstVisibleCategory, 2);
  EXPECT_EQ(AsAxis(curve).Axis().lastVisibleCategory, 8);
  EXPECT_EQ(AsAxis(scatter).Axis().firstVisibleCategory, 1);
  EXPECT_EQ(AsAxis(scatter).Axis().lastVisibleCategory, 10);
  // Bounds beyond 32 bits saturate instead of wrapping.
  AsAxis(curve).Axis().xMinimum = -1e300;
  AsAxis(curve).Axis().xMaximum = 1e300;
  AsAxis(curve).ComputeVisibleCategories();
  // The result is also held to the categories that exist, 1 to 10.
  EXPECT_EQ(AsAxis(curve).Axis().firstVisibleCategory, 1);
  EXPECT_EQ(AsAxis(curve).Axis().lastVisibleCategory, 10);

  EXPECT_EQ(AsAxis(column).CountCategories(), 10);
  EXPECT_TRUE(AsAxis(column).HasPointGroups());
  column->AddDataAt(1, -5, 1);
  // The count is the span of the indexes, gaps included: from -5 to 10 that is 16, although just
  // 11 categories hold data.
  EXPECT_EQ(AsAxis(column).CountCategories(), 16);
  ChartOwner empty(CreateChartObject(kColumn));
  EXPECT_EQ(AsAxis(empty).CountCategories(), 0);
  EXPECT_FALSE(AsAxis(empty).HasPointGroups());
  // Three series of a stock chart are not one group of four.
  ChartOwner stock(CreateChartObject(kCandleStick));
  for (int32_t n = 1; n <= 3; ++n) stock->AddData(n, 5);
  EXPECT_FALSE(AsAxis(stock).HasPointGroups());
  // The fourth series completes the group, matching the four values that StockAddData takes for
  // one point.
  stock->AddData(4, 5);
  EXPECT_TRUE(AsAxis(stock).HasPointGroups());
}

}  // namespace
}  // namespace chart_test
