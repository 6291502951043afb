// Stock items drawn on a canvas through a mapping set by hand, flat (depth
// 0): candlestick shadows and bodies, open-high-low-close bars, at the
// pixels the mapping gives.
#include <gtest/gtest.h>

#include "drawing/primitives.h"
#include "mapped_axis_chart.h"
#include "series/missing_value.h"

namespace chart_test {
namespace {

enum : int32_t { kCandleStick = 6, kBarCharts = 7 };
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSeries = RGB(200, 0, 0);
constexpr COLORREF kBorder = RGB(0, 0, 128);
constexpr COLORREF kRising = RGB(0, 180, 0);

// Category c at 40c (or 200 - 40c on a reversed axis), value v at 300 - 2v:
// the item of category 1 spans x 28 .. 52 around 40 (148 .. 172 around 160
// reversed), and 90, 95, 105, 110 sit at rows 120, 110, 90, 80.
struct StockChart : MappedAxisChart {
  StockChart(int32_t type, const DrawingCanvas& canvas, bool reversed)
      : MappedAxisChart(type, canvas) {
    ChartStyleBlock& style = chart.Applied().m_style;
    style.horizontalRightward = reversed ? 0 : 1;
    style.verticalUpward = 1;
    style.depth = 0;
    style.gradient = 0;
    style.colours[6] = kBorder;
    style.colours[7] = kRising;
    chart::AxisState& axis = chart.Axis();
    SetMapping(axis, reversed ? -40 : 40, reversed ? 200 : 0, -2, 300);
    axis.xForward = reversed ? 0 : 1;
    axis.yForward = 1;
    chart.Series().SetColor(1, kSeries);
  }
  void Add(int32_t category, double minimum, double maximum, double start, double end) {
    const double values[4] = {minimum, maximum, start, end};
    chart.StockAddDataAt(1, category, values);
  }
};

TEST(BarChartsDrawing, OpenTickHighLowLineAndCloseTick) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    DrawingCanvas canvas(200, 160);
    StockChart stock(kBarCharts, canvas, reversed);
    stock.Add(1, 90, 110, 95, 105);
    stock.Draw();
    const int x = reversed ? 160 : 40;
    // The open tick lies towards the smaller categories: right of the
    // centre on the reversed axis.
    const int open_left = reversed ? 160 : 28;
    const int close_left = reversed ? 148 : 40;
    EXPECT_EQ(canvas.Count(kSeries, open_left, 110, open_left + 13, 111), 13);
    EXPECT_EQ(canvas.Count(kSeries, close_left, 90, close_left + 13, 91), 13);
    EXPECT_EQ(canvas.Count(kSeries, x, 80, x + 1, 121), 41);
    EXPECT_EQ(canvas.Count(kSeries), 13 + 13 + 41 - 2);
  }
}

// Only the first group is drawn, and only its items in order.
TEST(StockDrawing, ItemsOutOfOrderMissingAValueOrOfALaterGroupAreNotDrawn) {
  for (int32_t type : {kCandleStick, kBarCharts}) {
    SCOPED_TRACE(type);
    DrawingCanvas canvas(200, 160);
    StockChart stock(type, canvas, false);
    stock.Add(1, 90, 110, 120, 100);  // start above the maximum
    stock.Add(2, 110, 90, 100, 100);  // minimum above the maximum
    stock.Add(3, 90, 110, 95, 105);
    stock.chart.Series().SetValue(4, 3, MissingValue());
    const double second_group[4] = {90, 110, 95, 105};
    stock.chart.StockAddDataAt(2, 4, second_group);
    stock.Draw();
    EXPECT_EQ(canvas.Count(kWhite), 200 * 160);
  }
}

// On a logarithmic scale the order is that of the magnitudes' logarithms:
// 10, 1000, -100, 100 give 1, 3, 2, 2.
TEST(StockDrawing, TestsTheOrderOfTheLogarithms) {
  for (int32_t logarithmic : {0, 1}) {
    SCOPED_TRACE(logarithmic);
    DrawingCanvas canvas(200, 160);
    StockChart stock(kBarCharts, canvas, false);
    stock.chart.Applied().m_style.logarithmic = logarithmic;
    stock.chart.Axis().yScale = -20;
    stock.chart.Axis().yOffset = 100;
    stock.Add(1, 10, 1000, -100, 100);
    stock.Draw();
    if (logarithmic == 0) {
      EXPECT_EQ(canvas.Count(kWhite), 200 * 160);
    } else {
      // The high-low line from row 80 (1) up to row 40 (3).
      EXPECT_EQ(canvas.Count(kSeries, 40, 40, 41, 81), 41);
      EXPECT_EQ(canvas.Count(kSeries, 28, 60, 53, 61), 25);
    }
  }
}

TEST(CandleStickDrawing, ShadowsRunFromTheBodyToTheLowAndTheHigh) {
  DrawingCanvas canvas(200, 160);
  StockChart stock(kCandleStick, canvas, false);
  stock.Add(1, 90, 110, 95, 105);
  stock.Draw();
  EXPECT_EQ(canvas.Count(kBorder, 40, 110, 41, 121), 11);
  EXPECT_EQ(canvas.Count(kBorder, 40, 80, 41, 91), 11);
  EXPECT_EQ(canvas.Pixel(40, 121), kWhite);
  EXPECT_EQ(canvas.Pixel(40, 79), kWhite);
}

// Rising (end at or above start) bodies take colour 7, falling ones the
// series colour; both are outlined in the border colour.
TEST(CandleStickDrawing, BodiesSpanStartToEndInTheirColour) {
  DrawingCanvas canvas(200, 160);
  StockChart stock(kCandleStick, canvas, false);
  stock.Add(1, 90, 110, 95, 105);
  stock.Add(2, 90, 110, 105, 95);
  stock.Draw();
  // Category 1: columns 28 .. 52, rows 90 .. 110; category 2: 68 .. 92.
  for (auto [left, fill] : {std::pair{28, kRising}, {68, kSeries}}) {
    SCOPED_TRACE(left);
    EXPECT_EQ(canvas.Count(kBorder, left, 90, left + 25, 91), 25);
    EXPECT_EQ(canvas.Count(kBorder, left, 110, left + 25, 111), 25);
    EXPECT_EQ(canvas.Count(kBorder, left, 91, left + 1, 110), 19);
    EXPECT_EQ(canvas.Count(kBorder, left + 24, 91, left + 25, 110), 19);
    EXPECT_EQ(canvas.Count(fill, left + 1, 91, left + 24, 110), 23 * 19);
    EXPECT_EQ(canvas.Pixel(left - 1, 100), kWhite);
    EXPECT_EQ(canvas.Pixel(left + 25, 100), kWhite);
  }
}

// With relief the flat body of a point that ends where it starts shows its
// rising colour on its top face.
TEST(CandleStickDrawing, AnUnchangedPointIsRising) {
  DrawingCanvas canvas(200, 160);
  StockChart stock(kCandleStick, canvas, false);
  stock.chart.Applied().m_style.depth = 3;
  stock.Add(1, 90, 110, 100, 100);
  stock.Draw();
  EXPECT_GT(canvas.Count(chart::LightenColor(kRising)), 0);
  EXPECT_EQ(canvas.Count(chart::LightenColor(kSeries)), 0);
}

}  // namespace
}  // namespace chart_test
