// Loading faces: fontconfig with the platform's own configuration file
// finds the face file for a family, weight and slant; FreeType renders it.
#include "font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "name_text.h"

#ifndef QUILL_FONT_CONFIG_FILE
#error "QUILL_FONT_CONFIG_FILE names the platform's font configuration"
#endif

namespace platform {
namespace {

// Turns a font record into a shared face at a fixed pixel size and renders its glyphs as
// one-byte-per-pixel on/off images. SizedFontFor resolves the family to a file through fontconfig,
// derives the em size from the requested height, and then takes the face from the cache or has
// MakeSizedFont open it. Glyph keeps each upright image with its font, while TurnedGlyph renders
// afresh on every call. The library, configuration and cache are process-wide, and the cache has
// no lock of its own, so callers must serialise access.
constexpr int kMaxHeight = 2000;
constexpr int kDefaultEm = 16;
constexpr int kBoldWeight = 600;
constexpr size_t kCacheLimit = 64;

// Initialised on the first call; a failure is kept as null and not tried again.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// Built once, like the library. A configuration that fails to load is destroyed and null is
// remembered, after which no face file is found.
FcConfig* Config() {
  static FcConfig* config = [] {
    FcConfig* c = FcConfigCreate();
    if (c && (!FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(QUILL_FONT_CONFIG_FILE), FcTrue) ||
              !FcConfigBuildFonts(c))) {
      FcConfigDestroy(c);
      c = nullptr;
    }
    return c;
  }();
  return config;
}

// The face file and index for a family, bold and italic; false when none.
bool FindFaceFile(const std::string& family, bool bold, bool italic, std::string& file, int& index) {
  FcConfig* config = Config();
  if (!config) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.empty() ? "Arial" : family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must run before the match: they apply the configuration's rules and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns the nearest font, so an unknown family normally still yields a file.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    // The path belongs to match, so it is copied before match is destroyed.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

using CacheKey = std::tuple<std::string, int, int, int>;  // file, index, em, cell

// Allocated once and not deleted, so no cached face is torn down by static destructors at exit.
std::map<CacheKey, std::shared_ptr<SizedFont>>& Cache() {
  static auto* cache = new std::map<CacheKey, std::shared_ptr<SizedFont>>;
  return *cache;
}

GlyphImage ImageOf(FT_GlyphSlot slot) {
  GlyphImage image;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.rows = static_cast<int>(bitmap.rows);
  image.bits.assign(static_cast<size_t>(image.width) * image.rows, 0);
  for (int row = 0; row < image.rows; ++row) {
    // Rows are found by pitch, not width, because the bitmap's rows may be padded.
    const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int col = 0; col < image.width; ++col) {
      // Mono bitmaps hold eight pixels a byte, leftmost in the high bit: column 10 is byte 1,
      // shifted right by 5. Grey bitmaps are cut at half intensity.
      bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col >> 3] >> (7 - (col & 7))) & 1
                                                         : line[col] >= 128;
      image.bits[static_cast<size_t>(row) * image.width + col] = on ? 1 : 0;
    }
  }
  // Advances are in 64ths of a pixel; adding 32 rounds to nearest, so 600 becomes 9.
  image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  return image;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;

}  // namespace

std::shared_ptr<SizedFont> MakeSizedFont(const char* file, int index, int em, int cell) {
  FT_Library library = Library();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file, index, &face) != 0) return nullptr;
  std::shared_ptr<SizedFont> font(new SizedFont);
  // From here the font owns the face, so the early return below closes it through the destructor.
  font->m_face = face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;
  const FT_Size_Metrics& metrics = face->size->metrics;
  // Both are rounded up from 64ths to whole pixels; the descender is negative below the baseline,
  // hence the sign change.
  int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
  int descent = static_cast<int>((-metrics.descender + 63) >> 6);
  if (cell > 0) {
    // A requested cell height is kept exactly, shared in the face's proportions.
    double share = static_cast<double>(ascent) / std::max(1, ascent + descent);
    // With ascent 15, descent 4 and cell 16 the ascent becomes 13. The descent takes the remaining
    // 3, so the two always add up to the cell.
    ascent = static_cast<int>(std::lround(cell * share));
    descent = cell - ascent;
  }
  font->m_ascent = ascent;
  font->m_descent = descent;
  // Converts the face's design units to pixels for the line positions below, each of which is kept
  // to at least one pixel.
  double scale = static_cast<double>(em) / face->units_per_EM;
  font->m_lineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  font->m_underlineOffset = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Without a usable OS/2 strikeout position, a quarter of the em is taken.
  int strike = os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : face->units_per_EM / 4;
  font->m_strikeOffset = std::max(1, static_cast<int>(std::lround(strike * scale)));
  return font;
}

SizedFont::~SizedFont() {
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

const GlyphImage& SizedFont::Glyph(char32_t code) {
  auto found = m_glyphs.find(code);
  if (found != m_glyphs.end()) return found->second;
  auto face = static_cast<FT_Face>(m_face);
  GlyphImage image;
  // A character that fails to load leaves the image default-constructed, and that is stored too,
  // so the load is not repeated.
  if (FT_Load_Char(face, code, kLoadFlags) == 0) image = ImageOf(face->glyph);
  return m_glyphs.emplace(code, std::move(image)).first->second;
}

GlyphImage SizedFont::TurnedGlyph(char32_t code, double angle, double fx, double fy) {
  auto face = static_cast<FT_Face>(m_face);
  // FreeType's y axis points up: a counter-clockwise turn on the screen is a
  // counter-clockwise turn there too; the origin moves by (fx, -fy).
  FT_Matrix matrix;
  // FreeType matrices are 16.16 fixed point, where 65536 stands for 1; the offset below is in
  // 64ths of a pixel.
  matrix.xx = static_cast<FT_Fixed>(std::lround(std::cos(angle) * 65536));
  matrix.xy = static_cast<FT_Fixed>(std::lround(-std::sin(angle) * 65536));
  matrix.yx = static_cast<FT_Fixed>(std::lround(std::sin(angle) * 65536));
  matrix.yy = matrix.xx;
  FT_Vector delta{static_cast<FT_Pos>(std::lround(fx * 64)), static_cast<FT_Pos>(std::lround(-fy * 64))};
  FT_Set_Transform(face, &matrix, &delta);
  GlyphImage image;
  if (FT_Load_Char(face, code, kLoadFlags) == 0) image = ImageOf(face->glyph);
  // The face is shared with Glyph, which would otherwise render and keep turned images.
  FT_Set_Transform(face, nullptr, nullptr);
  return image;
}

std::shared_ptr<SizedFont> SizedFontFor(const LOGFONTW& font) {
  size_t length = 0;
  while (length < LF_FACESIZE && font.lfFaceName[length]) ++length;
  std::string family = platform::UTF16ToUTF8(std::u16string_view(font.lfFaceName, length));
  bool bold = font.lfWeight >= kBoldWeight;
  bool italic = font.lfItalic != 0;
  std::string file;
  int index = 0;
  if (!FindFaceFile(family, bold, italic, file, index)) return nullptr;
  int64_t height = font.lfHeight;
  // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
  int64_t magnitude = std::min<int64_t>(height < 0 ? -height : height, kMaxHeight);
  int em = kDefaultEm, cell = 0;
  // A negative height gives the em size directly and leaves cell at 0, so the face's own ascent
  // and descent are kept.
  if (height < 0) {
    em = static_cast<int>(magnitude);
  } else if (height > 0) {
    // A cell height: the em that gives it in the face's proportions.
    cell = static_cast<int>(magnitude);
    FT_Face probe = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &probe) != 0) return nullptr;
    double units = static_cast<double>(probe->ascender - probe->descender);
    // For 1000 units per em and an ascender-to-descender span of 1250, a cell of 20 gives an em of
    // 16.
    em = std::max(1, static_cast<int>(std::lround(cell * probe->units_per_EM / std::max(1.0, units))));
    FT_Done_Face(probe);
  }
  em = std::max(1, em);
  // Keyed by the resolved file, so families that lead to the same file share a face. The cell is
  // part of the key because it changes ascent and descent even at an equal em.
  CacheKey key{file, index, em, cell};
  auto& cache = Cache();
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  std::shared_ptr<SizedFont> sized = MakeSizedFont(file.c_str(), index, em, cell);
  if (!sized) return nullptr;
  // A use count of 1 is the cache's own reference. Faces still in use stay, so the map can grow
  // past the limit.
  if (cache.size() >= kCacheLimit) {
    // Drops the faces no font object holds any more.
    for (auto it = cache.begin(); it != cache.end();) it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
  }
  cache[key] = sized;
  return sized;
}

}  // namespace platform
