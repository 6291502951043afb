// A script draws a pie into a picture control and asks what lies under
// points of it, through the host and the component library.
#include <gtest/gtest.h>

#include "host/host_controls.h"
#include "series/series_palette.h"
#include "support/chart_component.h"

namespace chart_test {
namespace {

class PieScript : public ChartComponent {};

// 1, 1 and 2 in a 320 x 240 control without a title: centre (160, 120),
// radius 120; the first sector is the upper right quarter, the second the
// lower right, the third the left half.
TEST_F(PieScript, DrawsIntoAControlAndAnswersTheSectorUnderAPoint) {
  host::HostElement& element = h.AddControl(u"IMG", host::kControlKindPicture);
  ASSERT_EQ(ErrorOf(u"grCreate", {T(u"Camembert"), N(0)}), 0u);
  ASSERT_EQ(ErrorOf(u"grTitle", {T(u"Camembert"), N(0)}), 0u);
  int32_t index = 1;
  for (double value : {1.0, 1.0, 2.0}) {
    ASSERT_EQ(ErrorOf(u"grAddData", {T(u"Camembert"), N(1), N(index++), R(value)}), 0u);
  }
  ASSERT_EQ(ErrorOf(u"grDestinationControl", {T(u"Camembert"), HostValue::Control(u"IMG")}), 0u);
  ASSERT_EQ(ErrorOf(u"grDraw", {T(u"Camembert")}), 0u);
  struct Point {
    int32_t x, y;
    int32_t category;
    double value;
  };
  for (const Point& p : {Point{210, 70, 1, 1.0}, Point{210, 170, 2, 1.0}, Point{100, 120, 3, 2.0},
                         Point{150, 235, 3, 2.0}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(element.Control().Pixel(p.x, p.y), chart::PaletteColour(p.category));
    EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(0), N(p.x), N(p.y)}), N(1));
    EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(1)}), N(p.category));
    EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(2)}), R(p.value));
    // A pie's points carry one value.
    EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(3), N(p.x), N(p.y)}), N(0));
  }
  // Outside the circle: nothing.
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(1), N(5), N(5)}), N(-1));
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Camembert"), N(0)}), N(-1));
}

}  // namespace
}  // namespace chart_test
