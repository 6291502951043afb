#include "framework/format_scan.h"

#include <cstdint>
#include <cstring>

#include "framework/wide_text.h"

namespace {

// Counts saturate just above the bound so that no sum overflows.
constexpr long kOver = kMaxFormatLength + 1;

inline long Add(long a, long b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return sum >= kOver ? kOver : static_cast<long>(sum);
}

inline bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Decimal digits at *p, saturated at kOver.
long ReadNumber(const WCHAR*& p) {
  int64_t n = 0;
  while (IsDigit(*p)) {
    n = n * 10 + (*p - u'0');
    if (n > kOver) n = kOver;
    ++p;
  }
  return static_cast<long>(n);
}

long Magnitude(int v) {
  long long m = v < 0 ? -static_cast<long long>(v) : v;
  return m > kOver ? kOver : static_cast<long>(m);
}

}  // namespace

long ScanFormatLength(const WCHAR* format, va_list args) {
  if (format == nullptr) return 0;
  long total = 0;
  const WCHAR* p = format;
  while (*p != 0) {
    if (*p != u'%') {
      total = Add(total, 2);
      ++p;
      continue;
    }
    const WCHAR* spec_start = p;
    ++p;
    if (*p == u'%') {
      total = Add(total, 2);
      ++p;
      continue;
    }
    long extra = 0;
    // Flags.
    for (;; ++p) {
      if (*p == u'-' || *p == u'+' || *p == u'0' || *p == u' ') continue;
      if (*p == u'#') {
        extra = Add(extra, 2);
        continue;
      }
      break;
    }
    // Width.
    long width = 0;
    if (*p == u'*') {
      width = Magnitude(va_arg(args, int));
      ++p;
    } else {
      width = ReadNumber(p);
    }
    // Precision.
    long precision = -1;
    if (*p == u'.') {
      ++p;
      if (*p == u'*') {
        int v = va_arg(args, int);
        precision = v < 0 ? -1 : Magnitude(v);
        ++p;
      } else {
        precision = ReadNumber(p);
      }
    }
    if (width >= kOver || precision >= kOver) return -1;
    // One size prefix, as the platform's printf reads it: h, l, ll, L,
    // I64, I32, or I alone for a pointer-width integer.
    bool wide64 = false;
    bool word = false;
    bool narrow = false;  // h: 8-bit text or character
    bool longer = false;  // l: wide text or character
    if (*p == u'h') {
      narrow = true;
      ++p;
    } else if (*p == u'l') {
      ++p;
      if (*p == u'l') {
        wide64 = true;
        ++p;
      } else {
        longer = true;
      }
    } else if (*p == u'L') {
      ++p;
    } else if (*p == u'I') {
      ++p;
      if (p[0] == u'6' && p[1] == u'4') {
        wide64 = true;
        p += 2;
      } else if (p[0] == u'3' && p[1] == u'2') {
        p += 2;
      } else {
        word = true;
      }
    }
    const WCHAR conversion = *p;
    if (conversion == 0) {
      // Cut short by the end of the format: the formatter copies it as it is.
      total = Add(total, 2 * static_cast<long>(p - spec_start));
      break;
    }
    ++p;
    long item;
    long with_precision = Add(width, precision < 0 ? 0 : precision);
    switch (conversion) {
      case u'c': case u'C':
        (void)va_arg(args, int);
        item = 2;
        break;
      case u's': case u'S': {
        // s is wide text unless h makes it 8-bit; S is 8-bit unless l makes it wide.
        bool eight_bit = conversion == u'S' ? !longer : narrow;
        long length;
        if (eight_bit) {
          const char* s = va_arg(args, const char*);
          size_t n = s == nullptr ? 6
                     : precision >= 0 ? strnlen(s, static_cast<size_t>(precision))
                                      : std::strlen(s);
          length = n > static_cast<size_t>(kOver) ? kOver : static_cast<long>(n);
        } else {
          const WCHAR* s = va_arg(args, const WCHAR*);
          size_t n = s == nullptr ? 6
                     : precision >= 0 ? WideLengthBounded(s, static_cast<size_t>(precision))
                                      : WideLength(s);
          length = n > static_cast<size_t>(kOver) ? kOver : static_cast<long>(n);
        }
        if (precision >= 0 && length > precision) length = precision;
        if (length < width) length = width;
        item = length < 1 ? 1 : (length > kOver ? kOver : length);
        break;
      }
      case u'n':
        (void)va_arg(args, void*);
        item = 0;
        break;
      case u'p':
        (void)va_arg(args, void*);
        item = with_precision > 32 ? with_precision : 32;
        break;
      case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
        if (wide64) {
          (void)va_arg(args, long long);
        } else if (word) {
          (void)va_arg(args, intptr_t);
        } else {
          (void)va_arg(args, int);
        }
        item = with_precision > 32 ? with_precision : 32;
        break;
      case u'e': case u'E': case u'f': case u'g': case u'G':
        (void)va_arg(args, double);
        item = with_precision > 512 ? with_precision : 512;
        break;
      default:
        // Not a conversion the formatter knows: it copies it as it is and
        // consumes nothing.
        item = 2 * static_cast<long>(p - spec_start);
        break;
    }
    total = Add(total, Add(item, extra));
  }
  return total >= kOver ? -1 : total;
}
