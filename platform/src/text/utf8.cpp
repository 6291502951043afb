// UTF-8 (code page 65001) to and from UTF-16.
#include "text/codecs.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool PutCodePoint(char32_t c, WideOutput& out) {
  if (c < 0x10000) return out.Put(static_cast<char16_t>(c));
  c -= 0x10000;
  return out.Put(static_cast<char16_t>(0xD800 + (c >> 10))) &&
         out.Put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

}  // namespace

CodecResult DecodeUTF8(const unsigned char* in, size_t n, bool strict, WideOutput& out) {
  size_t i = 0;
  while (i < n) {
    unsigned char b = in[i];
    if (b < 0x80) {
      if (!out.Put(b)) return CodecResult::kBufferFull;
      ++i;
      continue;
    }
    // Sequence length and the range allowed for the second byte, which rules
    // out overlong forms, surrogates and values above U+10FFFF.
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      extra = -1;
      c = 0;
    }
    size_t j = i + 1;
    bool valid = extra > 0;
    for (int k = 0; valid && k < extra; ++k, ++j) {
      if (j >= n) {
        valid = false;
        break;
      }
      unsigned char t = in[j];
      unsigned char tlo = k == 0 ? lo : 0x80, thi = k == 0 ? hi : 0xBF;
      if (t < tlo || t > thi) {
        valid = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    if (!valid) {
      // The maximal subpart (the lead byte and the trail bytes that were
      // still acceptable) becomes one replacement character.
      if (strict) return CodecResult::kInvalidInput;
      if (!out.Put(kReplacement)) return CodecResult::kBufferFull;
      i = j > i + 1 ? j : i + 1;
      continue;
    }
    if (!PutCodePoint(c, out)) return CodecResult::kBufferFull;
    i = j;
  }
  return CodecResult::kDone;
}

CodecResult EncodeUTF8(const char16_t* in, size_t n, bool strict, ByteOutput& out) {
  for (size_t i = 0; i < n; ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c < 0xE000) {
      if (c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
        ++i;
      } else {
        if (strict) return CodecResult::kInvalidInput;
        c = kReplacement;
      }
    }
    char bytes[4];
    int len;
    if (c < 0x80) {
      bytes[0] = static_cast<char>(c);
      len = 1;
    } else if (c < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      len = 2;
    } else if (c < 0x10000) {
      bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      len = 3;
    } else {
      bytes[0] = static_cast<char>(0xF0 | (c >> 18));
      bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
      len = 4;
    }
    if (!out.PutAll(bytes, len)) return CodecResult::kBufferFull;
  }
  return CodecResult::kDone;
}

}  // namespace platform
