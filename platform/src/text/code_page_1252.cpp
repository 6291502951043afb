// Code page 1252 (Western European), the system page. Every byte has a
// character so that any byte text survives a round trip through UTF-16.
#include <algorithm>
#include <iterator>

#include "text/codecs.h"

namespace platform {
namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct Reverse {
  char16_t character;
  unsigned char byte;
};

// kHighControls inverted and sorted by character.
struct ReverseTable {
  Reverse entries[32];
  int count = 0;
  constexpr ReverseTable() : entries{} {
    for (int i = 0; i < 32; ++i) {
      entries[count++] = {kHighControls[i], static_cast<unsigned char>(0x80 + i)};
    }
    for (int i = 1; i < count; ++i)  // insertion sort, at compile time
      for (int j = i; j > 0 && entries[j - 1].character > entries[j].character; --j) {
        Reverse t = entries[j];
        entries[j] = entries[j - 1];
        entries[j - 1] = t;
      }
  }
};
constexpr ReverseTable kReverse;

}  // namespace

int ByteOf1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  const Reverse* begin = kReverse.entries;
  const Reverse* end = kReverse.entries + kReverse.count;
  const Reverse* it = std::lower_bound(begin, end, c, [](const Reverse& r, char32_t v) { return r.character < v; });
  return it != end && it->character == c ? it->byte : -1;
}

CodecResult Decode1252(const unsigned char* in, size_t n, WideOutput& out) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = in[i];
    char16_t c = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : b;
    if (!out.Put(c)) return CodecResult::kBufferFull;
  }
  return CodecResult::kDone;
}

CodecResult Encode1252(const char16_t* in, size_t n, const DefaultCharacter& def, ByteOutput& out) {
  for (size_t i = 0; i < n; ++i) {
    char16_t c = in[i];
    int b = ByteOf1252(c);
    if (b >= 0) {
      if (!out.Put(static_cast<char>(b))) return CodecResult::kBufferFull;
      continue;
    }
    // A surrogate pair is one character: one default character for both.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) ++i;
    if (def.used) *def.used = true;
    if (!out.PutAll(def.bytes, def.length)) return CodecResult::kBufferFull;
  }
  return CodecResult::kDone;
}

}  // namespace platform
