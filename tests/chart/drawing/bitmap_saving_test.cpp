// Drawing a chart into a bitmap the host's image writer saves: the size and
// white background, the folders made on the way, sizes refused, the writer
// missing or refusing, and the same through the script functions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "component/chart_environment.h"
#include "host/host.h"
#include "host/image_module.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "render/bitmap_saving.h"
#include "support/chart_component.h"
#include "support/probe_chart.h"
#include "support/scratch_file_root.h"

namespace {

using chart_test::ProbeChart;
using chart_test::ScratchFileRoot;

constexpr COLORREF kWhite = 0xFFFFFF;

// The size and pixels of a 24-bit bottom-up BMP file.
struct BMPImage {
  explicit BMPImage(const std::string& bytes) : m_bytes(bytes) {
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return;
    width = Word(18);
    height = Word(22);
  }
  COLORREF Pixel(int x, int y) const {
    const size_t stride = (3u * width + 3u) & ~3u;
    const size_t at = 54 + (height - 1 - y) * stride + 3u * x;
    auto byte = [&](size_t i) { return static_cast<COLORREF>(static_cast<uint8_t>(m_bytes[i])); };
    return byte(at + 2) | byte(at + 1) << 8 | byte(at) << 16;
  }
  int Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) count += Pixel(x, y) == colour ? 1 : 0;
    return count;
  }

  int width = 0;
  int height = 0;

 private:
  int Word(size_t at) const {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(m_bytes[at + i]);
    return static_cast<int>(value);
  }
  std::string m_bytes;
};

class BitmapSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Start(h.Services());
    chart = new ProbeChart;
    chart->SetEnvironment(&environment);
    chart->SetDestinationBitmap(u"\\unused.bmp");
    chart->ApplyRequested();
  }
  void TearDown() override { chart->DeletingDestructor(1); }

  // SaveBitmap with the graphics objects and the host's image objects
  // checked back to where they were.
  bool Save(const char16_t* path) {
    const int objects = PlatformGdiObjectCount();
    const bool saved = chart::SaveBitmap(*chart, path);
    EXPECT_EQ(PlatformGdiObjectCount(), objects);
    EXPECT_EQ(host::LiveImageObjects(), 0);
    EXPECT_EQ(chart->GetDC(), nullptr);
    return saved;
  }

  ScratchFileRoot root;
  host::Host h;
  CXChartEnvironment environment{nullptr};
  ProbeChart* chart = nullptr;
};

TEST_F(BitmapSaving, A639By479WhiteBitmapInFoldersMadeOnTheWay) {
  ASSERT_TRUE(Save(u"\\out\\deep\\chart.bmp"));
  const BMPImage image(root.Read("out/deep/chart.bmp"));
  EXPECT_EQ(image.width, 639);
  EXPECT_EQ(image.height, 479);
  EXPECT_EQ(image.Pixel(0, 0), 0u);
  EXPECT_EQ(image.Pixel(9, 9), 0u);
  EXPECT_EQ(image.Count(kWhite), 639 * 479 - 100);
  EXPECT_EQ(chart->draws, 1);
  EXPECT_TRUE(chart->wasBusy);
  EXPECT_EQ(chart->drawnRect.right, 639);
  EXPECT_EQ(chart->drawnRect.bottom, 479);
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorNone);

  ASSERT_TRUE(Save(u"\\out\\chart.png"));
  EXPECT_EQ(root.Read("out/chart.png").compare(0, 4, "\x89PNG"), 0);
}

// The output rectangle sizes the bitmap; sizes no bitmap can have are
// refused before anything is drawn.
TEST_F(BitmapSaving, TheOutputRectangleSizesTheBitmap) {
  struct Case {
    ChartRect rect;
    bool saved;
    int width;
    int height;
  };
  const Case cases[] = {
      {{0, 0, 50, 40}, true, 50, 40},
      {{10, 5, 60, 45}, true, 50, 40},
      {{0, 0, 0, 0}, true, 639, 479},
      {{20, 20, 10, 30}, true, 639, 479},  // empty: the default
      {{0, 0, 40000, 10}, false, 0, 0},
      {{0, 0, 20000, 20000}, false, 0, 0},
      {{INT_MIN, 0, INT_MAX, 10}, false, 0, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::to_string(row.rect.right) + " x " + std::to_string(row.rect.bottom));
    std::filesystem::remove(root.Path("sized.bmp"));
    chart->Applied().m_outputRect = row.rect;
    const int draws = chart->draws;
    EXPECT_EQ(Save(u"\\sized.bmp"), row.saved);
    if (!row.saved) {
      EXPECT_EQ(chart->draws, draws);
      EXPECT_FALSE(std::filesystem::exists(root.Path("sized.bmp")));
      continue;
    }
    const BMPImage image(root.Read("sized.bmp"));
    EXPECT_EQ(image.width, row.width);
    EXPECT_EQ(image.height, row.height);
  }
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorNone);
}

// Every failure after the destination test answers false and leaves no
// error pending and no file.
TEST_F(BitmapSaving, AMissingOrRefusingWriterOrFolderSavesNothing) {
  h.Settings().imageModule = host::ImageModuleMode::kAbsent;
  EXPECT_FALSE(Save(u"\\absent.bmp"));
  h.Settings().imageModule = host::ImageModuleMode::kFailing;
  EXPECT_FALSE(Save(u"\\failing.bmp"));
  h.Settings().imageModule = host::ImageModuleMode::kPresent;
  std::ofstream(root.Path("file")) << "a file, not a folder";
  EXPECT_FALSE(Save(u"\\file\\blocked.bmp"));
  EXPECT_FALSE(std::filesystem::exists(root.Path("absent.bmp")));
  EXPECT_FALSE(std::filesystem::exists(root.Path("failing.bmp")));
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorNone);
  // Without the host's services there is no image module either.
  CXChartEnvironment idle(nullptr);
  chart->SetEnvironment(&idle);
  EXPECT_FALSE(Save(u"\\idle.bmp"));
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorNone);
}

TEST_F(BitmapSaving, AnInvalidDestinationLeaves60001) {
  CXChart::ClearDestination(chart->Applied());
  EXPECT_FALSE(Save(u"\\none.bmp"));
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorDestination);
  EXPECT_EQ(chart->draws, 0);

  // A control destination: the control's size while its window lives, then
  // refused once the window is gone.
  host::HostControl control(host::kControlKindPicture);
  chart->SetDestinationControl(&control);
  chart->ApplyRequested();
  ASSERT_TRUE(control.Resize(120, 80));
  ASSERT_TRUE(Save(u"\\control.bmp"));
  const BMPImage image(root.Read("control.bmp"));
  EXPECT_EQ(image.width, 120);
  EXPECT_EQ(image.height, 80);
  control.CloseWindow();
  EXPECT_FALSE(Save(u"\\gone.bmp"));
  EXPECT_EQ(chart->TakePendingError(), chart::kErrorDestination);
  CXChart::ClearDestination(chart->Requested());
  CXChart::ClearDestination(chart->Applied());
}

// The script functions: a bitmap destination saves at every draw, grSaveBMP
// saves the chart as it was drawn; without the host's image module the draw
// fails with 60001 and grSaveBMP answers false alone.
class BitmapScripts : public chart_test::ChartComponent {
 protected:
  ScratchFileRoot root;
};

TEST_F(BitmapScripts, DrawAndSaveThroughTheImageModule) {
  using chart_test::B;
  using chart_test::N;
  using chart_test::T;
  Value(u"grCreate", {T(u"Ventes"), N(1)});
  EXPECT_EQ(ErrorOf(u"grDestinationBMP", {T(u"Ventes"), T(u"\\Images\\ventes.bmp")}), 0u);
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 0u);
  EXPECT_EQ(BMPImage(root.Read("Images/ventes.bmp")).width, 639);
  EXPECT_EQ(Value(u"grSaveBMP", {T(u"Ventes"), T(u"\\Images\\copie.png")}), B(true));
  EXPECT_TRUE(std::filesystem::exists(root.Path("Images/copie.png")));

  h.Settings().imageModule = host::ImageModuleMode::kAbsent;
  EXPECT_EQ(Value(u"grSaveBMP", {T(u"Ventes"), T(u"\\Images\\absent.bmp")}), B(false));
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  // The failed draw left no destination.
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(host::LiveImageObjects(), 0);
}

// A procedure filling a series while its chart is drawn cannot save that
// chart as a bitmap: 60015, and nothing is written.
TEST_F(BitmapScripts, NotWhileTheChartIsDrawn) {
  using chart_test::N;
  using chart_test::T;
  uint32_t inner_error = 0;
  h.Program().procedures.Add(u"Sauve", [&](const std::vector<host::ProcedureArgument>&, CXValue*) {
    host::CallResult r = component->Call(u"grSaveBMP", {T(u"Ventes"), T(u"\\inner.bmp")});
    inner_error = r.hasError ? r.error.identifier : 0;
    return true;
  });
  Value(u"grCreate", {T(u"Ventes"), N(1)});
  ASSERT_EQ(ErrorOf(u"grSourceSeries", {T(u"Ventes"), N(1), N(1), T(u"Sauve")}), 0u);
  EXPECT_EQ(ErrorOf(u"grDestinationBMP", {T(u"Ventes"), T(u"\\outer.bmp")}), 0u);
  // The inner call's error stays on the proxy the two calls share, so the
  // outer draw is judged by the file it wrote.
  Call(u"grDraw", {T(u"Ventes")});
  EXPECT_EQ(inner_error, 60015u);
  EXPECT_FALSE(std::filesystem::exists(root.Path("inner.bmp")));
  EXPECT_TRUE(std::filesystem::exists(root.Path("outer.bmp")));
}

}  // namespace
