#include "text/utf16_text.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

namespace {

// Reads units of host text: native order, aligned.
struct NativeUnits {
  const WCHAR* text;
  unsigned operator()(size_t i) const { return text[i]; }
};

// Reads units of document text in a given byte order, from any address.
struct OrderedUnits {
  const unsigned char* bytes;
  bool little;
  unsigned operator()(size_t i) const {
    const unsigned char* p = bytes + 2 * i;
    return little ? unsigned(p[0]) | unsigned(p[1]) << 8 : unsigned(p[1]) | unsigned(p[0]) << 8;
  }
};

void Fail(UTF16Fault* fault, size_t index, unsigned value, bool is_nul) {
  if (!fault) return;
  fault->index = index;
  fault->value = value;
  fault->is_nul = is_nul;
}

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Copies runs of ASCII (U+0001 to U+007F) from little-endian units to
// bytes four units at a time, the bulk of most documents; stops before the
// first block holding anything else. Answers the units copied.
size_t CopyASCIIBlocks(const unsigned char* in, size_t units, unsigned char* out, size_t room) {
  size_t done = 0;
#if defined(__SSE2__)
  // Sixteen at a time where the processor has the vector unit for it.
  const __m128i zero = _mm_setzero_si128();
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  while (units - done >= 16 && room - done >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * done));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * done + 16));
    const __m128i outside = _mm_and_si128(_mm_or_si128(a, b), high);
    const __m128i nul = _mm_or_si128(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF || _mm_movemask_epi8(nul) != 0)
      break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(a, b));
    done += 16;
  }
#endif
  while (units - done >= 4 && room - done >= 4) {
    uint64_t v;
    std::memcpy(&v, in + 2 * done, 8);
    const bool high = (v & 0xFF80FF80FF80FF80ull) != 0;
    const bool zero = ((v - 0x0001000100010001ull) & ~v & 0x8000800080008000ull) != 0;
    if (high || zero) break;
    const uint32_t packed = static_cast<uint32_t>((v & 0xFF) | ((v >> 8) & 0xFF00) |
                                                  ((v >> 16) & 0xFF0000) |
                                                  ((v >> 24) & 0xFF000000));
    std::memcpy(out + done, &packed, 4);
    done += 4;
  }
  return done;
}

bool IsHighSurrogate(unsigned c) { return (c & 0xFC00) == 0xD800; }
bool IsLowSurrogate(unsigned c) { return (c & 0xFC00) == 0xDC00; }

// The UTF-8 size of units [0, count); false at the first unit that does not
// convert.
template <class Units>
bool MeasureUnits(Units unit, size_t count, bool refuse_nul, size_t* size, UTF16Fault* fault) {
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    unsigned c = unit(i);
    if (c < 0x80) {
      if (c == 0 && refuse_nul) {
        Fail(fault, i, c, true);
        return false;
      }
      total += 1;
    } else if (c < 0x800) {
      total += 2;
    } else if ((c & 0xF800) != 0xD800) {
      total += 3;
    } else if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
      total += 4;
      ++i;
    } else {
      Fail(fault, i, c, false);
      return false;
    }
  }
  *size = total;
  return true;
}

// Writes one character starting at unit i (already checked); answers the
// units it took.
template <class Units>
size_t WriteCharacter(Units unit, size_t i, unsigned char*& o) {
  unsigned c = unit(i);
  if (c < 0x80) {
    *o++ = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    *o++ = static_cast<unsigned char>(0xC0 | c >> 6);
    *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 1;
  }
  if (!IsHighSurrogate(c)) {
    *o++ = static_cast<unsigned char>(0xE0 | c >> 12);
    *o++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 1;
  }
  unsigned v = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
  *o++ = static_cast<unsigned char>(0xF0 | v >> 18);
  *o++ = static_cast<unsigned char>(0x80 | (v >> 12 & 0x3F));
  *o++ = static_cast<unsigned char>(0x80 | (v >> 6 & 0x3F));
  *o++ = static_cast<unsigned char>(0x80 | (v & 0x3F));
  return 2;
}

template <class Units>
unsigned char* WriteUnits(Units unit, size_t count, unsigned char* o) {
  size_t i = 0;
  while (i < count) {
    if constexpr (std::is_same_v<Units, NativeUnits> && kLittleEndianHost) {
      const size_t copied = CopyASCIIBlocks(reinterpret_cast<const unsigned char*>(unit.text + i),
                                            count - i, o, SIZE_MAX);
      i += copied;
      o += copied;
    }
    // Runs of ASCII, the bulk of most texts, go without the branches below.
    while (i < count && unit(i) < 0x80) *o++ = static_cast<unsigned char>(unit(i++));
    if (i < count) i += WriteCharacter(unit, i, o);
  }
  return o;
}

template <class Units>
unsigned char* ConvertUnits(Units unit, size_t count, bool refuse_nul, size_t max_size,
                            size_t* size, UTF16Fault* fault) {
  size_t measured = 0;
  if (!MeasureUnits(unit, count, refuse_nul, &measured, fault)) return nullptr;
  if (measured > max_size || measured == SIZE_MAX) {
    Fail(fault, 0, 0, false);
    return nullptr;
  }
  auto* out = static_cast<unsigned char*>(std::malloc(measured + 1));
  if (!out) return nullptr;
  *WriteUnits(unit, count, out) = 0;
  if (size) *size = measured;
  return out;
}

// One UTF-8 character at text[i] (size bytes in all): its value and length,
// or a length of 0 when the bytes there do not form a valid character.
struct Decoded {
  unsigned value;
  size_t length;
};

inline Decoded DecodeCharacter(const unsigned char* text, size_t size, size_t i) {
  unsigned c = text[i];
  if (c < 0x80) return {c, 1};
  size_t extra;
  unsigned min;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1, min = 0x80, c &= 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, min = 0x800, c &= 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, min = 0x10000, c &= 0x07;
  } else {
    return {0, 0};
  }
  if (size - i <= extra) return {0, 0};
  for (size_t k = 1; k <= extra; ++k) {
    unsigned b = text[i + k];
    if ((b & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, extra + 1};
}

inline WCHAR* PutUnits(unsigned c, WCHAR* o) {
  if (c >= 0x10000) {
    c -= 0x10000;
    *o++ = static_cast<WCHAR>(0xD800 + (c >> 10));
    *o++ = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
  } else {
    *o++ = static_cast<WCHAR>(c);
  }
  return o;
}

// The length of the run of ASCII at text, counted eight bytes at a time
// (the tail of a run shorter than eight is left to the caller).
size_t ASCIIBlocks(const unsigned char* text, size_t size) {
  size_t done = 0;
  while (size - done >= 8) {
    uint64_t v;
    std::memcpy(&v, text + done, 8);
    if ((v & 0x8080808080808080ull) != 0) break;
    done += 8;
  }
  return done;
}

// Decodes bytes that MeasureUTF8 accepted; answers the unit after the last.
WCHAR* WriteUTF8AsUTF16(const unsigned char* text, size_t size, WCHAR* o) {
  size_t i = 0;
  while (i < size) {
    const size_t run = ASCIIBlocks(text + i, size - i);
    for (size_t k = 0; k < run; ++k) o[k] = text[i + k];
    o += run;
    i += run;
    while (i < size && text[i] < 0x80) *o++ = text[i++];
    if (i < size) {
      Decoded d = DecodeCharacter(text, size, i);
      o = PutUnits(d.value, o);
      i += d.length;
    }
  }
  return o;
}

}  // namespace

size_t UTF16Length(const WCHAR* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// ---- host text and tree text ----

bool MeasureHostText(const WCHAR* text, size_t count, size_t* size, UTF16Fault* fault) {
  return MeasureUnits(NativeUnits{text}, count, false, size, fault);
}

unsigned char* WriteHostText(const WCHAR* text, size_t count, unsigned char* out) {
  return WriteUnits(NativeUnits{text}, count, out);
}

unsigned char* HostTextToUTF8(const WCHAR* text, size_t count, size_t max_size, size_t* size) {
  if (!text) return nullptr;
  return ConvertUnits(NativeUnits{text}, count, false, max_size, size, nullptr);
}

unsigned char* HostTextToUTF8(const WCHAR* text) {
  return HostTextToUTF8(text, UTF16Length(text), kMaxTreeTextBytes, nullptr);
}

bool MeasureUTF8(const unsigned char* text, size_t size, size_t* count) {
  size_t units = 0;
  size_t i = 0;
  while (i < size) {
    const size_t run = ASCIIBlocks(text + i, size - i);
    i += run;
    units += run;
    if (i == size) break;
    if (text[i] < 0x80) {
      ++i;
      ++units;
      continue;
    }
    Decoded d = DecodeCharacter(text, size, i);
    if (d.length == 0) return false;
    units += d.value >= 0x10000 ? 2 : 1;
    i += d.length;
  }
  *count = units;
  return true;
}

namespace {

// True when size bytes at text lie in out's buffer (its terminator
// included): resizing out would move them under the conversion.
bool LiesIn(const unsigned char* text, size_t size, const CXWString& out) {
  const WCHAR* own = out.GetText();
  return reinterpret_cast<const unsigned char*>(own) <= text + size &&
         text <= reinterpret_cast<const unsigned char*>(own + out.GetLength() + 1);
}

}  // namespace

bool AssignUTF8(const unsigned char* text, size_t size, CXWString& out) {
  size_t units = 0;
  if (!MeasureUTF8(text, size, &units) || units > static_cast<size_t>(INT_MAX) - 1) return false;
  CXWString converted;
  // Writing into out itself saves a copy; a text inside out's own buffer
  // goes through a second string instead.
  const bool overlaps = LiesIn(text, size, out);
  CXWString& target = overlaps ? converted : out;
  WCHAR* buffer = target.AllocBuffer(static_cast<int>(units));
  if (!buffer) return false;
  WriteUTF8AsUTF16(text, size, buffer);
  buffer[units] = 0;
  if (overlaps) out = static_cast<CXWString&&>(converted);
  return true;
}

WCHAR* WriteUTF8(const unsigned char* text, size_t size, WCHAR* out) {
  return WriteUTF8AsUTF16(text, size, out);
}

bool AssignUTF8(const unsigned char* text, CXWString& out) {
  if (!text) text = reinterpret_cast<const unsigned char*>("");
  // Names and most short texts are ASCII: one pass finds their length and
  // that each byte is its own unit, and they are widened straight into out.
  size_t ascii = 0;
  while (text[ascii] != 0 && text[ascii] < 0x80) ++ascii;
  if (text[ascii] != 0 || ascii > static_cast<size_t>(INT_MAX) - 1)
    return AssignUTF8(text, ascii + std::strlen(reinterpret_cast<const char*>(text + ascii)), out);
  // A walk reads name after name into one string. Out's length is measured
  // only as far as the new one's: a text of the length out holds goes into
  // out's own block, with no heap call.
  const WCHAR* own = out.GetText();
  size_t own_length = 0;
  while (own_length <= ascii && own[own_length] != 0) ++own_length;
  // A text that lies in out's block (its terminator included) goes through
  // a second string; only a text above the block's start needs its end.
  if (reinterpret_cast<const unsigned char*>(own) <= text + ascii) {
    size_t end = own_length;
    while (own[end] != 0) ++end;
    if (text <= reinterpret_cast<const unsigned char*>(own + end + 1)) return AssignUTF8(text, ascii, out);
  }
  // The same length: out's block (not the constant empty text, as the
  // length is not 0) is the buffer AllocBuffer would answer.
  WCHAR* buffer = own_length == ascii && ascii > 0 ? const_cast<WCHAR*>(own)
                                                   : out.AllocBuffer(static_cast<int>(ascii));
  if (!buffer) return false;
  for (size_t i = 0; i < ascii; ++i) buffer[i] = text[i];
  buffer[ascii] = 0;
  return true;
}

// ---- document text ----

int UTF16ToUTF8(const void* text, size_t count, UTF16Order order, bool refuse_nul,
                size_t max_size, unsigned char** out, size_t* size, UTF16Fault* fault) {
  *size = 0;
  *out = ConvertUnits(OrderedUnits{static_cast<const unsigned char*>(text),
                                   order == UTF16Order::kLittleEndian},
                      count, refuse_nul, max_size, size, fault);
  return *out ? 1 : 0;
}

int UTF16ToUTF8Stream::Read(unsigned char* buffer, int size) {
  if (m_failed) return -1;
  OrderedUnits unit{m_text, m_order == UTF16Order::kLittleEndian};
  unsigned char* o = buffer;
  unsigned char* const end = buffer + (size > 0 ? size : 0);
  size_t i = m_next;
  const bool blocks = kLittleEndianHost && m_order == UTF16Order::kLittleEndian;
  while (i < m_count) {
    if (blocks) {
      // Characters of the basic plane, as many as the room surely takes
      // (three bytes each at most), without the checks below.
      const size_t lim = i + std::min(m_count - i, static_cast<size_t>(end - o) / 3);
      bool general = false;
      while (i < lim && !general) {
        {
          const size_t copied = CopyASCIIBlocks(m_text + 2 * i, lim - i, o, SIZE_MAX);
          i += copied;
          o += copied;
          if (i == lim) break;
        }
        // The units that stopped the blocks, one by one, as many as a block
        // takes before the blocks are tried again.
        for (const size_t stop = std::min(lim, i + 16); i < stop; ++i) {
          const unsigned c = unit(i);
          if (c - 1 < 0x7F) {
            *o++ = static_cast<unsigned char>(c);
          } else if (c >= 0x80 && c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | c >> 6);
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
          } else if (c >= 0x800 && (c & 0xF800) != 0xD800) {
            *o++ = static_cast<unsigned char>(0xE0 | c >> 12);
            *o++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
          } else {
            general = true;  // U+0000 or a surrogate: the general steps below
            break;
          }
        }
      }
      if (i == m_count) break;
    }
    unsigned c = unit(i);
    if (c - 1 < 0x7F) {
      if (o == end) break;
      *o++ = static_cast<unsigned char>(c);
      ++i;
      continue;
    }
    const bool pair = IsHighSurrogate(c) && i + 1 < m_count && IsLowSurrogate(unit(i + 1));
    if (c == 0 || (!pair && (c & 0xF800) == 0xD800)) {
      // What came before the fault is handed out first.
      if (o != buffer) break;
      Fail(&m_fault, i, c, c == 0);
      m_failed = true;
      return -1;
    }
    const long needed = c < 0x800 ? 2 : pair ? 4 : 3;
    if (end - o < needed) break;
    i += WriteCharacter(unit, i, o);
  }
  m_next = i;
  return static_cast<int>(o - buffer);
}

int UTF8ToUTF16(const unsigned char* text, size_t size, bool lenient, WCHAR** out,
                size_t* count) {
  *out = nullptr;
  *count = 0;
  // Every byte gives at most one unit (four bytes give two).
  if (size > SIZE_MAX / sizeof(WCHAR) - 1) return 0;
  size_t units = 0;
  bool valid = MeasureUTF8(text, size, &units);
  if (!valid && !lenient) return 0;
  auto* buffer = static_cast<WCHAR*>(std::malloc(((valid ? units : size) + 1) * sizeof(WCHAR)));
  if (!buffer) return 0;
  WCHAR* o = buffer;
  if (valid) {
    WriteUTF8AsUTF16(text, size, buffer);
    o = buffer + units;
  } else {
    size_t i = 0;
    while (i < size) {
      Decoded d = DecodeCharacter(text, size, i);
      if (d.length == 0) {
        *o++ = 0xFFFD;
        ++i;
      } else {
        o = PutUnits(d.value, o);
        i += d.length;
      }
    }
  }
  *o = 0;
  *out = buffer;
  *count = static_cast<size_t>(o - buffer);
  return 1;
}

}  // namespace xml
