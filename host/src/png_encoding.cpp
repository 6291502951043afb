#include "png_encoding.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace host {
namespace {

// Rows are read from the bitmap a band at a time: no copy of the whole
// bitmap.
constexpr int kRowsABand = 32;
constexpr int kMostPaletteColours = 256;

// The colours met so far, each with its palette index, in an open hash
// table; the colour last asked for is answered first, since a picture is
// mostly runs of one colour.
class ColourIndex {
 public:
  // The colour's index, given it when new; -1 when the palette is full.
  int Find(COLORREF colour) {
    if (colour == m_lastColour && m_lastIndex >= 0) return m_lastIndex;
    size_t slot = static_cast<uint32_t>(colour * 0x9E3779B1u) >> (32 - kSlotBits);
    while (m_slots[slot].index >= 0 && m_slots[slot].colour != colour) slot = (slot + 1) & (kSlots - 1);
    Slot& found = m_slots[slot];
    if (found.index < 0) {
      if (m_count == kMostPaletteColours) return -1;
      found.colour = colour;
      found.index = m_count;
      m_palette[m_count] = png_color{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
      ++m_count;
    }
    m_lastColour = colour;
    m_lastIndex = found.index;
    return found.index;
  }
  int Count() const { return m_count; }
  const png_color* Palette() const { return m_palette.data(); }

 private:
  // Four slots a colour at most: probes stay short.
  static constexpr int kSlotBits = 10;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  struct Slot {
    COLORREF colour = 0;
    int index = -1;
  };
  std::array<Slot, kSlots> m_slots{};
  std::array<png_color, kMostPaletteColours> m_palette{};
  int m_count = 0;
  COLORREF m_lastColour = 0;
  int m_lastIndex = -1;
};

// The bitmap's rows a band at a time, each row in turn.
class BandReader {
 public:
  BandReader(HBITMAP bitmap, int width, int height)
      : m_bitmap(bitmap), m_width(width), m_height(height),
        m_band(static_cast<size_t>(width) * std::min(height, kRowsABand)) {}
  // Row y (read in order from 0); null when the bitmap cannot be read.
  const COLORREF* Row(int y) {
    const int band_row = y % kRowsABand;
    if (band_row == 0 &&
        !PlatformGetBitmapRows(m_bitmap, y, std::min(m_height - y, kRowsABand), m_band.data(), m_band.size()))
      return nullptr;
    return &m_band[static_cast<size_t>(band_row) * m_width];
  }

 private:
  HBITMAP m_bitmap;
  int m_width;
  int m_height;
  std::vector<COLORREF> m_band;
};

// Every colour of the bitmap into index; false when there are more than a
// palette holds or the bitmap cannot be read.
bool IndexColours(HBITMAP bitmap, int width, int height, ColourIndex& index) {
  BandReader reader(bitmap, width, height);
  for (int y = 0; y < height; ++y) {
    const COLORREF* row = reader.Row(y);
    if (row == nullptr) return false;
    for (int x = 0; x < width; ++x) {
      if (index.Find(row[x]) < 0) return false;
    }
  }
  return true;
}

int BitsFor(int colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

void AppendPNG(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Fills one PNG row from one bitmap row: palette indices packed from the
// high bits of each byte, or R, G, B.
void PackRow(const COLORREF* source, int width, ColourIndex* index, int bits, std::vector<uint8_t>& row) {
  if (index == nullptr) {
    for (int x = 0; x < width; ++x) {
      row[3 * x] = GetRValue(source[x]);
      row[3 * x + 1] = GetGValue(source[x]);
      row[3 * x + 2] = GetBValue(source[x]);
    }
    return;
  }
  if (bits == 8) {
    for (int x = 0; x < width; ++x) row[x] = static_cast<uint8_t>(index->Find(source[x]));
    return;
  }
  std::fill(row.begin(), row.end(), 0);
  const int per_byte = 8 / bits;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bits * (x % per_byte + 1);
    row[x / per_byte] |= static_cast<uint8_t>(index->Find(source[x]) << shift);
  }
}

}  // namespace

bool EncodePNG(HBITMAP bitmap, int width, int height, std::vector<uint8_t>& out) {
  out.clear();
  ColourIndex colours;
  const bool indexed = IndexColours(bitmap, width, height, colours);
  const int bits = indexed ? BitsFor(colours.Count()) : 8;
  const size_t row_bytes =
      indexed ? (static_cast<size_t>(width) * bits + 7) / 8 : static_cast<size_t>(width) * 3;
  BandReader reader(bitmap, width, height);
  std::vector<uint8_t> row(row_bytes);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, AppendPNG, nullptr);
  png_set_IHDR(png, info, width, height, bits, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) png_set_PLTE(png, info, colours.Palette(), colours.Count());
  png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  // Charts are flat colours and vertical gradients: the row-above filter
  // alone and light compression keep the files small at a fraction of the
  // cost of trying every filter on every row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const COLORREF* source = reader.Row(y);
    if (source == nullptr) {
      png_destroy_write_struct(&png, &info);
      out.clear();
      return false;
    }
    PackRow(source, width, indexed ? &colours : nullptr, bits, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace host
