// Drawing into a 640 x 480 bitmap with the platform's rasteriser and text,
// against cairo (antialiasing off) doing the same work on an image surface
// of the same size: a 10,000-segment one-pixel polyline, 1,000 filled quads
// with one-pixel outlines, and 200 lines of 16-pixel text. The two are timed
// side by side in one run (interleaved.h).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <string>
#include <vector>

#include "interleaved.h"
#include "platform/gdi.h"
#include "ratio_table.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSegments = 10000;
constexpr int kQuads = 1000;
constexpr int kTextLines = 200;
constexpr int kRounds = 15;
const char kLine[] = "The quick brown fox jumps over the lazy dog 0123456789";
const char16_t kWideLine[] = u"The quick brown fox jumps over the lazy dog 0123456789";

struct Scene {
  std::vector<POINT> polyline;
  std::vector<RECT> quads;
};

// The fixed seed gives the same sequence of random numbers on each call, so runs can be compared.
// The loop runs to kSegments inclusive because 10,000 segments need 10,001 points. Quads may reach
// past the bitmap (left 639 with side 80 ends at 719), so both sides also have clipping to do.
Scene MakeScene() {
  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), side(4, 80);
  Scene scene;
  for (int i = 0; i <= kSegments; ++i) scene.polyline.push_back({x(random), y(random)});
  for (int i = 0; i < kQuads; ++i) {
    int left = x(random), top = y(random);
    scene.quads.push_back({left, top, left + side(random), top + side(random)});
  }
  return scene;
}

// The platform side: a memory DC over a compatible bitmap.
class PlatformCanvas {
 public:
  PlatformCanvas() {
    m_screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(m_screen);
    // The bitmap is made compatible with the screen DC and not with m_dc: a new memory DC holds a
    // one-by-one monochrome bitmap, and a bitmap matched to that would be monochrome too.
    m_bitmap = CreateCompatibleBitmap(m_screen, kWidth, kHeight);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    LOGFONTW record{};
    // A negative height asks for the character height without internal leading, which is what a
    // font size of 16 means on the cairo side. A positive one would count the whole cell and give
    // smaller letters.
    record.lfHeight = -16;
    record.lfWeight = FW_NORMAL;
    const char16_t face[] = u"Arial";
    // The array size counts the terminating zero, so six units are copied for "Arial".
    for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) record.lfFaceName[i] = face[i];
    m_font = CreateFontIndirectW(&record);
    m_pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    m_brush = CreateSolidBrush(RGB(120, 200, 120));
    m_oldFont = SelectObject(m_dc, m_font);
    m_oldPen = SelectObject(m_dc, m_pen);
    m_oldBrush = SelectObject(m_dc, m_brush);
    // Leaves the background behind the letters unpainted, as cairo_show_text does; opaque mode
    // would add a box fill to each line of text.
    SetBkMode(m_dc, TRANSPARENT);
  }
  // The first objects go back into the DC before anything is deleted, because GDI does not free a
  // pen, brush, font or bitmap properly while a DC still has it selected. The screen DC came from
  // GetDC, so it is released and not deleted.
  ~PlatformCanvas() {
    SelectObject(m_dc, m_oldFont);
    SelectObject(m_dc, m_oldPen);
    SelectObject(m_dc, m_oldBrush);
    SelectObject(m_dc, m_oldBitmap);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_font), static_cast<HGDIOBJ>(m_pen),
                           static_cast<HGDIOBJ>(m_brush), static_cast<HGDIOBJ>(m_bitmap)})
      DeleteObject(object);
    DeleteDC(m_dc);
    ReleaseDC(nullptr, m_screen);
  }
  void Clear() { PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS); }
  // The leading :: is needed: inside the class the plain name finds this method and not the GDI
  // function.
  void Polyline(const Scene& s) { ::Polyline(m_dc, s.polyline.data(), static_cast<int>(s.polyline.size())); }
  void Quads(const Scene& s) {
    for (const RECT& r : s.quads) {
      // Four corners are enough, as Polygon joins the last to the first itself. One call fills
      // with the selected brush and outlines with the selected pen, where the cairo side needs a
      // fill and a stroke.
      POINT quad[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
      Polygon(m_dc, quad, 4);
    }
  }
  void Text() {
    for (int i = 0; i < kTextLines; ++i)
      ExtTextOutW(m_dc, (i * 7) % 200, (i * 12) % kHeight, 0, nullptr, kWideLine,
                  static_cast<UINT>(std::char_traits<char16_t>::length(kWideLine)), nullptr);
  }

 private:
  HDC m_screen, m_dc;
  HBITMAP m_bitmap;
  HFONT m_font;
  HPEN m_pen;
  HBRUSH m_brush;
  HGDIOBJ m_oldBitmap, m_oldFont, m_oldPen, m_oldBrush;
};

// The cairo side: the same work on an RGB image surface, antialiasing off,
// one-pixel lines through pixel centres.
class CairoCanvas {
 public:
  CairoCanvas() {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(m_cr, 1.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(m_cr, options);
    // The context took its own copy of the options in the call before, so they can go at once.
    cairo_font_options_destroy(options);
    cairo_select_font_face(m_cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, 16);
  }
  ~CairoCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  void Clear() {
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
  }
  void Polyline(const Scene& s) {
    cairo_set_source_rgb(m_cr, 0, 0, 0.5);
    // Whole coordinates lie on pixel edges in cairo. The half moves the line to the pixel's
    // middle, so that a vertical line at x 10 covers exactly 10 to 11.
    cairo_move_to(m_cr, s.polyline[0].x + 0.5, s.polyline[0].y + 0.5);
    for (size_t i = 1; i < s.polyline.size(); ++i) cairo_line_to(m_cr, s.polyline[i].x + 0.5, s.polyline[i].y + 0.5);
    cairo_stroke(m_cr);
  }
  void Quads(const Scene& s) {
    for (const RECT& r : s.quads) {
      cairo_rectangle(m_cr, r.left + 0.5, r.top + 0.5, r.right - r.left, r.bottom - r.top);
      cairo_set_source_rgb(m_cr, 120 / 255.0, 200 / 255.0, 120 / 255.0);
      // Keeps the path after filling so that the stroke below can outline the same rectangle;
      // cairo_fill would clear it and leave nothing to stroke.
      cairo_fill_preserve(m_cr);
      cairo_set_source_rgb(m_cr, 0, 0, 0.5);
      cairo_stroke(m_cr);
    }
  }
  void Text() {
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    for (int i = 0; i < kTextLines; ++i) {
      // Cairo places text by its baseline, while ExtTextOutW by default takes the top of the cell.
      // The added 15 moves the baseline down so that the lines land at about the same height on
      // both sides.
      cairo_move_to(m_cr, (i * 7) % 200, (i * 12) % kHeight + 15);
      cairo_show_text(m_cr, kLine);
    }
    // Finishes any drawing cairo still holds back, so that its cost falls inside the timed call.
    cairo_surface_flush(m_surface);
  }

 private:
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// Runs three races over one scene and adds a ratio row for each. Every timed call clears its
// canvas first, so the clearing counts for both sides and no round draws over the last one. The
// seconds are turned into milliseconds, and the target of 1.0 is met when the platform takes no
// longer than cairo.
void BM_RatioGdi(benchmark::State& state) {
  Scene scene = MakeScene();
  PlatformCanvas ours;
  CairoCanvas cairo;
  for (auto _ : state) {
    InterleavedTimes polyline = TimeInterleaved(
        kRounds, [&] { ours.Clear(); ours.Polyline(scene); }, [&] { cairo.Clear(); cairo.Polyline(scene); });
    AddRatioRow({"640x480, 10,000-segment cosmetic polyline", "platform", "cairo", "ms",
                 polyline.component_seconds * 1e3, polyline.anchor_seconds * 1e3, 1.0});
    InterleavedTimes quads = TimeInterleaved(
        kRounds, [&] { ours.Clear(); ours.Quads(scene); }, [&] { cairo.Clear(); cairo.Quads(scene); });
    AddRatioRow({"640x480, 1,000 filled quads with outlines", "platform", "cairo", "ms",
                 quads.component_seconds * 1e3, quads.anchor_seconds * 1e3, 1.0});
    InterleavedTimes text = TimeInterleaved(
        kRounds, [&] { ours.Clear(); ours.Text(); }, [&] { cairo.Clear(); cairo.Text(); });
    AddRatioRow({"640x480, 200 lines of 16-pixel text", "platform", "cairo", "ms",
                 text.component_seconds * 1e3, text.anchor_seconds * 1e3, 1.0});
  }
}

}  // namespace

// One iteration is enough because TimeInterleaved repeats the work itself; further iterations
// would add the same three rows again.
BENCHMARK(BM_RatioGdi)->Iterations(1)->Unit(benchmark::kMillisecond);
