// The host's image module reached as the chart component reaches it: IXHost
// slot 7, module slots 6 and 7, writer slots 2 and 18.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/host.h"
#include "host/image_module.h"
#include "host/slot_call.h"
#include "platform/gdi.h"
#include "platform/settings.h"

namespace {

using host::CallSlot;

// One pixel in the colour: a one-pixel segment paints its first pixel.
void PaintDot(HDC dc, int x, int y, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  POINT dot[2] = {{x, y}, {x + 1, y}};
  Polyline(dc, dot, 2);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

class ImageModule : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quill-image-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    std::filesystem::create_directory(m_root / "out");
    PlatformSetFileRoot(m_root.c_str());
    // A 3 x 2 bitmap: top row red, green, blue; bottom row black, white, grey.
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, 3, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, m_bitmap);
    PatBlt(dc, 0, 0, 3, 2, WHITENESS);
    const COLORREF colours[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0x000000, 0xFFFFFF, 0x808080}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) PaintDot(dc, x, y, colours[y][x]);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  void TearDown() override {
    DeleteObject(m_bitmap);
    PlatformSetFileRoot(nullptr);
    std::filesystem::remove_all(m_root);
  }

  // Saves through the slots; answers slot 18's answer (-1 when no module).
  int32_t Save(host::Host& h, const char16_t* path, int32_t mode = 1) {
    void* module = CallSlot<void*>(h.Services(), 7, 1, 25, u"MainIMG", static_cast<CXError*>(nullptr));
    if (!module) return -1;
    void* writer = CallSlot<void*>(module, 7);
    CallSlot<int32_t>(module, 6);
    int32_t answer = CallSlot<int32_t>(writer, 18, m_bitmap, path, mode, 0, static_cast<CXError*>(nullptr));
    CallSlot<int32_t>(writer, 2);
    return answer;
  }
  std::vector<uint8_t> Bytes(const char* relative) const {
    std::ifstream in(m_root / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static uint32_t Word(const std::vector<uint8_t>& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
  }

  std::filesystem::path m_root;
  HBITMAP m_bitmap = nullptr;
};

TEST_F(ImageModule, WritesABottomUpBitmapFileThroughHandheldPaths) {
  host::Host h;
  EXPECT_EQ(Save(h, u"\\OUT\\chart.bmp"), 1);
  EXPECT_EQ(host::LiveImageObjects(), 0);  // module and writer released
  std::vector<uint8_t> b = Bytes("out/chart.bmp");
  ASSERT_EQ(b.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  struct Field {
    size_t at;
    int size;
    uint32_t value;
  } fields[] = {{2, 4, 78}, {6, 4, 0}, {10, 4, 54}, {14, 4, 40}, {18, 4, 3}, {22, 4, 2}, {26, 2, 1},
                {28, 2, 24}, {30, 4, 0}, {34, 4, 24}, {38, 4, 3780}, {42, 4, 3780}, {46, 4, 0}, {50, 4, 0}};
  for (const Field& f : fields) EXPECT_EQ(Word(b, f.at, f.size), f.value) << f.at;
  // The bottom row first, B G R, then padding.
  std::vector<uint8_t> pixels(b.begin() + 54, b.end());
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 128, 128, 128, 0, 0, 0,
                                          0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Save(h, u"\\out\\chart.bmp", 2), 0);  // only mode 1 writes
  EXPECT_EQ(Save(h, u"\\missing\\chart.bmp"), 0);
}

TEST_F(ImageModule, WritesPngWhenThePathEndsInPng) {
  host::Host h;
  EXPECT_EQ(Save(h, u"\\out\\Chart.PNG"), 1);
  std::vector<uint8_t> b = Bytes("out/Chart.PNG");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, b.data(), b.size()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 128, 128, 128}));
}

TEST_F(ImageModule, TheModuleCanBeAbsentOrFailing) {
  host::Host h;
  h.Settings().imageModule = host::ImageModuleMode::kAbsent;
  EXPECT_EQ(Save(h, u"\\out\\a.bmp"), -1);
  h.Settings().imageModule = host::ImageModuleMode::kFailing;
  EXPECT_EQ(Save(h, u"\\out\\a.bmp"), 0);
  EXPECT_FALSE(std::filesystem::exists(m_root / "out/a.bmp"));
  EXPECT_EQ(CallSlot<void*>(h.Services(), 7, 1, 24, u"MainIMG", static_cast<CXError*>(nullptr)), nullptr);
  EXPECT_EQ(host::LiveImageObjects(), 0);
}

// Pixels read back from a PNG, R G B, top-down; empty when it does not read.
std::vector<uint8_t> DecodePNG(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

// Pictures of 1 to 257 colours, at widths that do and do not fill the last
// byte of a packed row: the palette form (1, 2, 4 or 8 bits a pixel) up to
// 256 colours and RGB past it, each giving every pixel back.
TEST(PngEncoding, GivesEveryPixelBackWithFewOrManyColours) {
  struct Case {
    int colours, width, height, bits, colour_type;  // 3 palette, 2 RGB
  } cases[] = {{1, 3, 2, 1, 3},   {2, 9, 2, 1, 3},    {3, 5, 3, 2, 3},     {4, 7, 1, 2, 3},
               {5, 3, 4, 4, 3},   {16, 17, 2, 4, 3},  {17, 6, 3, 8, 3},    {256, 16, 16, 8, 3},
               {257, 19, 14, 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, c.width, c.height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<uint8_t> expected;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const int n = (y * c.width + x) % c.colours;
        const COLORREF colour = RGB(n * 37 % 256, n * 11 % 256, n / 2);
        expected.insert(expected.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        PaintDot(dc, x, y, colour);
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(host::EncodeBitmap(bitmap, true, bytes));
    DeleteObject(bitmap);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], c.bits);
    EXPECT_EQ(bytes[25], c.colour_type);
    EXPECT_EQ(DecodePNG(bytes), expected);
  }
}

}  // namespace
