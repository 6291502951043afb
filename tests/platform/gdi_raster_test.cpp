/*
 * Pins down which pixels the line, polygon, ellipse, block and gradient calls paint, by comparing
 * small bitmaps with pictures written as text. In a picture # is black, r is red, a dot is white,
 * and rows are separated by newlines with none at the end. Thin lines, wide strokes and fills
 * follow different edge rules, so they are tested apart before they are combined. Most tests build
 * a fresh surface, select a pen and brush through PenAndBrush, draw, and then read the surface
 * back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/gdi.h"
#include "platform/settings.h"
#include "support/drawing_surface.h"
#include "support/object_count_check.h"

namespace {

// Draws on a new surface each time, so pictures from separate calls can be compared directly. The
// pen is black and the brush hollow.
std::string PolylinePicture(int width, int height, std::vector<POINT> points, int pen_width = 1) {
  DrawingSurface s(width, height);
  PenAndBrush tools(s.Dc(), pen_width, 0, 0xFFFFFF, true);
  EXPECT_TRUE(Polyline(s.Dc(), points.data(), static_cast<int>(points.size())));
  return s.Picture();
}

class PlatformGdiRaster : public ObjectCountCheck {};

}  // namespace

// Because a segment omits its last pixel, the next segment of a polyline can paint the shared
// vertex as its first, so a joint is painted once. A whole polyline therefore lacks just its final
// point, unless another segment covers it.
TEST_F(PlatformGdiRaster, CosmeticLinesDrawTheirFirstPixelAndNotTheirLast) {
  struct Case {
    const char* name;
    std::vector<POINT> points;
    const char* picture;
  } cases[] = {
      {"horizontal", {{1, 1}, {5, 1}}, "......\n.####.\n......"},
      {"leftwards", {{5, 1}, {1, 1}}, "......\n..####\n......"},
      {"vertical", {{2, 0}, {2, 3}}, "..#...\n..#...\n..#...\n......"},
      {"one pixel", {{3, 1}, {4, 1}}, "......\n...#..\n......"},
      {"zero length", {{3, 1}, {3, 1}}, "......\n......\n......"},
      {"edge a..b", {{1, 1}, {4, 1}, {3, 1}}, "......\n.####.\n......"},
      {"diagonal", {{0, 0}, {3, 3}}, "#.....\n.#....\n..#...\n......"},
      {"vertex once, end out", {{0, 0}, {2, 0}, {2, 2}}, "###...\n..#...\n......"},
      // Halves round away from the start: y = 0.5 at x = 2 becomes 1 ...
      {"tie rightwards", {{0, 0}, {4, 1}}, "##....\n..##..\n......"},
      // ... and from the other end it becomes 0.
      {"tie leftwards", {{4, 1}, {0, 0}}, ".##...\n...##.\n......"},
      {"steep", {{0, 0}, {1, 3}}, "#.....\n#.....\n.#....\n......"},
      // Steps to a neighbouring pixel, in each of the eight directions,
      // paint their first pixel; the one starting outside paints none.
      {"unit steps", {{1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {1, -1}, {0, 0}},
       ".##...\n#..#..\n#..#..\n.##..."},
  };
  for (const Case& c : cases) {
    // The height is one more than the number of newlines, so a case sets its bitmap height through
    // its picture.
    int height = 1;
    for (char ch : std::string(c.picture)) height += ch == '\n';
    EXPECT_EQ(PolylinePicture(6, height, c.points), c.picture) << c.name;
  }
}

// Clipping must not restart the line at the bitmap's edge: the rounding would then begin from
// another point and could shift pixels by one. The paths that start at x = 11 test this from
// outside the narrow bitmap.
TEST_F(PlatformGdiRaster, ClippedCosmeticLinesKeepThePixelsOfTheWholeLine) {
  // Each segment drawn whole on a wide bitmap, and running off the right of
  // a narrow one: the narrow picture is the wide one's left part.
  const std::vector<std::vector<POINT>> paths = {
      {{0, 0}, {11, 4}}, {{11, 4}, {0, 0}}, {{1, 4}, {11, 0}}, {{0, 2}, {11, 3}}, {{2, 0}, {9, 4}},
  };
  for (const std::vector<POINT>& path : paths) {
    std::string wide = PolylinePicture(12, 5, path), narrow = PolylinePicture(7, 5, path);
    std::string left;
    // A wide row takes 13 characters, 12 pixels and a newline, so row * 13 is its start and the
    // first 7 characters match the narrow width.
    for (size_t row = 0; row < 5; ++row) left += (row ? "\n" : "") + wide.substr(row * 13, 7);
    EXPECT_EQ(narrow, left) << path[0].x << "," << path[0].y << " to " << path[1].x << "," << path[1].y;
  }
}

TEST_F(PlatformGdiRaster, WidthZeroAndOneAreTheSameCosmeticPen) {
  std::vector<POINT> path = {{0, 0}, {5, 2}, {1, 3}};
  EXPECT_EQ(PolylinePicture(6, 4, path, 0), PolylinePicture(6, 4, path, 1));
}

// The outline is painted over the fill and includes the right and bottom corners. For the quad 1,
// 1, 5, 4 it covers columns 1 to 5 and rows 1 to 4, leaving red in columns 2 to 4 of rows 2 and 3.
// A single point has only zero-length edges and paints nothing.
TEST_F(PlatformGdiRaster, QuadsFillByPixelCentreThenOutline) {
  struct Case {
    const char* name;
    RECT quad;
    bool hollow;
    const char* picture;
  } cases[] = {
      {"filled", {1, 1, 5, 4}, false, ".......\n.#####.\n.#rrr#.\n.#rrr#.\n.#####.\n......."},
      {"hollow", {1, 1, 5, 4}, true, ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n......."},
      {"zero height", {1, 2, 5, 2}, false, ".......\n.......\n.#####.\n.......\n.......\n......."},
      {"one row band", {0, 3, 6, 4}, false, ".......\n.......\n.......\n#######\n#######\n......."},
      {"single point", {3, 3, 3, 3}, false, ".......\n.......\n.......\n.......\n.......\n......."},
  };
  for (const Case& c : cases) {
    DrawingSurface s(7, 6);
    PenAndBrush tools(s.Dc(), 1, 0, 0x0000FF, c.hollow);
    POINT points[4] = {{c.quad.left, c.quad.top}, {c.quad.right, c.quad.top}, {c.quad.right, c.quad.bottom},
                       {c.quad.left, c.quad.bottom}};
    EXPECT_TRUE(Polygon(s.Dc(), points, 4));
    EXPECT_EQ(s.Picture(), c.picture) << c.name;
  }
}

TEST_F(PlatformGdiRaster, PolygonFillAloneLeavesRightAndBottomEdgesOut) {
  DrawingSurface s(6, 5);
  // Without a pen the fill rule shows by itself, free of the outline that normally hides the right
  // and bottom edges.
  HGDIOBJ old_pen = SelectObject(s.Dc(), GetStockObject(NULL_PEN));
  HGDIOBJ old_brush = SelectObject(s.Dc(), GetStockObject(BLACK_BRUSH));
  POINT box[4] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
  // Row 0 is sampled at y = 0.5, where the diamond spans x from 1.5 to 2.5. The centre of column 1
  // lies on the left edge and counts; that of column 2 lies on the right edge and does not.
  POINT diamond[4] = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
  EXPECT_TRUE(Polygon(s.Dc(), box, 4));
  EXPECT_EQ(s.Picture(), "......\n.###..\n.###..\n......\n......");
  PatBlt(s.Dc(), 0, 0, 6, 5, WHITENESS);
  EXPECT_TRUE(Polygon(s.Dc(), diamond, 4));
  EXPECT_EQ(s.Picture(), ".#....\n###...\n###...\n.#....\n......");
  SelectObject(s.Dc(), old_pen);
  SelectObject(s.Dc(), old_brush);
}

TEST_F(PlatformGdiRaster, ScatterMarkersAreDiscsTwoSPlusOneAcross) {
  const char* expected[] = {
      ".......\n.......\n.......\n...#...\n.......\n.......\n.......",
      ".......\n.......\n..###..\n..#r#..\n..###..\n.......\n.......",
      ".......\n..###..\n.#rrr#.\n.#rrr#.\n.#rrr#.\n..###..\n.......",
      "..###..\n.#rrr#.\n#rrrrr#\n#rrrrr#\n#rrrrr#\n.#rrr#.\n..###..",
  };
  for (int size = 0; size <= 3; ++size) {
    DrawingSurface s(7, 7);
    PenAndBrush tools(s.Dc(), 1, 0, 0x0000FF);
    const int x = 3, y = 3;
    // The box excludes its right and bottom, hence the + 1. With size 1 it runs from 2 to 5, which
    // gives three pixels centred on 3.
    EXPECT_TRUE(Ellipse(s.Dc(), x - size, y - size, x + size + 1, y + size + 1));
    RECT box;
    s.Painted(&box);
    EXPECT_EQ(box.right - box.left, 2 * size + 1) << size;
    EXPECT_EQ(box.bottom - box.top, 2 * size + 1) << size;
    EXPECT_EQ(s.Picture(), expected[size]) << size;
  }
}

TEST_F(PlatformGdiRaster, WidePensAreStrokesCentredOnThePathWithRoundEnds) {
  struct Case {
    int width;
    std::vector<POINT> points;
    const char* picture;
  } cases[] = {
      {3, {{2, 3}, {6, 3}}, ".........\n.........\n.#######.\n.#######.\n.#######.\n.........\n........."},
      // Even widths run half a pixel up and left of the points.
      {4, {{2, 3}, {6, 3}}, ".........\n.######..\n########.\n########.\n.######..\n.........\n........."},
      {3, {{4, 3}, {4, 3}}, ".........\n.........\n...###...\n...###...\n...###...\n.........\n........."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PolylinePicture(9, 7, c.points, c.width), c.picture) << c.width;
  }
  // A turned wide line covers its width across its length, both ends round.
  DrawingSurface s(20, 20);
  PenAndBrush tools(s.Dc(), 5, 0, 0, true);
  POINT corner[3] = {{3, 3}, {15, 3}, {15, 15}};
  EXPECT_TRUE(Polyline(s.Dc(), corner, 3));
  for (int x = 3; x <= 15; ++x)
    for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(GetPixel(s.Dc(), x, 3 + dy), 0u) << x << "," << dy;
  // The downward leg ends at y = 15 and its round end reaches two pixels further, so row 17 is
  // black and row 18 is untouched.
  EXPECT_EQ(GetPixel(s.Dc(), 15, 18), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(s.Dc(), 15, 17), 0u);
}

TEST_F(PlatformGdiRaster, CoordinatesFarOutsideAreClippedAtNoCost) {
  DrawingSurface s(8, 8);
  // A cosmetic diagonal from far away crosses the bitmap on its diagonal.
  {
    PenAndBrush tools(s.Dc(), 1, 0, 0, true);
    // The end points are 4,000,000,000 apart, more than a 32-bit signed integer holds, so slope
    // and clipping need wider arithmetic.
    POINT far[2] = {{-2000000000, -2000000000}, {2000000000, 2000000000}};
    EXPECT_TRUE(Polyline(s.Dc(), far, 2));
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetPixel(s.Dc(), i, i), 0u) << i;
  EXPECT_EQ(s.Painted(), 8);
  // A huge quad fills all of it; a huge wide pen far away leaves it alone.
  {
    PenAndBrush tools(s.Dc(), 1, 0, 0x0000FF);
    // With corners at the integer limits the outline falls outside the bitmap, and the fill alone
    // decides its 64 pixels.
    POINT quad[4] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    EXPECT_TRUE(Polygon(s.Dc(), quad, 4));
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(GetPixel(s.Dc(), x, y), 0x0000FFu);
  {
    PenAndBrush tools(s.Dc(), 1000000, 0, 0, true);
    // Half the pen's width is 500,000, so this stroke ends about 1.4 billion pixels to the left.
    // The next one runs along y = 4 and covers all eight rows.
    POINT away[2] = {{-1500000000, 0}, {-1400000000, 0}};
    EXPECT_TRUE(Polyline(s.Dc(), away, 2));
    POINT across[2] = {{-1500000000, 4}, {1500000000, 4}};
    EXPECT_TRUE(Polyline(s.Dc(), across, 2));
  }
  EXPECT_EQ(GetPixel(s.Dc(), 0, 0), 0u);  // the second stroke covers everything
  {
    PenAndBrush tools(s.Dc(), 1, 0x00FF00, 0x00FF00);
    EXPECT_TRUE(Ellipse(s.Dc(), -2000000000, -2000000000, 2000000000, 2000000000));
  }
  EXPECT_EQ(GetPixel(s.Dc(), 4, 4), 0x00FF00u);
}

TEST_F(PlatformGdiRaster, PatBltWhitenessFillsTheRectangleOnly) {
  DrawingSurface s(5, 4);
  PatBlt(s.Dc(), 0, 0, 5, 4, BLACKNESS);
  // The arguments are position and size, so 1, 1, 3, 2 clears columns 1 to 3 of rows 1 and 2.
  EXPECT_TRUE(PatBlt(s.Dc(), 1, 1, 3, 2, WHITENESS));
  EXPECT_EQ(s.Picture(), "#####\n#...#\n#...#\n#####");
  EXPECT_FALSE(PatBlt(s.Dc(), 0, 0, 5, 4, 0x12345678));
}

namespace {

// Looks the function up by name in the way a program loading it at run time would. A missing
// export comes through the casts as null.
GradientFillProc PlatformGradientFill() {
  HMODULE core = LoadLibraryW(u"CoreDll.dll");
  // Through void (*)(), the generic function pointer type, as callers of
  // the loader convert an entry point to its own type.
  auto proc = reinterpret_cast<GradientFillProc>(reinterpret_cast<void (*)()>(GetProcAddressA(core, "GradientFill")));
  FreeLibrary(core);
  return proc;
}

}  // namespace

TEST_F(PlatformGdiRaster, GradientFillIsFoundByNameAndInterpolatesPerRow) {
  GradientFillProc fill = PlatformGradientFill();
  ASSERT_NE(fill, nullptr);
  // The looked-up address is the linked function itself, so it can still be called after the
  // helper has released the library.
  EXPECT_EQ(fill, &GradientFill);
  DrawingSurface s(6, 7);
  // Red 0 at the top to red 200 at the bottom, over [1, 5) x [1, 6).
  TRIVERTEX v[2] = {{1, 1, 0, 0x1000, 0, 0}, {5, 6, 200 * 256, 0x1000, 0, 0}};
  GRADIENT_RECT r{0, 1};
  EXPECT_TRUE(fill(s.Dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) {
      bool inside = x >= 1 && x < 5 && y >= 1 && y < 6;
      // Vertex colours have 16 bits per channel, and the high byte is what gets painted: 200 * 256
      // gives 200 and 0x1000 gives 0x10. Red goes 0, 40, 80, 120, 160 over rows 1 to 5; 200
      // belongs to row 6, which is excluded.
      COLORREF expected = inside ? RGB(static_cast<BYTE>(200 * (y - 1) / 5), 0x10, 0) : 0xFFFFFF;
      EXPECT_EQ(GetPixel(s.Dc(), x, y), expected) << x << "," << y;
    }
  // Index 2 is past the two vertices. The following call has valid indices but a mode that is
  // refused.
  GRADIENT_RECT bad{0, 2};
  EXPECT_FALSE(fill(s.Dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
  EXPECT_FALSE(fill(s.Dc(), v, 2, &r, 1, 2));

  PlatformHidePlatformExport("GradientFill", TRUE);
  EXPECT_EQ(PlatformGradientFill(), nullptr);
  // The export is made visible again so that later lookups in the same process are not affected.
  PlatformHidePlatformExport("GradientFill", FALSE);
  EXPECT_NE(PlatformGradientFill(), nullptr);
}
