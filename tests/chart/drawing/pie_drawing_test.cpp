// Pie charts: the sectors' pixels at the angles the data give, pulled-out
// sectors, the depth, a turned start, and the hit test at chosen points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "support/pie_fixture.h"

namespace chart_test {
namespace {

class PieDrawing : public PieChartTest {};

TEST_F(PieDrawing, SectorsRunClockwiseFromTwelveWithEdgesOnTheirOwnRays) {
  SetValues(1, {1, 1, 2});
  Draw();
  const chart::PieGeometry& pie = Geometry();
  EXPECT_EQ(pie.total, 4.0);
  EXPECT_EQ(pie.centreX, 100);
  EXPECT_EQ(pie.centreY, 100);
  // Room for the third sector's label, empty here, on the left: half the
  // width less 3 and 4 pixels.
  EXPECT_EQ(pie.radius, 93);
  EXPECT_EQ(At(kPi / 4, 0.6), SectorColour(1));
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(2));
  EXPECT_EQ(At(3 * kPi / 2, 0.6), SectorColour(3));
  // Each edge's ray belongs to the sector that starts there.
  const int cx = pie.centreX, cy = pie.centreY, half = pie.radius / 2;
  struct EdgeCase {
    int x, y;
    int32_t category;
  };
  for (const EdgeCase& c : {EdgeCase{cx, cy - half, 1}, EdgeCase{cx + 1, cy - half, 1},
                            EdgeCase{cx - 1, cy - half, 3}, EdgeCase{cx + half, cy - 1, 1},
                            EdgeCase{cx + half, cy, 2}, EdgeCase{cx + half, cy + 1, 2},
                            EdgeCase{cx + 1, cy + half, 2}, EdgeCase{cx, cy + half, 3},
                            EdgeCase{cx - 1, cy + half, 3}}) {
    EXPECT_EQ(Canvas().Pixel(c.x, c.y), SectorColour(c.category)) << c.x << "," << c.y;
  }
}

// The disc is filled without a hole, nothing lies outside it, and no
// outline is drawn in the frame colour.
TEST_F(PieDrawing, FillsTheWholeDiscWithoutAFrame) {
  Applied().m_style.colours[6] = RGB(1, 2, 3);
  for (int width : {200, 37, 20}) {
    SCOPED_TRACE(width);
    DrawingCanvas canvas(width, width);
    SetValues(1, {3, 1, 1, 5, 2});
    canvas.Attach(Pie());
    Pie().Draw();
    const chart::PieGeometry& pie = Geometry();
    ASSERT_GE(pie.radius, 1);
    int holes = 0, outside = 0;
    for (int y = 0; y < width; ++y) {
      for (int x = 0; x < width; ++x) {
        const double distance = std::hypot(x - pie.centreX, y - pie.centreY);
        const COLORREF pixel = canvas.Pixel(x, y);
        if (distance <= pie.radius && pixel == kWhite) ++holes;
        if (distance > pie.radius + 0.5 && pixel != kWhite) ++outside;
        EXPECT_NE(pixel, RGB(1, 2, 3));
      }
    }
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(outside, 0);
  }
  Pie().SetDC(nullptr);
}

TEST_F(PieDrawing, NegativesCountByMagnitudeAndMissingValuesLeaveNoGap) {
  SetValues(1, {1, 1, 2});
  Draw();
  const auto positive = Canvas().Rows();
  Pie().DeleteAllSeries();
  SetValues(1, {-1, 1, -2});
  Draw();
  EXPECT_EQ(Canvas().Rows(), positive);
  // Categories 1, 3 and 4: the sectors close up.
  Pie().DeleteAllSeries();
  SetValues(1, {1});
  SetValues(3, {1, 2});
  Draw();
  EXPECT_EQ(At(kPi / 4, 0.6), SectorColour(1));
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(3));
  EXPECT_EQ(At(3 * kPi / 2, 0.6), SectorColour(4));
  EXPECT_EQ(Canvas().Count(SectorColour(2)), 0);
}

TEST_F(PieDrawing, SingleCategoryIsAFullCircle) {
  SetValues(7, {42});
  Draw();
  for (double angle = 0; angle < 2 * kPi; angle += kPi / 8) {
    EXPECT_EQ(At(angle, 0.9), SectorColour(7)) << angle;
  }
}

// Nothing to draw: values all 0, a sum beyond the doubles, logarithms
// that are all 0 or have no value, no series. The hit test finds nothing afterwards.
TEST_F(PieDrawing, NothingIsDrawnWithoutAFiniteNonZeroTotal) {
  struct Case {
    std::initializer_list<double> values;
    int32_t logarithmic;
  };
  for (const Case& c : {Case{{0, 0, 0}, 0}, Case{{1e308, 1e308}, 0}, Case{{1, 1}, 1},
                        Case{{0}, 1}, Case{{}, 0}}) {
    Pie().DeleteAllSeries();
    SetValues(1, c.values);
    Applied().m_style.logarithmic = c.logarithmic;
    Draw();
    EXPECT_EQ(Canvas().Count(kWhite), 200 * 200);
    EXPECT_EQ(Geometry().total, 0.0);
    EXPECT_EQ(HitCategory(100, 100), -1);
  }
}

TEST_F(PieDrawing, LogarithmicScaleSizesSectorsByTheLogarithm) {
  // log10: 1, 1, 2 as above; the 0 has no logarithm and no sector.
  SetValues(1, {10, 0.1, 100, 0});
  Applied().m_style.logarithmic = 1;
  Draw();
  EXPECT_EQ(Geometry().total, 4.0);
  EXPECT_EQ(At(kPi / 4, 0.6), SectorColour(1));
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(2));
  EXPECT_EQ(At(3 * kPi / 2, 0.6), SectorColour(3));
}

TEST_F(PieDrawing, PulledOutSectorMovesAlongItsMidAngle) {
  SetValues(1, {1, 1, 2});
  Applied().SetPullOut(1, 20);
  Draw();
  const chart::PieGeometry& pie = Geometry();
  ASSERT_EQ(pie.radius, 93);
  // 20 pixels out along pi/4: 14 right and 14 up.
  const int offset = static_cast<int>(20 * std::sin(kPi / 4));
  EXPECT_EQ(Canvas().Pixel(pie.centreX + 5 + offset, pie.centreY - 5 - offset), SectorColour(1));
  // Where it was near the centre is now white, its rim lies beyond the
  // radius, and the other sectors stayed.
  EXPECT_EQ(At(kPi / 4, 0.1), kWhite);
  EXPECT_EQ(At(kPi / 4, 1.1), SectorColour(1));
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(2));
  EXPECT_EQ(At(3 * kPi / 4, 1.05), kWhite);
  // The hit test reaches 20 pixels further for that sector only.
  EXPECT_EQ(HitCategory(pie.centreX + 60 + offset, pie.centreY - 60 - offset), 1);
  EXPECT_EQ(HitCategory(pie.centreX + 75, pie.centreY + 75), -1);
}

TEST_F(PieDrawing, PullOutAboveTheLimitOrOutsideTheTableIsBounded) {
  SetValues(1, {1, 1, 2});
  // What the setter cannot store may still sit in the table.
  Applied().SetPullOut(1, 0);
  *static_cast<int32_t*>(Applied().m_pullOuts.ElementAt(2)) = 100000;
  Draw();
  const chart::PieGeometry& pie = Geometry();
  const int offset = static_cast<int>(100 * std::sin(kPi / 4));
  EXPECT_EQ(Canvas().Pixel(pie.centreX + 5 + offset, pie.centreY - 5 - offset), SectorColour(1));
}

TEST_F(PieDrawing, DepthMovesThePieDownAndLeftAndIsClamped) {
  SetValues(1, {1, 1, 2});
  Applied().m_style.depth = 10;
  Draw();
  EXPECT_EQ(Geometry().centreX, 95);
  EXPECT_EQ(Geometry().centreY, 105);
  EXPECT_EQ(Pie().PlotRect().top, 10);
  EXPECT_EQ(Pie().PlotRect().right, 190);
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(2));
  // A negative depth counts as none; the largest leaves no room.
  Applied().m_style.depth = -2147483647 - 1;
  Draw();
  EXPECT_EQ(Geometry().centreX, 100);
  Applied().m_style.depth = 2147483647;
  Draw();
  EXPECT_EQ(Canvas().Count(kWhite), 200 * 200);
}

// The start angle turns the sectors, and the hit test with them.
TEST_F(PieDrawing, StartAngleTurnsSectorsAndHitTest) {
  SetValues(1, {1, 1, 2});
  Applied().m_style.pieStartAngle = 1.570796326795;
  Applied().SetPullOut(3, 10);
  Draw();
  const chart::PieGeometry& pie = Geometry();
  EXPECT_EQ(At(3 * kPi / 4, 0.6), SectorColour(1));
  EXPECT_EQ(At(5 * kPi / 4, 0.6), SectorColour(2));
  EXPECT_EQ(At(0, 0.6), SectorColour(3));
  EXPECT_EQ(Canvas().Pixel(pie.centreX + pie.radius / 2, pie.centreY), SectorColour(1));
  // The third sector's mid angle is 0 now: pulled out upward.
  EXPECT_EQ(Canvas().Pixel(pie.centreX, pie.centreY - pie.radius - 5), SectorColour(3));
  const int r = pie.radius / 2;
  EXPECT_EQ(HitCategory(pie.centreX + r, pie.centreY + r), 1);
  EXPECT_EQ(HitCategory(pie.centreX - r, pie.centreY + r), 2);
  EXPECT_EQ(HitCategory(pie.centreX - r, pie.centreY - r), 3);
  EXPECT_EQ(HitCategory(pie.centreX + r, pie.centreY - r), 3);
  // A start angle without a finite value is 0; a huge one is reduced.
  for (double start : {std::nan(""), 1e300, -1e300, 2 * 6.28318530718}) {
    Applied().m_style.pieStartAngle = start;
    Draw();
    EXPECT_EQ(Canvas().Count(kWhite) < 200 * 200, true) << start;
  }
  Applied().m_style.pieStartAngle = 4 * 6.28318530718;
  Draw();
  EXPECT_EQ(At(kPi / 4, 0.6), SectorColour(1));
}

TEST_F(PieDrawing, HitTestAnswersTheSectorUnderThePoint) {
  SetValues(3, {1, -1, 2});
  Draw();
  const chart::PieGeometry& pie = Geometry();
  const int r = pie.radius / 2;
  struct Case {
    int x, y;
    int32_t category;
    double value;
  };
  for (const Case& c : {Case{pie.centreX + r, pie.centreY - r, 3, 1.0},
                        Case{pie.centreX + r, pie.centreY + r, 4, -1.0},
                        Case{pie.centreX - r, pie.centreY, 5, 2.0},
                        // On an edge: the sector that ends there.
                        Case{pie.centreX + r, pie.centreY, 3, 1.0},
                        Case{pie.centreX, pie.centreY + r, 4, -1.0},
                        Case{pie.centreX, pie.centreY - r, 5, 2.0},
                        // The centre lies at angle 0.
                        Case{pie.centreX, pie.centreY, 5, 2.0},
                        Case{pie.centreX, pie.centreY - pie.radius, 5, 2.0}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ASSERT_EQ(HitCategory(c.x, c.y), c.category);
    CXValue result;
    uint32_t error = 0;
    ASSERT_TRUE(Pie().HitInfo().QueryLast(kInfoSeries, result, error));
    int32_t series = 0;
    result.GetInt32(&series);
    EXPECT_EQ(series, 1);
    ASSERT_TRUE(Pie().HitInfo().QueryLast(kInfoValue, result, error));
    double value = 0;
    std::memcpy(&value, result.Storage()->Payload(), sizeof value);
    EXPECT_EQ(value, c.value);
  }
  EXPECT_EQ(HitCategory(pie.centreX, pie.centreY - pie.radius - 1), -1);
  EXPECT_EQ(HitCategory(0, 0), -1);
}

// Legend entries count from the first category, whatever its index.
TEST_F(PieDrawing, LegendEntriesStartAtTheFirstCategory) {
  SetValues(3, {1, 2});
  Pie().SetCategoryLabel(3, u"Trois");
  Pie().SetCategoryLabel(4, u"Quatre");
  EXPECT_EQ(std::u16string(Pie().GetSeriesLabel(1)), u"Trois");
  EXPECT_EQ(std::u16string(Pie().GetSeriesLabel(2)), u"Quatre");
  ChartOwner other(CreateChartObject(0));
  other->AddDataAt(1, -1, 1.0);
  other->AddDataAt(1, 0, 2.0);
  other->SetCategoryLabel(-1, u"Moins un");
  EXPECT_EQ(std::u16string(other->GetSeriesLabel(1)), u"Moins un");
}

}  // namespace
}  // namespace chart_test
