// The printf engine: parses each conversion, fetches its argument and writes
// the padded result. Numbers use the C locale whatever the process locale is.
#include "text/wide_format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "text/codecs.h"

namespace platform {

void WideSink::Write(const char16_t* units, size_t n) {
  if (m_text) {
    uint64_t room = m_count <= m_limit ? m_limit - m_count + 1 : 0;  // keep one past the limit at most
    m_text->append(units, static_cast<size_t>(std::min<uint64_t>(n, room)));
  } else if (m_buffer && m_count < m_capacity) {
    size_t room = m_capacity - static_cast<size_t>(m_count);
    std::memcpy(m_buffer + m_count, units, std::min(n, room) * sizeof(char16_t));
  }
  m_count += n;
}

void WideSink::Repeat(char16_t unit, uint64_t n) {
  uint64_t produce = 0;
  if (m_text) {
    produce = m_count <= m_limit ? std::min<uint64_t>(n, m_limit - m_count + 1) : 0;
    m_text->append(static_cast<size_t>(produce), unit);
  } else if (m_buffer && m_count < m_capacity) {
    produce = std::min<uint64_t>(n, m_capacity - m_count);
    std::fill_n(m_buffer + m_count, static_cast<size_t>(produce), unit);
  }
  m_count += n;
}

namespace {

// Widths and precisions beyond this are cut to it: a result that long never
// fits anyway, and no sum can overflow.
constexpr int kMaxField = INT_MAX;
// Digits produced for a floating number; the digits of a double beyond these
// are zeros, which are counted rather than produced.
constexpr int kMaxFloatPrecision = 1100;
constexpr int kMaxGeneralPrecision = 800;

enum class Size { kDefault, kShort, kLong, kLongLong, kInt32, kInt64, kPointer, kLongDouble };

struct Directive {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;  // -1: none
  Size size = Size::kDefault;
  char16_t conversion = 0;
};

void WriteAscii(WideSink& out, const char* text, size_t n) {
  char16_t chunk[64];
  while (n > 0) {
    size_t k = std::min<size_t>(n, 64);
    for (size_t i = 0; i < k; ++i) chunk[i] = static_cast<unsigned char>(text[i]);
    out.Write(chunk, k);
    text += k;
    n -= k;
  }
}

// A field made of a prefix (sign, 0x), zeros, a body, more zeros and a tail,
// padded to the width with spaces (or zeros after the prefix).
struct Field {
  const char* prefix = "";
  const char* body = "";
  size_t body_length = 0;
  uint64_t inner_zeros = 0;  // between prefix and body (integer precision)
  uint64_t trailing_zeros = 0;  // after the body (float digits past the cap)
  const char* tail = "";
  bool zero_pad = false;
};

void WriteField(const Directive& directive, const Field& f, WideSink& out) {
  size_t prefix_length = std::strlen(f.prefix), tail_length = std::strlen(f.tail);
  uint64_t length = prefix_length + f.inner_zeros + f.body_length + f.trailing_zeros + tail_length;
  uint64_t pad = directive.width > 0 && static_cast<uint64_t>(directive.width) > length ? directive.width - length : 0;
  if (!directive.left && !f.zero_pad) out.Repeat(u' ', pad);
  WriteAscii(out, f.prefix, prefix_length);
  if (!directive.left && f.zero_pad) out.Repeat(u'0', pad);
  out.Repeat(u'0', f.inner_zeros);
  WriteAscii(out, f.body, f.body_length);
  out.Repeat(u'0', f.trailing_zeros);
  WriteAscii(out, f.tail, tail_length);
  if (directive.left) out.Repeat(u' ', pad);
}

void WriteUnitsPadded(const Directive& directive, const char16_t* units, size_t n, WideSink& out) {
  uint64_t pad = directive.width > 0 && static_cast<uint64_t>(directive.width) > n ? directive.width - n : 0;
  if (!directive.left) out.Repeat(directive.zero ? u'0' : u' ', pad);
  out.Write(units, n);
  if (directive.left) out.Repeat(u' ', pad);
}

void FormatInteger(const Directive& directive, FormatArguments& args, WideSink& out) {
  char16_t c = directive.conversion;
  bool is_signed = c == u'd' || c == u'i';
  uint64_t magnitude;
  bool negative = false;
  if (directive.size == Size::kLongLong || directive.size == Size::kInt64 ||
      (directive.size == Size::kPointer && sizeof(intptr_t) == 8)) {
    int64_t v = directive.size == Size::kPointer ? static_cast<int64_t>(args.Word()) : args.Int64();
    negative = is_signed && v < 0;
    magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  } else {
    int v = directive.size == Size::kPointer ? static_cast<int>(args.Word()) : args.Int();
    if (directive.size == Size::kShort) v = is_signed ? static_cast<short>(v) : static_cast<unsigned short>(v);
    negative = is_signed && v < 0;
    magnitude = is_signed ? (negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v))
                          : static_cast<uint32_t>(v);
  }
  int base = c == u'o' ? 8 : (c == u'x' || c == u'X') ? 16 : 10;
  char digits[32];
  size_t n = 0;
  if (!(magnitude == 0 && directive.precision == 0)) {
    auto r = std::to_chars(digits, digits + sizeof digits, magnitude, base);
    n = static_cast<size_t>(r.ptr - digits);
    if (c == u'X')
      for (size_t i = 0; i < n; ++i)
        if (digits[i] >= 'a' && digits[i] <= 'f') digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
  }
  Field f;
  f.body = digits;
  f.body_length = n;
  if (is_signed) f.prefix = negative ? "-" : directive.plus ? "+" : directive.space ? " " : "";
  if (directive.alt && magnitude != 0 && base == 16) f.prefix = c == u'x' ? "0x" : "0X";
  uint64_t min_digits = directive.precision > 0 ? static_cast<uint64_t>(directive.precision) : 0;
  if (directive.alt && base == 8 && (n == 0 || digits[0] != '0') && min_digits <= n) min_digits = n + 1;
  f.inner_zeros = min_digits > n ? min_digits - n : 0;
  f.zero_pad = directive.zero && directive.precision < 0;
  WriteField(directive, f, out);
}

void FormatPointer(const Directive& directive, FormatArguments& args, WideSink& out) {
  auto value = reinterpret_cast<uintptr_t>(args.Pointer());
  char digits[2 * sizeof(uintptr_t)];
  for (size_t i = 0; i < sizeof digits; ++i)
    digits[sizeof digits - 1 - i] = "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
  Field f;
  f.body = digits;
  f.body_length = sizeof digits;
  WriteField(directive, f, out);
}

// The exponent of to_chars ("e+05", "e-300") rewritten with at least three digits.
void WideExponent(const char* e, const char* end, bool upper, char* tail) {
  char sign = e[1];
  const char* digits = e + 2;
  size_t n = static_cast<size_t>(end - digits);
  size_t k = 0;
  tail[k++] = upper ? 'E' : 'e';
  tail[k++] = sign;
  for (size_t i = n; i < 3; ++i) tail[k++] = '0';
  std::memcpy(tail + k, digits, n);
  tail[k + n] = 0;
}

void FormatFloat(const Directive& directive, FormatArguments& args, WideSink& out) {
  double v = args.Double();
  char16_t c = directive.conversion;
  bool upper = c == u'E' || c == u'G';
  Field f;
  f.prefix = std::signbit(v) ? "-" : directive.plus ? "+" : directive.space ? " " : "";
  double a = std::fabs(v);
  if (!std::isfinite(a)) {
    f.body = std::isnan(a) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    f.body_length = 3;
    WriteField(directive, f, out);
    return;
  }
  static_assert(kMaxFloatPrecision + 320 < 1600);
  char body[1600];
  char tail[16] = "";
  size_t n = 0;
  int precision = directive.precision < 0 ? 6 : directive.precision;
  if (c == u'f') {
    int p = std::min(precision, kMaxFloatPrecision);
    n = static_cast<size_t>(std::to_chars(body, body + sizeof body, a, std::chars_format::fixed, p).ptr - body);
    if (precision == 0 && directive.alt) body[n++] = '.';
    f.trailing_zeros = static_cast<uint64_t>(precision - p);
  } else if (c == u'e' || c == u'E') {
    int p = std::min(precision, kMaxFloatPrecision);
    char* end = std::to_chars(body, body + sizeof body, a, std::chars_format::scientific, p).ptr;
    char* e = std::find(body, end, 'e');
    WideExponent(e, end, upper, tail);
    n = static_cast<size_t>(e - body);
    if (precision == 0 && directive.alt) body[n++] = '.';
    f.trailing_zeros = static_cast<uint64_t>(precision - p);
  } else {  // g, G
    if (precision == 0) precision = 1;
    int p = std::min(precision, kMaxGeneralPrecision);
    char* end = std::to_chars(body, body + sizeof body, a, std::chars_format::scientific, p - 1).ptr;
    char* e = std::find(body, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    if (exponent < precision && exponent >= -4) {
      end = std::to_chars(body, body + sizeof body, a, std::chars_format::fixed, p - 1 - exponent).ptr;
      e = end;
    } else {
      WideExponent(e, end, upper, tail);
    }
    n = static_cast<size_t>(e - body);
    bool has_point = std::find(body, body + n, '.') != body + n;
    if (!directive.alt) {
      if (has_point) {
        while (n > 0 && body[n - 1] == '0') --n;
        if (n > 0 && body[n - 1] == '.') --n;
      }
    } else {
      if (!has_point) body[n++] = '.';
      f.trailing_zeros = static_cast<uint64_t>(precision - p);
    }
  }
  f.body = body;
  f.body_length = n;
  f.tail = tail;
  f.zero_pad = directive.zero;
  WriteField(directive, f, out);
}

bool IsWideText(const Directive& directive) {
  // %s and %c are wide unless h; %S and %C are 8-bit unless l.
  if (directive.size == Size::kShort) return false;
  if (directive.size == Size::kLong) return true;
  return directive.conversion == u's' || directive.conversion == u'c';
}

void FormatText(const Directive& directive, FormatArguments& args, WideSink& out) {
  const void* text = args.Pointer();
  size_t limit = directive.precision < 0 ? SIZE_MAX : static_cast<size_t>(directive.precision);
  if (!text) {
    static const char16_t kNull[] = u"(null)";
    WriteUnitsPadded(directive, kNull, std::min<size_t>(6, limit), out);
    return;
  }
  if (IsWideText(directive)) {
    const auto* wide = static_cast<const char16_t*>(text);
    size_t n = 0;
    while (n < limit && wide[n]) ++n;  // never reads past the precision
    WriteUnitsPadded(directive, wide, n, out);
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(text);
  size_t n = 0;
  while (n < limit && bytes[n]) ++n;
  uint64_t pad = directive.width > 0 && static_cast<uint64_t>(directive.width) > n ? directive.width - n : 0;
  if (!directive.left) out.Repeat(directive.zero ? u'0' : u' ', pad);
  char16_t chunk[128];
  for (size_t done = 0; done < n;) {
    size_t k = std::min<size_t>(n - done, 128);
    WideOutput converted(chunk, k);
    Decode1252(bytes + done, k, converted);
    out.Write(chunk, k);
    done += k;
  }
  if (directive.left) out.Repeat(u' ', pad);
}

void FormatCharacter(const Directive& directive, FormatArguments& args, WideSink& out) {
  int value = args.Int();
  char16_t unit;
  if (IsWideText(directive)) {
    unit = static_cast<char16_t>(value);
  } else {
    unsigned char byte = static_cast<unsigned char>(value);
    WideOutput converted(&unit, 1);
    Decode1252(&byte, 1, converted);
  }
  WriteUnitsPadded(directive, &unit, 1, out);
}

// Reads a count of digits, cut to kMaxField.
int ReadNumber(const char16_t*& p) {
  int value = 0;
  while (*p >= u'0' && *p <= u'9') {
    int digit = *p - u'0';
    value = value > (kMaxField - digit) / 10 ? kMaxField : value * 10 + digit;
    ++p;
  }
  return value;
}

// Parses a conversion after its '%'. False when the text ends inside it.
bool ParseDirective(const char16_t*& p, FormatArguments& args, Directive& directive) {
  for (;; ++p) {
    if (*p == u'-') directive.left = true;
    else if (*p == u'+') directive.plus = true;
    else if (*p == u' ') directive.space = true;
    else if (*p == u'#') directive.alt = true;
    else if (*p == u'0') directive.zero = true;
    else break;
  }
  if (*p == u'*') {
    ++p;
    int w = args.Int();
    if (w < 0) {
      directive.left = true;
      w = w == INT_MIN ? kMaxField : -w;
    }
    directive.width = w;
  } else {
    directive.width = ReadNumber(p);
  }
  if (*p == u'.') {
    ++p;
    if (*p == u'*') {
      ++p;
      int prec = args.Int();
      directive.precision = prec < 0 ? -1 : prec;
    } else {
      directive.precision = ReadNumber(p);
    }
  }
  if (*p == u'h') {
    directive.size = Size::kShort;
    ++p;
  } else if (*p == u'l') {
    ++p;
    if (*p == u'l') {
      directive.size = Size::kLongLong;
      ++p;
    } else {
      directive.size = Size::kLong;
    }
  } else if (*p == u'L') {
    directive.size = Size::kLongDouble;
    ++p;
  } else if (*p == u'I') {
    ++p;
    if (p[0] == u'6' && p[1] == u'4') {
      directive.size = Size::kInt64;
      p += 2;
    } else if (p[0] == u'3' && p[1] == u'2') {
      directive.size = Size::kInt32;
      p += 2;
    } else {
      directive.size = Size::kPointer;
    }
  }
  if (!*p) return false;
  directive.conversion = *p++;
  return true;
}

}  // namespace

FormatStatus FormatWide(const char16_t* format, FormatArguments& args, WideSink& out) {
  const char16_t* p = format;
  while (*p) {
    if (out.over_limit()) return FormatStatus::kOverLimit;
    const char16_t* run = p;
    while (*p && *p != u'%') ++p;
    if (p > run) {
      out.Write(run, static_cast<size_t>(p - run));
      continue;
    }
    const char16_t* start = p++;  // at '%'
    if (*p == u'%') {
      out.Put(u'%');
      ++p;
      continue;
    }
    Directive directive;
    if (!ParseDirective(p, args, directive)) {
      out.Write(start, static_cast<size_t>(p - start));  // a conversion cut short: as it is
      break;
    }
    switch (directive.conversion) {
      case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
        FormatInteger(directive, args, out);
        break;
      case u'p':
        FormatPointer(directive, args, out);
        break;
      case u'e': case u'E': case u'f': case u'g': case u'G':
        FormatFloat(directive, args, out);
        break;
      case u's': case u'S':
        FormatText(directive, args, out);
        break;
      case u'c': case u'C':
        FormatCharacter(directive, args, out);
        break;
      case u'n':
        args.Pointer();  // consumed, never written through
        return FormatStatus::kRefused;
      default:
        out.Write(start, static_cast<size_t>(p - start));  // unknown: copied as it is
        break;
    }
  }
  return out.over_limit() ? FormatStatus::kOverLimit : FormatStatus::kDone;
}

}  // namespace platform
