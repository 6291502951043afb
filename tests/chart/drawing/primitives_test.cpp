/*
 * Checks the charts' drawing helpers: colour shifts and a rounded division against tables of
 * worked values, shapes by the pixels they leave on a small canvas. The gradient is drawn both
 * through the platform's GradientFill and through the bands used when that export is hidden, and
 * the bands are compared with colours computed here. Some tests also take the GDI object count
 * before the canvas exists and again once canvas and pens are gone, which would show a leaked
 * object.
 */
#include "drawing/primitives.h"

#include <gtest/gtest.h>

#include <climits>

#include "component/chart_environment.h"
#include "drawing/gdi_selection.h"
#include "platform/settings.h"
#include "support/canvas_chart.h"
#include "support/colour_distance.h"

namespace chart_test {
namespace {

using chart::DarkenColor;
using chart::LightenColor;
using chart::MulDivRound;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(DrawingColours, LightenAndDarkenSaturatePerChannel) {
  struct Case {
    COLORREF colour, lighter, darker;
  };
  // Each channel moves by 0x40 and stops at 0 or 0xFF: 0xC0 would become 0x100 and stays at 0xFF,
  // while 0xBF reaches 0xFF and 0x41 reaches 0x01 without being cut.
  const Case cases[] = {
      {RGB(0x40, 0x80, 0xC0), RGB(0x80, 0xC0, 0xFF), RGB(0x00, 0x40, 0x80)},
      {RGB(0xBF, 0x41, 0x00), RGB(0xFF, 0x81, 0x40), RGB(0x7F, 0x01, 0x00)},
      {RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF), RGB(0xBF, 0xBF, 0xBF)},
      // The top byte is dropped (-1 can reach colours from persisted XML).
      {0xFF000000u | RGB(0x10, 0x20, 0x30), RGB(0x50, 0x60, 0x70), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LightenColor(c.colour), c.lighter) << std::hex << c.colour;
    EXPECT_EQ(DarkenColor(c.colour), c.darker) << std::hex << c.colour;
  }
}

TEST(DrawingArithmetic, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int32_t a, b, c, result;
  };
  // -1 stands for a zero divisor and for a result outside 32 bits, such as INT_MIN * -1 = 2^31.
  // INT_MAX * INT_MAX / INT_MAX fits again, so the product must not be cut to 32 bits before the
  // division. 7 / 2 = 3.5 gives 4, and 4 / 3 gives 1.
  const Case cases[] = {
      {7, 1, 2, 4},           {-7, 1, 2, -4},        {7, -1, 2, -4},   {7, 1, -2, -4},
      {-7, 1, -2, 4},         {5, 1, 3, 2},          {4, 1, 3, 1},     {12, 96, 72, 16},
      {1, 1, 0, -1},          {0, 0, 0, -1},         {INT_MAX, 2, 1, -1},
      {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(DrawingPrimitives, FillQuadOutlinesTheInclusiveBoxAndFillsInside) {
  const int before = PlatformGdiObjectCount();
  {
    CanvasChart drawn(20, 20);
    {
      chart::SolidPenBrush colours(drawn.Dc(), 1, kRed, kBlue);
      chart::FillQuad(drawn.Chart(), 2, 3, 10, 8);
    }
    EXPECT_EQ(drawn.Pixel(2, 3), kRed);
    EXPECT_EQ(drawn.Pixel(10, 8), kRed);
    EXPECT_EQ(drawn.Pixel(6, 5), kBlue);
    // The box is 9 columns by 6 rows, edges included; inside the outline remain columns 3 .. 9 and
    // rows 4 .. 7.
    EXPECT_EQ(drawn.Canvas().Count(kBlue), 7 * 4);
    EXPECT_EQ(drawn.Canvas().Count(kRed), 2 * 9 + 2 * 4);
    EXPECT_EQ(drawn.Pixel(11, 5), kWhite);
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

// The top face of a bar from x 4 to 12 at row 20, with a depth of 5: a
// parallelogram rising 5 rows to the right.
TEST(DrawingPrimitives, DepthFaceRisesByTheAppliedDepthWithItsOwnColours) {
  const int before = PlatformGdiObjectCount();
  {
    CanvasChart drawn(30, 30);
    drawn.Applied().m_style.depth = 5;
    // The corners are (4, 20), (12, 20), (17, 15) and (9, 15). Row 18 lies 2 rows up and spans x 6
    // .. 14, which puts (10, 18) inside.
    chart::DrawDepthFace(drawn.Chart(), 4, 20, 12, 20, kBlue, kRed);
    EXPECT_EQ(drawn.Pixel(4, 20), kRed);
    EXPECT_EQ(drawn.Pixel(17, 15), kRed);
    EXPECT_EQ(drawn.Pixel(10, 18), kBlue);
    EXPECT_EQ(drawn.Pixel(10, 14), kWhite);
    EXPECT_EQ(drawn.Pixel(10, 21), kWhite);
    // Deselected: the DC's own pen and brush draw again.
    EXPECT_EQ(GetCurrentObject(drawn.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

// A depth from the handle or persisted parameters can be anything: a
// negative one draws flat, a huge one is capped.
TEST(DrawingPrimitives, AppliedDepthIsCappedBothWays) {
  CanvasChart drawn(10, 10);
  const int32_t depths[][2] = {{0, 0}, {7, 7}, {-7, 0}, {INT_MIN, 0},
                               {INT_MAX, chart::kMaxDepth}};
  for (const auto& d : depths) {
    drawn.Applied().m_style.depth = d[0];
    EXPECT_EQ(chart::AppliedDepth(drawn.Chart()), d[1]) << d[0];
  }
  drawn.Applied().m_style.depth = INT_MAX;
  // No pixel is checked: the call has to cope with an x to which even the capped depth cannot be
  // added in 32 bits.
  chart::DrawDepthFace(drawn.Chart(), INT_MAX - 1, 0, INT_MAX, 5, kBlue, kRed);
}

// The colour the band of row y takes from top to bottom (24-bit weights).
COLORREF BandColour(int y, int top, int bottom, COLORREF c1, COLORREF c2) {
  // bottom must be greater than top; equal ones would divide by zero. For 4 .. 36 the step is
  // 0x1000000 / 32 = 0x80000, so row 20 weighs both colours by half: red 200 and 10 give 105.
  const int64_t step = 0x1000000 / (bottom - top);
  const int64_t b = (y - top) * step;
  const int64_t a = 0x1000000 - b;
  auto channel = [&](int shift) {
    // The weights add up to 2^24, so the shift leaves the average, rounded down. The products need
    // 64 bits: 0x1000000 * 255 exceeds INT_MAX.
    return static_cast<COLORREF>((b * ((c2 >> shift) & 0xFF) + a * ((c1 >> shift) & 0xFF)) >> 24);
  };
  return channel(0) | channel(8) << 8 | channel(16) << 16;
}

class GradientPaths : public ::testing::Test {
 protected:
  static constexpr int kLeft = 5, kTop = 4, kRight = 15, kBottom = 36;
  static constexpr COLORREF kTopColour = RGB(200, 40, 0);
  static constexpr COLORREF kBottomColour = RGB(10, 240, 90);

  // Runs after a failed check too, so the tests that follow find the export again.
  void TearDown() override { PlatformHidePlatformExport("GradientFill", FALSE); }

  // Draws the gradient through an environment that found GradientFill or
  // not.
  void Draw(CanvasChart& drawn, bool native) {
    // The export is hidden or shown before the environment is built. The check below ends the call
    // if the lookup went otherwise, since the wrong path would then be drawn.
    PlatformHidePlatformExport("GradientFill", native ? FALSE : TRUE);
    CXChartEnvironment environment(nullptr);
    ASSERT_EQ(environment.GetGradientFill() != nullptr, native);
    drawn.Chart().SetEnvironment(&environment);
    chart::GradientFillRect(drawn.Chart(), kLeft, kTop, kRight, kBottom, kTopColour, kBottomColour);
    // The environment dies with this call while the chart lives on, so its pointer is taken back.
    drawn.Chart().SetEnvironment(nullptr);
  }
};

TEST_F(GradientPaths, BandsFollowTheWeightsAndCoverTheInclusiveBox) {
  const int before = PlatformGdiObjectCount();
  {
    CanvasChart drawn(40, 40);
    Draw(drawn, false);
    for (int y = kTop; y < kBottom; ++y) {
      const COLORREF expected = BandColour(y, kTop, kBottom, kTopColour, kBottomColour);
      EXPECT_EQ(drawn.Pixel(kLeft, y), expected) << y;
      EXPECT_EQ(drawn.Pixel(kRight, y), expected) << y;
    }
    EXPECT_EQ(drawn.Pixel(kLeft, kTop), kTopColour);
    // The last band also paints the row below the box.
    EXPECT_EQ(drawn.Pixel(kLeft, kBottom), drawn.Pixel(kLeft, kBottom - 1));
    EXPECT_EQ(drawn.Pixel(kLeft, kBottom + 1), kWhite);
    EXPECT_EQ(drawn.Pixel(kLeft - 1, kTop), kWhite);
    EXPECT_EQ(drawn.Pixel(kRight + 1, kTop), kWhite);
  }
  EXPECT_EQ(PlatformGdiObjectCount(), before);
}

TEST_F(GradientPaths, PlatformFillMatchesTheBandsInsideTheBox) {
  CanvasChart native(40, 40);
  CanvasChart bands(40, 40);
  Draw(native, true);
  Draw(bands, false);
  EXPECT_EQ(native.Pixel(kLeft, kTop), kTopColour);
  for (int y = kTop; y < kBottom; ++y) {
    // The right column is left out because the platform's fill does not paint it. One step per
    // channel is allowed for the different rounding of the two methods.
    for (int x = kLeft; x < kRight; ++x)
      ASSERT_LE(ChannelDistance(native.Pixel(x, y), bands.Pixel(x, y)), 1) << x << "," << y;
  }
  // The platform's fill keeps to [left, right) x [top, bottom).
  EXPECT_EQ(native.Pixel(kRight, kTop), kWhite);
  EXPECT_EQ(native.Pixel(kLeft, kBottom), kWhite);
}

TEST_F(GradientPaths, EmptyBoxesDrawNothingAndFarBoxesOnlyTheirVisibleRows) {
  for (bool native : {false, true}) {
    CanvasChart drawn(20, 20);
    PlatformHidePlatformExport("GradientFill", native ? FALSE : TRUE);
    CXChartEnvironment environment(nullptr);
    drawn.Chart().SetEnvironment(&environment);
    // A box of no width, then one whose bottom lies above its top.
    chart::GradientFillRect(drawn.Chart(), 10, 2, 10, 12, kRed, kBlue);
    chart::GradientFillRect(drawn.Chart(), 2, 12, 10, 2, kRed, kBlue);
    EXPECT_EQ(drawn.Canvas().Count(kWhite), 400) << native;
    // Two thousand million rows, of which the bitmap shows twenty.
    chart::GradientFillRect(drawn.Chart(), 0, -1000000000, 20, 1000000000, kRed, kBlue);
    EXPECT_EQ(drawn.Canvas().Count(kWhite), 0) << native;
    drawn.Chart().SetEnvironment(nullptr);
  }
}

}  // namespace
}  // namespace chart_test
