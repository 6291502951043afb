/*
 * Converts one stored value, described by a numeric type code, into another type inside a buffer
 * supplied by the caller. ReadSource first lowers the payload to a Source, whose kind tells which
 * fields hold the value. Convert then switches on the target code, taking numbers through NumberOf
 * and then ToInteger, ToCurrency or RealOf, and texts through TextOf. On overflow a numeric target
 * still receives a clamped value, while an impossible conversion stores nothing. Text and buffer
 * results leave a handle or allocated block in the caller's buffer and are counted in
 * gLiveResults, so HostEndConversion must later be called with the same target code.
 */
#include "host/host_conversion.h"

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "framework/currency.h"
#include "framework/host_interfaces.h"
#include "framework/string_block.h"
#include "host_strings.h"
#include "int128.h"
#include "platform/core.h"
#include "platform/text.h"

namespace host {
namespace {

using Int = Int128;

constexpr int32_t kDone = 0;
constexpr int32_t kOverflow = kHostConversionOverflow;
constexpr int32_t kOutOfMemory = kHostConversionOutOfMemory;
constexpr int32_t kImpossible = kHostConversionImpossible;

// Currencies are whole numbers scaled by this factor, so 1.5 is held as 1500000.
constexpr Int kMillion = 1000000;
// Currency bounds in millionths: +-(2^79 - 1).
constexpr Int kCurrencyMax = (Int{1} << 79) - 1;
// Number texts with more integer digits than this saturate before they are
// compared with a target's range (every range lies far below it).
constexpr Int kTextSaturation = Int{1000000000} * 1000000000 * 1000000000;  // 10^27

// Rises when Convert hands out a result that must be released and falls in HostEndConversion. It
// is atomic because conversions on several threads share it.
std::atomic<long> gLiveResults{0};

// Several codes share one representation: 8, 14 and 15 are read as signed 32-bit integers, 16 and
// 19 as string handles. Callers pass these numbers directly, so a changed value changes what their
// payloads mean.
enum Code : int32_t {
  kTypeBoolean = 1, kTypeUInt8 = 2, kTypeUInt16 = 3, kTypeUInt32 = 4, kTypeUInt64 = 5, kTypeInt8 = 6, kTypeInt16 = 7,
  kTypeInt32 = 8, kTypeInt64 = 9, kTypeCurrency = 10, kTypeFloat = 11, kTypeDouble = 12, kTypeObject = 13,
  kTypeIntType14 = 14, kTypeInt32Second = 15, kTypeStringSecond = 16, kTypeChar = 17, kTypeWideText = 18,
  kTypeString = 19, kTypeDate = 24, kTypeTime = 25, kTypeDateTime = 26, kTypeDuration = 27, kTypeBuffer = 28,
  kTypeMemory = 29,
};

// ---- the source value ----

struct DateTime {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
  // Counted from midnight, so 01:00:00.000 is 3600000.
  uint32_t milliseconds = 0;
};

// ReadSource fills only the fields that belong to kind; the others keep their defaults. A currency
// is kept twice: the raw words serve text output, the millionths serve arithmetic.
struct Source {
  enum Kind { kBoolean, kInteger, kReal, kCurrency, kText, kDate, kTime, kDateTime, kDuration,
              kBytes, kObject } kind = kInteger;
  Int integer = 0;      // booleans (0, 1), integers, durations, currencies (millionths)
  double real = 0;
  // Needed by RealText: a float 0.1 prints as 0.1 only when it is formatted as a float, since its
  // widened double has many more digits.
  bool single = false;  // the real is a 32-bit float
  CXCurrency currency{};
  std::u16string text;  // texts, date and time digits
  DateTime dateTime;
  std::string bytes;
  IXObjectHandle* object = nullptr;
};

// Copying through memcpy means the address need not be aligned for T. T must be trivially
// copyable.
template <class T>
T Load(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

// Stops at the first zero or at limit, whichever comes first, so a fixed-width field without a
// terminator is not read past its end. A null pointer gives an empty text.
std::u16string TextUpTo(const char16_t* text, size_t limit) {
  std::u16string out;
  if (text == nullptr) return out;
  for (size_t i = 0; i < limit && text[i] != 0; ++i) out.push_back(text[i]);
  return out;
}

// Joins the five 16-bit words, lowest first, into an unsigned 80-bit number, then subtracts 2^80
// for a negative one. Five words of 0xFFFF join to 2^80 - 1 and so become -1 millionth.
Int CurrencyMillionths(const CXCurrency& c) {
  Int v = 0;
  for (int i = 4; i >= 0; --i) v = (v << 16) | c.words[i];
  if (c.IsNegative()) v -= Int{1} << 80;
  return v;
}

// Reverses CurrencyMillionths: word i takes bits 16*i to 16*i + 15, so -1 gives five words of
// 0xFFFF. Bits above the 80th are dropped, which is why ToCurrency clamps before calling this.
CXCurrency CurrencyOf(Int millionths) {
  CXCurrency c{};
  for (int i = 0; i < 5; ++i) c.words[i] = static_cast<uint16_t>((millionths >> (16 * i)).Low());
  return c;
}

// Returns false for an unknown code without touching the payload. Otherwise the payload must hold
// the full width of that code's type. The plain integer cases set no kind because kInteger is the
// default.
bool ReadSource(const void* payload, int32_t code, Source& s) {
  switch (code) {
    // Any nonzero word becomes 1, so number and text targets see only 0 or 1.
    case kTypeBoolean: s.kind = Source::kBoolean; s.integer = Load<uint32_t>(payload) != 0; return true;
    case kTypeUInt8: s.integer = Load<uint8_t>(payload); return true;
    case kTypeUInt16: s.integer = Load<uint16_t>(payload); return true;
    case kTypeUInt32: s.integer = Load<uint32_t>(payload); return true;
    case kTypeUInt64: s.integer = Load<uint64_t>(payload); return true;
    case kTypeInt8: s.integer = Load<int8_t>(payload); return true;
    case kTypeInt16: s.integer = Load<int16_t>(payload); return true;
    case kTypeInt32:
    case kTypeIntType14:
    case kTypeInt32Second: s.integer = Load<int32_t>(payload); return true;
    case kTypeInt64: s.integer = Load<int64_t>(payload); return true;
    case kTypeCurrency:
      s.kind = Source::kCurrency;
      std::memcpy(s.currency.words, payload, sizeof s.currency.words);
      s.integer = CurrencyMillionths(s.currency);
      return true;
    case kTypeFloat: s.kind = Source::kReal; s.real = Load<float>(payload); s.single = true; return true;
    case kTypeDouble: s.kind = Source::kReal; s.real = Load<double>(payload); return true;
    case kTypeObject:
      s.kind = Source::kObject;
      s.object = static_cast<IXObjectHandle*>(LoadStoredHandle(payload));
      return true;
    case kTypeStringSecond:
    case kTypeString: s.kind = Source::kText; s.text = ReadStringHandle(LoadStoredHandle(payload)); return true;
    case kTypeChar: {
      s.kind = Source::kText;
      auto c = Load<char16_t>(payload);
      // A zero character reads as an empty text, not as a text holding one zero.
      if (c != 0) s.text.push_back(c);
      return true;
    }
    case kTypeWideText:
      s.kind = Source::kText;
      s.text = TextUpTo(static_cast<const char16_t*>(LoadStoredHandle(payload)), SIZE_MAX);
      return true;
    case kTypeDate:
    case kTypeTime: {
      // Dates are 8 characters (16 bytes) and times 9 (18 bytes), neither needing a terminator in
      // the payload. The limits passed to TextUpTo keep a full field in bounds, and a shorter one
      // ends at its first zero.
      char16_t digits[10] = {};
      std::memcpy(digits, payload, code == kTypeDate ? 16 : 18);
      s.kind = code == kTypeDate ? Source::kDate : Source::kTime;
      s.text = TextUpTo(digits, code == kTypeDate ? 8 : 9);
      return true;
    }
    case kTypeDateTime: {
      // The layout is day at byte 0, month at 1, year at 2 and milliseconds at 4. Convert writes
      // the same offsets for a date-time target, so the two must change together.
      const auto* p = static_cast<const unsigned char*>(payload);
      s.kind = Source::kDateTime;
      s.dateTime.day = p[0];
      s.dateTime.month = p[1];
      s.dateTime.year = Load<uint16_t>(p + 2);
      s.dateTime.milliseconds = Load<uint32_t>(p + 4);
      return true;
    }
    case kTypeDuration: {
      const auto* p = static_cast<const unsigned char*>(payload);
      // The low half comes first. Joining as unsigned and casting afterwards restores the sign:
      // two halves of 0xFFFFFFFF give -1.
      uint64_t low = Load<uint32_t>(p), high = Load<uint32_t>(p + 4);
      s.kind = Source::kDuration;
      s.integer = static_cast<int64_t>(low | (high << 32));
      return true;
    }
    case kTypeBuffer:
      s.kind = Source::kBytes;
      s.bytes = ReadBufferHandle(LoadStoredHandle(payload));
      return true;
    case kTypeMemory: {
      const auto* p = static_cast<const unsigned char*>(payload);
      // A data pointer is followed directly by a 32-bit byte count. The bytes are copied, so the
      // Source does not depend on that memory afterwards.
      const void* data = LoadStoredHandle(p);
      uint32_t length = Load<uint32_t>(p + sizeof(void*));
      s.kind = Source::kBytes;
      if (data != nullptr && length != 0) s.bytes.assign(static_cast<const char*>(data), length);
      return true;
    }
    default: return false;
  }
}

// ---- numbers ----

// A number read from a source: an exact integer, a currency (millionths) or
// a real. overflow marks a text too large for a real.
struct Number {
  enum Kind { kExact, kCurrency, kReal } kind = kExact;
  // Whole units for kExact, millionths for kCurrency; a kReal number leaves it at zero.
  Int integer = 0;
  double real = 0;
  bool single = false;
  bool overflow = false;
  // Lets ToCurrency go back to the written digits instead of using the rounded double.
  bool fromText = false;
  std::string text;  // the number text, trimmed
  bool hasExponent = false;
};

// Created on first use and then kept. It fixes the decimal point as '.', the one NumberText
// accepts, whatever locale the process has set.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// The number text trimmed of spaces and tabs as ASCII, checked against the
// grammar [sign] digits [. digits] [e [sign] digits] with at least one digit
// before the exponent.
bool NumberText(const std::u16string& text, std::string& out, bool& integral, bool& exponent) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  out.clear();
  for (size_t i = b; i < e; ++i) {
    if (text[i] > 0x7F) return false;
    out.push_back(static_cast<char>(text[i]));
  }
  size_t i = 0;
  if (i < out.size() && (out[i] == '+' || out[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "+" are
  // not.
  size_t digits = 0;
  while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i, ++digits;
  integral = true;
  exponent = false;
  if (i < out.size() && out[i] == '.') {
    // The point alone decides this, so "5." is read as a real although its value is whole.
    integral = false;
    ++i;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < out.size() && (out[i] == 'e' || out[i] == 'E')) {
    integral = false;
    exponent = true;
    ++i;
    if (i < out.size() && (out[i] == '+' || out[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i, ++exponent_digits;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (exponent_digits == 0) return false;
  }
  // Leftover characters, such as an inner space or a second point, make the text no number.
  return i == out.size();
}

// Integral texts are accumulated exactly, because a double would round large ones:
// 9007199254740993 would become 9007199254740992. Texts with a point or an exponent, and integers
// beyond the saturation limit, become reals.
bool ParseNumberText(const std::u16string& text, Number& n) {
  bool integral, exponent;
  if (!NumberText(text, n.text, integral, exponent)) return false;
  n.fromText = true;
  n.hasExponent = exponent;
  if (integral) {
    const char* p = n.text.c_str();
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    Int v = 0;
    // The loop ends once v passes 10^27, so v never grows much beyond 10^28 and stays within 128
    // bits however long the text is.
    for (; *p && v <= kTextSaturation; ++p) v = v * 10 + (*p - '0');
    if (v <= kTextSaturation) {
      n.kind = Number::kExact;
      n.integer = negative ? -v : v;
      return true;
    }
    // Beyond every integer range: read as a real, which tells overflow.
  }
  errno = 0;
  double d = strtod_l(n.text.c_str(), nullptr, CLocale());
  n.kind = Number::kReal;
  // The grammar admits no words for infinity, so an infinite result means the magnitude was too
  // large. "1e400" becomes DBL_MAX with overflow set, and the numeric targets report that as
  // kOverflow.
  if (std::isinf(d)) {
    n.overflow = true;
    d = d > 0 ? DBL_MAX : -DBL_MAX;
  }
  n.real = d;
  return true;
}

// The source as a number; false when it is none.
bool NumberOf(const Source& s, Number& n) {
  switch (s.kind) {
    case Source::kBoolean:
    case Source::kInteger:
    // Durations count as exact integers here; Convert itself refuses them for boolean, currency
    // and real targets.
    case Source::kDuration: n.kind = Number::kExact; n.integer = s.integer; return true;
    case Source::kCurrency: n.kind = Number::kCurrency; n.integer = s.integer; return true;
    case Source::kReal: n.kind = Number::kReal; n.real = s.real; n.single = s.single; return true;
    case Source::kText: return ParseNumberText(s.text, n);
    default: return false;
  }
}

// The number as an integer within [lo, hi], truncated toward zero.
int32_t ToInteger(const Number& n, Int lo, Int hi, Int& out) {
  int32_t status = n.overflow ? kOverflow : kDone;
  Int v = 0;
  switch (n.kind) {
    case Number::kExact: v = n.integer; break;
    // Drops the fraction, so 1999999 millionths give 1.
    case Number::kCurrency: v = n.integer / kMillion; break;
    case Number::kReal: {
      // NaN would fail both range comparisons below and reach the cast, which has no meaning for
      // it.
      if (std::isnan(n.real)) return kImpossible;
      // Truncating before the range test lets 255.9 fit an 8-bit unsigned target as 255, and -0.5
      // fit as 0. Values outside the range become lo - 1 or hi + 1, so the cast sees only reals
      // that Int can hold.
      double t = std::trunc(n.real);
      // Both bounds are exact doubles: lo is 0 or a negative power of two,
      // hi + 1 a power of two.
      if (t < static_cast<double>(lo)) v = lo - 1;
      else if (t >= static_cast<double>(hi + 1)) v = hi + 1;
      else v = static_cast<Int>(t);
      break;
    }
  }
  // The nearest bound is handed back together with the overflow status: for an 8-bit unsigned
  // target, 300 gives 255 and -5 gives 0.
  if (v < lo) {
    out = lo;
    return kOverflow;
  }
  if (v > hi) {
    out = hi;
    return kOverflow;
  }
  out = v;
  return status;
}

// A currency passes through unchanged, an exact integer is scaled to millionths, and a real is
// handed to CXCurrency. What CXCurrency does not accept falls to the range checks at the end.
int32_t ToCurrency(const Number& n, CXCurrency& out) {
  int32_t status = n.overflow ? kOverflow : kDone;
  Int m = 0;
  switch (n.kind) {
    case Number::kCurrency: out = CurrencyOf(n.integer); return status;
    // Exact texts are at most 10^27, so the product is at most 10^33 and fits in 128 bits.
    case Number::kExact: m = n.integer * kMillion; break;
    case Number::kReal:
      if (std::isnan(n.real)) return kImpossible;
      if (n.fromText && !n.hasExponent) {
        // A decimal text converts exactly.
        std::u16string wide(n.text.begin(), n.text.end());
        if (out.Parse(wide.c_str()) != nullptr) return status;
      } else if (out.FromDouble(n.real) != 0) {
        return status;
      }
      // One step past the limit on the side of the sign, so that the checks below do the clamping
      // and report the overflow.
      m = n.real < 0 ? -kCurrencyMax - 1 : kCurrencyMax + 1;
      break;
  }
  if (m > kCurrencyMax) {
    out = CurrencyOf(kCurrencyMax);
    return kOverflow;
  }
  // The range is symmetric: -2^79 would fit in 80 bits but is clamped to -(2^79 - 1).
  if (m < -kCurrencyMax) {
    out = CurrencyOf(-kCurrencyMax);
    return kOverflow;
  }
  out = CurrencyOf(m);
  return status;
}

// Texts too large for a double were already limited to DBL_MAX, so the result is infinite or NaN
// only if the source real was.
double RealOf(const Number& n) {
  switch (n.kind) {
    case Number::kExact: return static_cast<double>(n.integer);
    case Number::kCurrency: return CurrencyOf(n.integer).ToDouble();
    case Number::kReal: return n.real;
  }
  return 0;
}

// ---- texts ----

std::u16string Ascii(const char* b, const char* e) { return std::u16string(b, e); }

std::u16string IntegerText(Int v) {
  // A 128-bit value needs at most 39 digits and a sign. The digits are written from the end
  // backwards: -12 stores '2', then '1', then '-'. The do loop makes zero print as "0".
  char digits[48];
  char* end = digits + sizeof digits;
  char* p = end;
  bool negative = v < 0;
  // Digits come from the remainders, which keep the value's sign, so that
  // the most negative value needs no negation.
  do {
    int digit = static_cast<int>((v % 10).Low());
    *--p = static_cast<char>('0' + (negative ? -digit : digit));
    v = v / 10;
  } while (v != 0);
  if (negative) *--p = '-';
  return Ascii(p, end);
}

// Without a precision, to_chars writes the shortest text that reads back as the same value, with
// '.' in every locale. When single is set, d is a widened float, so narrowing it again loses
// nothing.
std::u16string RealText(double d, bool single) {
  char buffer[64];
  auto r = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(d))
                  : std::to_chars(buffer, buffer + sizeof buffer, d);
  return Ascii(buffer, r.ptr);
}

// Writes exactly width digits with leading zeros: 7 at width 3 gives "007". Higher digits are
// dropped silently, so callers check the range first, and width must not exceed 10.
void AppendDigits(std::u16string& out, uint32_t value, int width) {
  char16_t digits[10];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
  out.append(digits, width);
}

// The date digits of a date-time; false when a field does not fit them.
bool DateDigits(const DateTime& t, std::u16string& out) {
  out.clear();
  if (t.day == 0 && t.month == 0 && t.year == 0) return true;  // the empty date
  // Only the digit widths are checked, not the calendar: month 45 passes, year 10000 does not.
  if (t.year > 9999 || t.month > 99 || t.day > 99) return false;
  AppendDigits(out, t.year, 4);
  AppendDigits(out, t.month, 2);
  AppendDigits(out, t.day, 2);
  return true;
}

// Gives nine digits, HHMMSSCCC: 3723004 becomes "010203004". Midnight gives nine zeros, not an
// empty text. Hours past 23 are written too, up to the 99 that two digits can hold.
bool TimeDigits(uint32_t ms, std::u16string& out) {
  out.clear();
  uint32_t hours = ms / 3600000;
  if (hours > 99) return false;
  AppendDigits(out, hours, 2);
  AppendDigits(out, ms / 60000 % 60, 2);
  AppendDigits(out, ms / 1000 % 60, 2);
  AppendDigits(out, ms % 1000, 3);
  return true;
}

int32_t TextOf(const Source& s, std::u16string& out) {
  switch (s.kind) {
    case Source::kBoolean:
    case Source::kInteger:
    case Source::kDuration: out = IntegerText(s.integer); return kDone;
    case Source::kCurrency: {
      char16_t text[kCurrencyTextSize];
      s.currency.ToText(text);
      out = text;
      return kDone;
    }
    case Source::kReal: out = RealText(s.real, s.single); return kDone;
    case Source::kText:
    case Source::kDate:
    case Source::kTime: out = s.text; return kDone;
    case Source::kDateTime: {
      const DateTime& t = s.dateTime;
      // Only a wholly empty date-time gives an empty text. With a time but no date, eight zeros
      // must precede the time digits to keep their positions, so the date is written here and not
      // by DateDigits, which would leave it empty.
      if (t.day == 0 && t.month == 0 && t.year == 0 && t.milliseconds == 0) {
        out.clear();
        return kDone;
      }
      std::u16string date, time;
      if (t.year > 9999 || t.month > 99 || t.day > 99 || !TimeDigits(t.milliseconds, time))
        return kImpossible;
      AppendDigits(date, t.year, 4);
      AppendDigits(date, t.month, 2);
      AppendDigits(date, t.day, 2);
      out = date + time;
      return kDone;
    }
    case Source::kBytes: {
      out.clear();
      // MultiByteToWideChar treats a length of zero as an error, so empty bytes must return before
      // it is called.
      if (s.bytes.empty()) return kDone;
      int length = static_cast<int>(s.bytes.size());
      int n = MultiByteToWideChar(1252, 0, s.bytes.data(), length, nullptr, 0);
      if (n <= 0) return kImpossible;
      out.resize(n);
      MultiByteToWideChar(1252, 0, s.bytes.data(), length, out.data(), n);
      return kDone;
    }
    default: return kImpossible;
  }
}

// ---- dates and times ----

bool AllDigits(const std::u16string& t, size_t from, size_t count) {
  if (from + count > t.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}

// Does no checking of its own, so AllDigits must have accepted the same range. Up to nine digits
// fit in 32 bits.
uint32_t DigitsValue(const std::u16string& t, size_t from, size_t count) {
  uint32_t v = 0;
  for (size_t i = from; i < from + count; ++i) v = v * 10 + (t[i] - u'0');
  return v;
}

bool IsLeap(uint32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads YYYYMMDD at from; "00000000" is the empty date.
bool ParseDate(const std::u16string& t, size_t from, DateTime& out) {
  if (!AllDigits(t, from, 8)) return false;
  uint32_t y = DigitsValue(t, from, 4), m = DigitsValue(t, from + 4, 2), d = DigitsValue(t, from + 6, 2);
  if (y == 0 && m == 0 && d == 0) {
    out.year = 0, out.month = 0, out.day = 0;
    return true;
  }
  static const uint8_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays. The day test also refuses partly empty
  // dates such as 20240100.
  if (m < 1 || m > 12 || d < 1) return false;
  // 20000229 is accepted because 2000 divides by 400; 19000229 is refused because 1900 divides by
  // 100 but not by 400.
  uint32_t last = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
  if (d > last) return false;
  out.year = static_cast<uint16_t>(y);
  out.month = static_cast<uint8_t>(m);
  out.day = static_cast<uint8_t>(d);
  return true;
}

// Reads HHMM, HHMMSS or HHMMSSCCC (count characters) at from.
bool ParseTime(const std::u16string& t, size_t from, size_t count, uint32_t& ms) {
  // The three lengths decide which fields exist, and absent ones count as zero: "1230" is
  // 12:30:00.000, or 45000000 ms.
  if (count != 4 && count != 6 && count != 9) return false;
  if (!AllDigits(t, from, count)) return false;
  uint32_t h = DigitsValue(t, from, 2), m = DigitsValue(t, from + 2, 2);
  uint32_t s = count >= 6 ? DigitsValue(t, from + 4, 2) : 0;
  uint32_t c = count == 9 ? DigitsValue(t, from + 6, 3) : 0;
  if (h > 23 || m > 59 || s > 59) return false;
  ms = ((h * 60 + m) * 60 + s) * 1000 + c;
  return true;
}

// An empty text is the empty date-time. Otherwise the lengths 8, 14 and 17 stand for a date alone,
// with HHMMSS, or with HHMMSSCCC; the four-digit time that ParseTime knows is not accepted after a
// date. When this returns false, out may already hold the date.
bool DateTimeOfText(const std::u16string& t, DateTime& out) {
  out = DateTime{};
  if (t.empty()) return true;
  if (t.size() != 8 && t.size() != 14 && t.size() != 17) return false;
  if (!ParseDate(t, 0, out)) return false;
  return t.size() == 8 || ParseTime(t, 8, t.size() - 8, out.milliseconds);
}

// The date digits of a stored date value as a date-time; the empty date is 0.
bool DateTimeOfStoredDate(const std::u16string& digits, DateTime& out) {
  out = DateTime{};
  if (digits.empty()) return true;
  if (digits.size() != 8 || !AllDigits(digits, 0, 8)) return false;
  // Stored digits are taken as they are, without the calendar check that ParseDate applies to
  // texts.
  out.year = static_cast<uint16_t>(DigitsValue(digits, 0, 4));
  out.month = static_cast<uint8_t>(DigitsValue(digits, 4, 2));
  out.day = static_cast<uint8_t>(DigitsValue(digits, 6, 2));
  return true;
}

// A stored time's digits, shorter ones completed with zeros.
bool MillisecondsOfStoredTime(const std::u16string& digits, uint32_t& ms) {
  if (!AllDigits(digits, 0, digits.size())) return false;
  std::u16string full = digits;
  // "0930" becomes "093000000", or 34200000 ms. An empty text passes AllDigits and is padded to
  // midnight.
  full.resize(9, u'0');
  uint32_t h = DigitsValue(full, 0, 2), m = DigitsValue(full, 2, 2), s = DigitsValue(full, 4, 2);
  ms = ((h * 60 + m) * 60 + s) * 1000 + DigitsValue(full, 6, 3);
  return true;
}

// Writes no terminator and nothing at all for empty digits. It relies on HostConvert having zeroed
// the buffer, so an empty date stays all zeros.
void StoreDigits(void* buffer, const std::u16string& digits) {
  std::memcpy(buffer, digits.data(), digits.size() * sizeof(char16_t));
}

// ---- results ----

void StoreInteger(void* buffer, Int v, int32_t code) {
  unsigned char bytes[8];
  uint64_t bits = v.Low();
  // Lays out the low 64 bits lowest byte first, so the leading bytes are already the narrower
  // integer: -2 starts with FE FF. The value must have been brought into range by ToInteger.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  size_t width = code == kTypeUInt8 || code == kTypeInt8 ? 1
                 : code == kTypeUInt16 || code == kTypeInt16 ? 2
                 : code == kTypeUInt64 || code == kTypeInt64 || code == kTypeDuration ? 8 : 4;
  std::memcpy(buffer, bytes, width);
}

// The bounds are Int because no 64-bit type holds both INT64_MIN and UINT64_MAX, and ToInteger
// also steps one past either bound.
bool IntegerRange(int32_t code, Int& lo, Int& hi) {
  switch (code) {
    case kTypeUInt8: lo = 0, hi = 255; return true;
    case kTypeUInt16: lo = 0, hi = 65535; return true;
    case kTypeUInt32: lo = 0, hi = 4294967295u; return true;
    case kTypeUInt64: lo = 0, hi = static_cast<Int>(UINT64_MAX); return true;
    case kTypeInt8: lo = -128, hi = 127; return true;
    case kTypeInt16: lo = -32768, hi = 32767; return true;
    case kTypeInt32:
    case kTypeIntType14:
    case kTypeInt32Second: lo = INT32_MIN, hi = INT32_MAX; return true;
    case kTypeInt64:
    case kTypeDuration: lo = INT64_MIN, hi = INT64_MAX; return true;
    default: return false;
  }
}

// The block must come from LocalAlloc because HostEndConversion frees it with LocalFree. An empty
// text still gets a block holding just the terminator, so null here means that memory ran out.
WCHAR* AllocWide(const std::u16string& text) {
  auto* copy = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(WCHAR)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size() * sizeof(WCHAR));
  copy[text.size()] = 0;
  return copy;
}

// The text as code page 1252 bytes; false when a character has none there.
bool BytesOf1252(const std::u16string& text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  int length = static_cast<int>(text.size());
  BOOL used_default = FALSE;
  // The flag turns off look-alike substitutes, so a character without its own 1252 byte sets
  // used_default and the text is refused instead of altered. This first call only measures the
  // length.
  int n = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                              &used_default);
  if (n <= 0 || used_default) return false;
  out.resize(n);
  WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(), n, nullptr,
                      &used_default);
  return !used_default;
}

// Expects a buffer already zeroed by HostConvert. Results are written only once they are complete,
// so kImpossible and kOutOfMemory return before any write, whereas kOverflow accompanies a stored,
// clamped number.
int32_t Convert(const Source& s, void* buffer, int32_t to) {
  Int lo = 0, hi = 0;
  switch (to) {
    case kTypeBoolean: {
      uint32_t word = 0;
      if (s.kind == Source::kObject) {
        // Boolean is the one target an object converts to: 1 when there is a handle and it does
        // not report null.
        word = s.object != nullptr && s.object->IsNull() == 0 ? 1 : 0;
      } else {
        Number n;
        if (!NumberOf(s, n) || s.kind == Source::kDuration) return kImpossible;
        if (n.kind == Number::kReal) {
          if (std::isnan(n.real)) return kImpossible;
          word = n.real != 0;
        } else {
          // A currency is tested in millionths, so 0.000001 is true; likewise a real 0.5 is true
          // because it is not truncated first.
          word = n.integer != 0;
        }
      }
      std::memcpy(buffer, &word, sizeof word);
      return kDone;
    }
    case kTypeUInt8: case kTypeUInt16: case kTypeUInt32: case kTypeUInt64: case kTypeInt8: case kTypeInt16:
    case kTypeInt32: case kTypeInt64: case kTypeIntType14: case kTypeInt32Second: case kTypeDuration: {
      Number n;
      if (!NumberOf(s, n)) return kImpossible;
      // NumberOf reads booleans and currencies as numbers, but a duration takes only integers,
      // reals, number texts and other durations.
      if (to == kTypeDuration && (s.kind == Source::kBoolean || s.kind == Source::kCurrency))
        return kImpossible;
      // The result needs no check, since IntegerRange knows each code listed for this case.
      IntegerRange(to, lo, hi);
      Int v = 0;
      int32_t status = ToInteger(n, lo, hi, v);
      if (status == kImpossible) return status;
      StoreInteger(buffer, v, to);
      return status;
    }
    case kTypeCurrency: {
      Number n;
      if (!NumberOf(s, n) || s.kind == Source::kDuration) return kImpossible;
      CXCurrency c{};
      int32_t status = ToCurrency(n, c);
      if (status == kImpossible) return status;
      std::memcpy(buffer, c.words, sizeof c.words);
      return status;
    }
    case kTypeFloat:
    case kTypeDouble: {
      Number n;
      if (!NumberOf(s, n) || s.kind == Source::kDuration) return kImpossible;
      int32_t status = n.overflow ? kOverflow : kDone;
      double d = RealOf(n);
      if (to == kTypeDouble) {
        std::memcpy(buffer, &d, sizeof d);
        return status;
      }
      float f = static_cast<float>(d);
      // 1e39 is finite as a double but too large for a float, so FLT_MAX is stored with an
      // overflow status. An infinite source is kept as infinity.
      if (std::isinf(f) && std::isfinite(d)) {
        f = d > 0 ? FLT_MAX : -FLT_MAX;
        status = kOverflow;
      }
      std::memcpy(buffer, &f, sizeof f);
      return status;
    }
    case kTypeStringSecond:
    case kTypeString:
    case kTypeWideText: {
      std::u16string text;
      if (int32_t status = TextOf(s, text); status != kDone) return status;
      void* result;
      if (to == kTypeWideText) {
        result = AllocWide(text);
        if (result == nullptr) return kOutOfMemory;
      } else {
        result = MakeStringHandle(text);
        // A null handle can stand for an empty string, so it signals lack of memory only when
        // there was text to store.
        if (result == nullptr && !text.empty()) return kOutOfMemory;
      }
      StoreStoredHandle(buffer, result);
      // Null results are not counted, matching HostEndConversion, which lowers the count only for
      // a non-null pointer.
      if (result != nullptr) ++gLiveResults;
      return kDone;
    }
    case kTypeChar: {
      // Takes a text of exactly one character; longer texts are refused, not cut, and numbers are
      // not turned into characters.
      if (s.kind != Source::kText || s.text.size() != 1) return kImpossible;
      std::memcpy(buffer, s.text.data(), sizeof(char16_t));
      return kDone;
    }
    case kTypeDate: {
      std::u16string digits;
      if (s.kind == Source::kDate) {
        digits = s.text;
      } else if (s.kind == Source::kText) {
        DateTime t;
        // An empty text leaves t at its zero defaults, which DateDigits turns into empty digits.
        // "00000000" ends the same way.
        if (!s.text.empty() && (s.text.size() != 8 || !ParseDate(s.text, 0, t))) return kImpossible;
        if (!DateDigits(t, digits)) return kImpossible;
      } else if (s.kind == Source::kDateTime) {
        if (!DateDigits(s.dateTime, digits)) return kImpossible;
      } else {
        return kImpossible;
      }
      StoreDigits(buffer, digits);
      return kDone;
    }
    case kTypeTime: {
      std::u16string digits;
      uint32_t ms = 0;
      if (s.kind == Source::kTime) {
        digits = s.text;
      } else if (s.kind == Source::kText) {
        // Parsing and rewriting brings every accepted length to nine digits: "1230" is stored as
        // "123000000". An empty text is refused here, unlike for a date.
        if (!ParseTime(s.text, 0, s.text.size(), ms) || !TimeDigits(ms, digits)) return kImpossible;
      } else if (s.kind == Source::kDateTime) {
        if (!TimeDigits(s.dateTime.milliseconds, digits)) return kImpossible;
      } else {
        return kImpossible;
      }
      StoreDigits(buffer, digits);
      return kDone;
    }
    case kTypeDateTime: {
      DateTime t;
      if (s.kind == Source::kDateTime) {
        t = s.dateTime;
      } else if (s.kind == Source::kText) {
        if (!DateTimeOfText(s.text, t)) return kImpossible;
      } else if (s.kind == Source::kDate) {
        if (!DateTimeOfStoredDate(s.text, t)) return kImpossible;
      } else if (s.kind == Source::kTime) {
        // Only the milliseconds are set, so the date part stays empty.
        if (!MillisecondsOfStoredTime(s.text, t.milliseconds)) return kImpossible;
      } else {
        return kImpossible;
      }
      auto* p = static_cast<unsigned char*>(buffer);
      p[0] = t.day;
      p[1] = t.month;
      std::memcpy(p + 2, &t.year, 2);
      std::memcpy(p + 4, &t.milliseconds, 4);
      return kDone;
    }
    case kTypeBuffer: {
      std::string bytes;
      // Bytes are taken unchanged; a text must be fully expressible in code page 1252.
      if (s.kind == Source::kBytes) bytes = s.bytes;
      else if (s.kind != Source::kText || !BytesOf1252(s.text, bytes)) return kImpossible;
      void* handle = MakeBufferHandle(bytes.data(), bytes.size());
      if (handle == nullptr && !bytes.empty()) return kOutOfMemory;
      StoreStoredHandle(buffer, handle);
      if (handle != nullptr) ++gLiveResults;
      return kDone;
    }
    default: return kImpossible;
  }
}

}  // namespace

int32_t HostConvert(void* payload, int32_t from_code, void* buffer, int32_t to_code) {
  if (payload == nullptr || buffer == nullptr) return kImpossible;
  // All kHostConversionBufferSize bytes are cleared whatever the target, so the buffer must be
  // that large. This happens before the payload is read, so the two must not overlap. An earlier
  // result still in the buffer is overwritten, not released, and must go through HostEndConversion
  // first.
  std::memset(buffer, 0, kHostConversionBufferSize);
  Source source;
  if (!ReadSource(payload, from_code, source)) return kImpossible;
  int32_t status = Convert(source, buffer, to_code);
  // A failed conversion leaves nothing to release.
  if (status >= 100) std::memset(buffer, 0, kHostConversionBufferSize);
  return status;
}

int32_t HostConvertEx(void* payload, int32_t from_code, void* buffer, int32_t to_code,
                      int32_t mode) {
  return HostConvert(payload, from_code, buffer, to_code);
}

// code must be the target code given to HostConvert, because it selects the matching release
// function. Clearing the buffer afterwards means a second call finds null and releases nothing.
int32_t HostEndConversion(void* buffer, int32_t code) {
  if (buffer == nullptr) return 0;
  void* p = LoadStoredHandle(buffer);
  if (p != nullptr) {
    switch (code) {
      case kTypeWideText: LocalFree(p); --gLiveResults; break;
      case kTypeStringSecond:
      case kTypeString: ReleaseStringHandle(p); --gLiveResults; break;
      case kTypeBuffer: ReleaseBufferHandle(p); --gLiveResults; break;
      // Other targets hold plain data, whose bytes can look like a non-null pointer and must not
      // be released.
      default: break;
    }
  }
  std::memset(buffer, 0, kHostConversionBufferSize);
  return 0;
}

long LiveConversionResults() { return gLiveResults.load(); }

}  // namespace host
