// The test card: every drawing primitive of the platform, text both ways and
// a gradient in one 640 x 480 bitmap, saved as PNG through the host's image
// writer. Usage: test_card OUTPUT.png (a path of this machine); prints the
// path written.
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "host/slot_call.h"
#include "platform/gdi.h"
#include "platform/settings.h"
#include "support/drawing_surface.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

HFONT MakeFont(LONG height, LONG weight, LONG escapement, bool underline = false, bool italic = false) {
  LOGFONTW f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfEscapement = f.lfOrientation = escapement;
  f.lfUnderline = underline;
  f.lfItalic = italic;
  const char16_t face[] = u"Arial";
  for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) f.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&f);
}

// False when the text could not be drawn (no face for the font).
bool Text(HDC dc, HFONT font, int x, int y, UINT align, const std::u16string& text, COLORREF colour = 0) {
  HGDIOBJ old = SelectObject(dc, font);
  SetTextAlign(dc, align);
  SetTextColor(dc, colour);
  bool drawn = ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  SelectObject(dc, old);
  return drawn;
}

// Draws the whole card; false when some text could not be drawn.
bool DrawCard(HDC dc) {
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  SetBkMode(dc, TRANSPARENT);

  // A vertical gradient band behind the title.
  TRIVERTEX band[2] = {{0, 0, 0x2000, 0x4000, 0xA000, 0}, {kWidth, 48, 0xC000, 0xE000, 0xFF00, 0}};
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, band, 2, &rect, 1, GRADIENT_FILL_RECT_V);
  HFONT title = MakeFont(-24, FW_BOLD, 0, true);
  bool text_drawn = Text(dc, title, kWidth / 2, 10, TA_CENTER | TA_TOP, u"Quill test card \u00e9\u00e8\u00e0", 0xFFFFFF);
  DeleteObject(title);

  // Cosmetic lines: a fan of segments, each last pixel left out.
  {
    PenAndBrush t(dc, 0, RGB(0, 0, 160), 0, true);
    for (int i = 0; i <= 16; ++i) {
      POINT fan[2] = {{40, 200}, {40 + 10 * i, 60 + 5 * i}};
      Polyline(dc, fan, 2);
    }
  }
  // Wide polylines with round caps and joins.
  for (int width : {2, 3, 6, 11}) {
    PenAndBrush t(dc, width, RGB(200, 40 * (width % 5), 0), 0, true);
    POINT zigzag[4] = {{220, 70 + 10 * width}, {260, 40 + 10 * width}, {300, 90 + 10 * width}, {340, 60 + 10 * width}};
    Polyline(dc, zigzag, 4);
  }
  // Filled quads with outlines, a hollow one, a degenerate one.
  {
    PenAndBrush t(dc, 1, 0, RGB(80, 160, 80));
    POINT quad[4] = {{370, 60}, {450, 60}, {450, 120}, {370, 120}};
    Polygon(dc, quad, 4);
  }
  {
    PenAndBrush t(dc, 1, RGB(160, 0, 160), 0, true);
    POINT quad[4] = {{470, 60}, {550, 60}, {550, 120}, {470, 120}};
    Polygon(dc, quad, 4);
    POINT flat[4] = {{470, 135}, {550, 135}, {550, 135}, {470, 135}};
    Polygon(dc, flat, 4);
  }
  // Depth faces: parallelograms with 45-degree edges.
  {
    PenAndBrush t(dc, 0, RGB(60, 60, 60), RGB(200, 200, 120));
    POINT face[4] = {{370, 170}, {390, 150}, {470, 150}, {450, 170}};
    Polygon(dc, face, 4);
  }
  // Scatter markers of sizes 0 to 5, then a disc with a wide pen.
  for (int s = 0; s <= 5; ++s) {
    PenAndBrush t(dc, 1, 0, RGB(255, 140, 0));
    int x = 380 + 30 * s, y = 210;
    Ellipse(dc, x - s, y - s, x + s + 1, y + s + 1);
  }
  {
    PenAndBrush t(dc, 4, RGB(0, 100, 200), RGB(220, 235, 255));
    Ellipse(dc, 560, 150, 620, 230);
  }

  // Text upright, turned upward (900) and slanted (450).
  HFONT body = MakeFont(-16, FW_NORMAL, 0);
  HFONT italic = MakeFont(-16, FW_NORMAL, 0, false, true);
  HFONT upward = MakeFont(-16, FW_NORMAL, 900);
  HFONT slanted = MakeFont(-16, FW_NORMAL, 450);
  text_drawn &= Text(dc, body, 60, 260, TA_LEFT | TA_TOP, u"Left, top at (60, 260)");
  text_drawn &= Text(dc, italic, 580, 260, TA_RIGHT | TA_TOP, u"Italic, right-aligned");
  text_drawn &= Text(dc, body, 320, 320, TA_CENTER | TA_BOTTOM, u"Centred, bottom at y = 320");
  text_drawn &= Text(dc, upward, 20, 460, TA_LEFT | TA_TOP, u"Turned 90: reads upward");
  text_drawn &= Text(dc, slanted, 200, 460, TA_LEFT | TA_TOP, u"Slanted 45 degrees", RGB(120, 0, 0));
  // Reference marks at the text anchors.
  {
    PenAndBrush t(dc, 1, RGB(255, 0, 0), 0, true);
    for (POINT p : {POINT{60, 260}, POINT{580, 260}, POINT{320, 320}, POINT{20, 460}, POINT{200, 460}}) {
      POINT h[2] = {{p.x - 3, p.y}, {p.x + 4, p.y}};
      POINT v[2] = {{p.x, p.y - 3}, {p.x, p.y + 4}};
      Polyline(dc, h, 2);
      Polyline(dc, v, 2);
    }
  }
  // Multi-line text in a box, centred line by line.
  RECT box{330, 350, 620, 460};
  {
    PenAndBrush t(dc, 1, RGB(0, 0, 0), 0, true);
    POINT frame[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    Polygon(dc, frame, 4);
  }
  HGDIOBJ old = SelectObject(dc, body);
  SetTextColor(dc, RGB(0, 80, 0));
  const char16_t lines[] = u"DrawTextW, centred\r\nthree lines of text\r\nin a framed box";
  RECT inner = box;
  InflateRect(&inner, -4, -4);
  text_drawn &= DrawTextW(dc, lines, -1, &inner, DT_CENTER) != 0;
  SelectObject(dc, old);
  for (HFONT f : {body, italic, upward, slanted}) DeleteObject(f);
  return text_drawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: test_card OUTPUT.png\n");
    return 2;
  }
  std::filesystem::path output = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(output.parent_path());
  // The output's folder becomes the root of handheld paths.
  PlatformSetFileRoot(output.parent_path().c_str());
  std::u16string handheld = u"\\" + host::UTF8ToUTF16(output.filename().string());

  int start = PlatformGdiObjectCount();
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  bool text_drawn = DrawCard(memory);
  SelectObject(memory, old);

  host::Host h;
  int32_t saved = 0;
  void* module = host::CallSlot<void*>(h.Services(), 7, 1, 25, u"MainIMG", static_cast<CXError*>(nullptr));
  if (module) {
    void* writer = host::CallSlot<void*>(module, 7);
    host::CallSlot<int32_t>(module, 6);
    saved = host::CallSlot<int32_t>(writer, 18, bitmap, handheld.c_str(), 1, 0, static_cast<CXError*>(nullptr));
    host::CallSlot<int32_t>(writer, 2);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!saved) {
    std::fprintf(stderr, "test_card: the image writer could not save %s\n", output.c_str());
    return 1;
  }
  if (!text_drawn) {
    std::fprintf(stderr,
                 "test_card: no face answers \"Arial\": the card needs Liberation Sans from the package "
                 "fonts-liberation (run scripts/setup)\n");
    return 1;
  }
  if (PlatformGdiObjectCount() != start) {
    std::fprintf(stderr, "test_card: %d graphics objects left behind\n", PlatformGdiObjectCount() - start);
    return 1;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}
