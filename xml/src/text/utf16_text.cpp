#include "text/utf16_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

inline unsigned ReadUnit(const unsigned char* p, UTF16Order order) {
  return order == UTF16Order::kLittleEndian ? unsigned(p[0]) | unsigned(p[1]) << 8
                                            : unsigned(p[1]) | unsigned(p[0]) << 8;
}

void Fail(UTF16Fault* fault, size_t index, unsigned value, bool is_nul) {
  if (!fault) return;
  fault->index = index;
  fault->value = value;
  fault->is_nul = is_nul;
}

}  // namespace

size_t UTF16Length(const WCHAR* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

int UTF16ToUTF8(const void* text, size_t count, UTF16Order order, bool refuse_nul,
                size_t max_size, unsigned char** out, size_t* size, UTF16Fault* fault) {
  *out = nullptr;
  *size = 0;
  // Each unit gives at most three bytes (a surrogate pair, two units, four).
  if (count > (SIZE_MAX - 1) / 3 || count * 3 > max_size) {
    Fail(fault, 0, 0, false);
    return 0;
  }
  auto* buffer = static_cast<unsigned char*>(malloc(count * 3 + 1));
  if (!buffer) return 0;
  const auto* in = static_cast<const unsigned char*>(text);
  unsigned char* o = buffer;
  size_t i = 0;
  while (i < count) {
    unsigned c = ReadUnit(in + 2 * i, order);
    if (c < 0x80) {
      if (c == 0 && refuse_nul) {
        Fail(fault, i, c, true);
        free(buffer);
        return 0;
      }
      *o++ = static_cast<unsigned char>(c);
      ++i;
    } else if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | c >> 6);
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
      ++i;
    } else if (c < 0xD800 || c > 0xDFFF) {
      *o++ = static_cast<unsigned char>(0xE0 | c >> 12);
      *o++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
      ++i;
    } else {
      unsigned low = i + 1 < count ? ReadUnit(in + 2 * (i + 1), order) : 0;
      if (c > 0xDBFF || low < 0xDC00 || low > 0xDFFF) {
        Fail(fault, i, c, false);
        free(buffer);
        return 0;
      }
      unsigned v = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      *o++ = static_cast<unsigned char>(0xF0 | v >> 18);
      *o++ = static_cast<unsigned char>(0x80 | (v >> 12 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (v >> 6 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (v & 0x3F));
      i += 2;
    }
  }
  *o = 0;
  *size = static_cast<size_t>(o - buffer);
  // The buffer was sized for the worst case, three times what most texts
  // need: give the rest back, so that a large text costs its own size while
  // the parser works on it.
  if (*size + 1 < count * 3 + 1) {
    auto* fitted = static_cast<unsigned char*>(realloc(buffer, *size + 1));
    if (fitted) buffer = fitted;
  }
  *out = buffer;
  return 1;
}

int UTF8ToUTF16(const unsigned char* text, size_t size, bool lenient, WCHAR** out,
                size_t* count) {
  *out = nullptr;
  *count = 0;
  // Every byte gives at most one unit (four bytes give two).
  if (size > SIZE_MAX / sizeof(WCHAR) - 1) return 0;
  auto* buffer = static_cast<WCHAR*>(malloc((size + 1) * sizeof(WCHAR)));
  if (!buffer) return 0;
  WCHAR* o = buffer;
  size_t i = 0;
  while (i < size) {
    unsigned c = text[i];
    if (c < 0x80) {
      *o++ = static_cast<WCHAR>(c);
      ++i;
      continue;
    }
    int extra;
    unsigned min;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, min = 0x80, c &= 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, min = 0x800, c &= 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, min = 0x10000, c &= 0x07;
    } else {
      extra = -1, min = 0;
    }
    bool good = extra > 0 && size - i > static_cast<size_t>(extra);
    if (good) {
      for (int k = 1; k <= extra; ++k) {
        unsigned b = text[i + k];
        if ((b & 0xC0) != 0x80) {
          good = false;
          break;
        }
        c = c << 6 | (b & 0x3F);
      }
    }
    if (good && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) good = false;
    if (!good) {
      if (!lenient) {
        free(buffer);
        return 0;
      }
      *o++ = 0xFFFD;
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      *o++ = static_cast<WCHAR>(0xD800 + (c >> 10));
      *o++ = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
    } else {
      *o++ = static_cast<WCHAR>(c);
    }
    i += static_cast<size_t>(extra) + 1;
  }
  *o = 0;
  *out = buffer;
  *count = static_cast<size_t>(o - buffer);
  return 1;
}
