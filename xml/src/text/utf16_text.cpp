#include "text/utf16_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

namespace {

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Reads units of host text: native order, aligned.
struct NativeUnits {
  const WCHAR* text;
  unsigned operator()(size_t i) const { return text[i]; }
  // The units as little-endian bytes, or null when they are not.
  const unsigned char* LittleEndianBytes() const {
    return kLittleEndianHost ? reinterpret_cast<const unsigned char*>(text) : nullptr;
  }
};

// Reads units of document text in a given byte order, from any address.
struct OrderedUnits {
  const unsigned char* bytes;
  bool little;
  unsigned operator()(size_t i) const {
    const unsigned char* p = bytes + 2 * i;
    return little ? unsigned(p[0]) | unsigned(p[1]) << 8 : unsigned(p[1]) | unsigned(p[0]) << 8;
  }
  const unsigned char* LittleEndianBytes() const { return little ? bytes : nullptr; }
};

void Fail(UTF16Fault* fault, size_t index, unsigned value, bool is_nul) {
  if (!fault) return;
  fault->index = index;
  fault->value = value;
  fault->is_nul = is_nul;
}

// The units that BasicPlaneSteps takes at once: two vector registers'
// worth where the processor has the vector unit, a 64-bit word's worth
// elsewhere.
// A step other than ASCII writes the characters of its first kMixedUnits
// only.
#if defined(__SSE2__)
constexpr size_t kStepUnits = 16;
constexpr size_t kMixedUnits = 8;
#else
constexpr size_t kStepUnits = 4;
constexpr size_t kMixedUnits = 4;
#endif
// The most bytes one step stores: a byte for each unit of ASCII, or three
// for each character of a step of others and one more that the last
// character's store may pass its end by.
constexpr size_t kStepRoom = std::max(kStepUnits, 3 * kMixedUnits + 1);
// How far ahead of the step the text is asked into the cache: a reader
// converts a few kilobytes at a time between stretches of parsing, too
// little for the processor to find the stream by itself.
constexpr size_t kPrefetchAhead = 1024;
// Units in a cache line of the usual 64 bytes.
constexpr size_t kCacheLineUnits = 32;

// What a step of kStepUnits little-endian units holds.
struct StepKind {
  size_t ascii_head;  // units at the start in U+0001..U+007F
  bool has_stop;      // a U+0000 or a surrogate somewhere in the step
};

// Writes a character of the basic plane other than a surrogate as UTF-8 at
// o without a branch on its length (four bytes are stored, the last of
// them of no use for fewer); answers the byte after it.
inline unsigned char* PutBasicPlane(unsigned c, unsigned char* o) {
  const uint32_t two = (0xC0 | c >> 6) | (0x80 | (c & 0x3F)) << 8;
  const uint32_t three = (0xE0 | c >> 12) | (0x80 | (c >> 6 & 0x3F)) << 8 | (0x80 | (c & 0x3F)) << 16;
  const uint32_t bytes = c < 0x80 ? c : c < 0x800 ? two : three;
  const unsigned char stored[4] = {static_cast<unsigned char>(bytes), static_cast<unsigned char>(bytes >> 8),
                                   static_cast<unsigned char>(bytes >> 16), 0};
  std::memcpy(o, stored, 4);
  return o + 1 + (c >= 0x80) + (c >= 0x800);
}

#if defined(__SSE2__)

// Lanes of units in U+0001..U+007F, and of U+0000 or surrogates.
inline __m128i ASCIILanes(__m128i v) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i narrow = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
  return _mm_andnot_si128(_mm_cmpeq_epi16(v, zero), narrow);
}

inline __m128i StopLanes(__m128i v) {
  const __m128i surrogate = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800))),
                                            _mm_set1_epi16(static_cast<short>(0xD800)));
  return _mm_or_si128(_mm_cmpeq_epi16(v, _mm_setzero_si128()), surrogate);
}

// Stores the low bytes of a step of units at out, which are the UTF-8 of its
// ASCII head (the bytes past the head are of no use), and tells what the
// step holds.
inline StepKind StoreASCIIHead(const unsigned char* in, unsigned char* out) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
  // Two mask bits a unit; the first clear bit ends the head.
  const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(ASCIILanes(a))) |
                         static_cast<unsigned>(_mm_movemask_epi8(ASCIILanes(b))) << 16;
  if (ascii == 0xFFFFFFFFu) return {kStepUnits, false};
  return {static_cast<size_t>(__builtin_ctz(~ascii)) / 2,
          _mm_movemask_epi8(_mm_or_si128(StopLanes(a), StopLanes(b))) != 0};
}

// Writes eight units of the basic plane, none of them U+0000 or a
// surrogate, as UTF-8 at o without a branch on the characters' lengths;
// answers the byte after the last one.
inline unsigned char* PutEight(const unsigned char* in, unsigned char* o) {
  // Every unit's bytes side by side in a 32-bit lane.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i zero = _mm_setzero_si128();
  const __m128i six = _mm_set1_epi16(0x3F);
  const __m128i continuation = _mm_set1_epi16(0x80);
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
  const __m128i small = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800))), zero);
  const __m128i last = _mm_or_si128(_mm_and_si128(v, six), continuation);
  const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 6), six), continuation);
  const __m128i lead2 = _mm_or_si128(_mm_srli_epi16(v, 6), _mm_set1_epi16(0xC0));
  const __m128i lead3 = _mm_or_si128(_mm_srli_epi16(v, 12), _mm_set1_epi16(0xE0));
  const __m128i two = _mm_andnot_si128(ascii, small);
  const __m128i first = _mm_or_si128(_mm_or_si128(_mm_and_si128(ascii, v), _mm_and_si128(two, lead2)),
                                     _mm_andnot_si128(small, lead3));
  const __m128i second = _mm_or_si128(_mm_and_si128(small, last), _mm_andnot_si128(small, middle));
  const __m128i head = _mm_or_si128(first, _mm_slli_epi16(second, 8));
  alignas(16) uint32_t bytes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_unpacklo_epi16(head, last));
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 4), _mm_unpackhi_epi16(head, last));
  // Three bytes, less one for each mask a unit is in; summed up to each
  // unit, where the next one starts, so that the stores do not wait on
  // each other.
  __m128i end = _mm_add_epi16(_mm_set1_epi16(3), _mm_add_epi16(ascii, small));
  end = _mm_add_epi16(end, _mm_slli_si128(end, 2));
  end = _mm_add_epi16(end, _mm_slli_si128(end, 4));
  end = _mm_add_epi16(end, _mm_slli_si128(end, 8));
  alignas(16) uint16_t ends[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(ends), end);
  std::memcpy(o, &bytes[0], 4);
  for (size_t k = 1; k < 8; ++k) std::memcpy(o + ends[k - 1], &bytes[k], 4);
  return o + ends[7];
}

// Writes the start of a step whose ASCII head is stored (StoreASCIIHead)
// and which holds no U+0000 or surrogate, moving o past it; answers the
// units written. Only the first half is taken: the second is where the
// next step starts, and is tried as a run of ASCII again there.
inline size_t PutStepStart(const unsigned char* in, size_t ascii_head, unsigned char*& o) {
  static_assert(kMixedUnits == 8);
  if (ascii_head >= kMixedUnits)
    o += kMixedUnits;
  else
    o = PutEight(in, o);
  return kMixedUnits;
}

#else

inline StepKind StoreASCIIHead(const unsigned char* in, unsigned char* out) {
  uint64_t v;
  std::memcpy(&v, in, 8);
  if (!kLittleEndianHost) v = __builtin_bswap64(v);
  // Bit 15 of a unit's lane in each of these tells whether the unit is
  // above U+007F, U+0000, or a surrogate.
  constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t kTop = 0x8000800080008000ull;
  const auto nonzero = [](uint64_t x) { return (((x & kLow15) + kLow15) | x) & kTop; };
  const uint64_t wide = nonzero(v & 0xFF80FF80FF80FF80ull);
  const uint64_t nul = ~nonzero(v) & kTop;
  const uint64_t surrogate = ~nonzero((v & 0xF800F800F800F800ull) ^ 0xD800D800D800D800ull) & kTop;
  for (size_t k = 0; k < kStepUnits; ++k) out[k] = static_cast<unsigned char>(v >> (16 * k));
  const uint64_t others = wide | nul;
  if (others == 0) return {kStepUnits, false};
  return {static_cast<size_t>(__builtin_ctzll(others)) / 16, (nul | surrogate) != 0};
}

inline size_t PutStepStart(const unsigned char* in, size_t ascii_head, unsigned char*& o) {
  o += ascii_head;
  for (size_t k = ascii_head; k < kMixedUnits; ++k)
    o = PutBasicPlane(unsigned(in[2 * k]) | unsigned(in[2 * k + 1]) << 8, o);
  return kMixedUnits;
}

#endif

// True when a step of BasicPlaneSteps fits both the units and the room
// left: the last characters of a text or of a buffer go one by one
// without calling it for each.
inline bool StepFits(size_t units, size_t room) { return units >= kStepUnits && room >= kStepRoom; }

// Converts little-endian units of the basic plane to UTF-8 a step of
// kStepUnits at a time, the bulk of most texts: a step of ASCII is stored
// at once, the start of any other step (PutStepStart) without branches on
// its characters' lengths. Stops before U+0000 or a surrogate (left to the
// caller, which decides what they become), before the last units that do
// not fill a step, and while out has room for less than a step. Answers
// the units read; *written is the bytes written.
size_t BasicPlaneSteps(const unsigned char* in, size_t units, unsigned char* out, size_t room,
                       size_t* written) {
  size_t done = 0;
  unsigned char* o = out;
  while (StepFits(units - done, room - static_cast<size_t>(o - out))) {
    const unsigned char* step = in + 2 * done;
    __builtin_prefetch(step + kPrefetchAhead);
    const StepKind kind = StoreASCIIHead(step, o);
    if (kind.ascii_head == kStepUnits) {
      o += kStepUnits;
      done += kStepUnits;
    } else if (!kind.has_stop) {
      done += PutStepStart(step, kind.ascii_head, o);
    } else {
      // The ASCII head, then the characters of the first part up to the
      // one that stops the steps; the steps end when it is there.
      size_t k = kind.ascii_head;
      o += k;
      for (; k < kMixedUnits; ++k) {
        const unsigned c = unsigned(step[2 * k]) | unsigned(step[2 * k + 1]) << 8;
        if (c == 0 || (c & 0xF800) == 0xD800) break;
        o = PutBasicPlane(c, o);
      }
      done += k;
      if (k < kMixedUnits) break;
    }
  }
  *written = static_cast<size_t>(o - out);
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

// Writes units already checked to o, which has room for end - o bytes (at
// least their UTF-8 size); answers the byte after the last one written.
template <class Units>
unsigned char* WriteUnits(Units unit, size_t count, unsigned char* o, unsigned char* end) {
  const unsigned char* little = unit.LittleEndianBytes();
  size_t i = 0;
  while (i < count) {
    if (little && StepFits(count - i, static_cast<size_t>(end - o))) {
      size_t written = 0;
      i += BasicPlaneSteps(little + 2 * i, count - i, o, static_cast<size_t>(end - o), &written);
      o += written;
      if (i == count) break;
    }
    i += WriteCharacter(unit, i, o);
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
  *WriteUnits(unit, count, out, out + measured + 1) = 0;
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

unsigned char* WriteHostText(const WCHAR* text, size_t count, unsigned char* out, size_t size) {
  return WriteUnits(NativeUnits{text}, count, out, out + size);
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
  // A walk reads name after name into one string: the pass runs along out's
  // units as well, so that a text of the length out holds goes into out's
  // own block, with no heap call.
  const WCHAR* own = out.GetText();
  size_t ascii = 0;
  while (text[ascii] != 0 && text[ascii] < 0x80 && own[ascii] != 0) ++ascii;
  const size_t own_seen = ascii;  // out holds at least these units
  const bool is_own_length = own[ascii] == 0;
  while (text[ascii] != 0 && text[ascii] < 0x80) ++ascii;
  if (text[ascii] != 0 || ascii > static_cast<size_t>(INT_MAX) - 1)
    return AssignUTF8(text, ascii + std::strlen(reinterpret_cast<const char*>(text + ascii)), out);
  // A text that lies in out's block (its terminator included) goes through
  // a second string; only a text above the block's start needs its end.
  if (reinterpret_cast<const unsigned char*>(own) <= text + ascii) {
    size_t end = own_seen;
    while (own[end] != 0) ++end;
    if (text <= reinterpret_cast<const unsigned char*>(own + end + 1)) return AssignUTF8(text, ascii, out);
  }
  // The same length: out's block (not the constant empty text, as the
  // length is not 0) is the buffer AllocBuffer would answer.
  const bool is_same_length = is_own_length && own_seen == ascii && ascii > 0;
  WCHAR* buffer = is_same_length ? const_cast<WCHAR*>(own) : out.AllocBuffer(static_cast<int>(ascii));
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
  const unsigned char* little = unit.LittleEndianBytes();
  unsigned char* o = buffer;
  unsigned char* const end = buffer + (size > 0 ? size : 0);
  size_t i = m_next;
  while (i < m_count) {
    if (little && StepFits(m_count - i, static_cast<size_t>(end - o))) {
      size_t written = 0;
      i += BasicPlaneSteps(little + 2 * i, m_count - i, o, static_cast<size_t>(end - o), &written);
      o += written;
      if (i == m_count) break;
    }
    // One character with the checks the steps leave out: U+0000, surrogates,
    // the last units and the end of the room.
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
  // The reader parses what it was handed before it asks again: the units
  // the next read will likely take (as many as this one had room for) are
  // asked into the cache now, to arrive meanwhile.
  const size_t next_end = std::min(m_count, i + static_cast<size_t>(end - buffer));
  for (size_t k = i; k < next_end; k += kCacheLineUnits) __builtin_prefetch(m_text + 2 * k);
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
