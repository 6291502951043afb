// One pie as a reviewed picture: four sectors from a turned start, the
// second pulled out, on a chart with depth. The PNG next to this file was
// looked at and holds what the drawing must give.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "chart/chart_types.h"
#include "chart/pie_chart.h"
#include "host/image_module.h"
#include "support/chart_fakes.h"
#include "support/drawing_canvas.h"

namespace chart_test {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(__FILE__).parent_path() / "pie_reference.png";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(PiePicture, MatchesTheReviewedPicture) {
  DrawingCanvas canvas(160, 120);
  ChartOwner owner(CreateChartObject(3));
  CXChart& pie = *owner.chart;
  int32_t category = 1;
  for (double value : {5.0, 3.0, 2.0, 1.5}) pie.AddDataAt(1, category++, value);
  pie.Applied().SetPullOut(2, 12);
  pie.Applied().m_style.depth = 8;
  pie.Applied().m_style.pieStartAngle = 0.3;
  pie.Applied().m_style.titlePosition = 0;
  canvas.Attach(pie);
  pie.Draw();
  std::vector<uint8_t> drawn;
  ASSERT_TRUE(host::EncodeBitmap(canvas.Bitmap(), true, drawn));
  if (drawn != ReadFile(kReference)) {
    // What was drawn, to look at beside the reference.
    std::ofstream out("pie_reference.actual.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(drawn.data()),
              static_cast<std::streamsize>(drawn.size()));
    ADD_FAILURE() << "differs from " << kReference << "; see pie_reference.actual.png";
  }
}

}  // namespace
}  // namespace chart_test
